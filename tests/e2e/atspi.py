# SPDX-License-Identifier: MIT
"""The running program as a screen reader finds it over AT-SPI: shared by the end-to-end checks."""
import sys
import time

import pyatspi


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def application():
    """The program's node on the accessibility bus, once it has a window."""
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "lumivane" and app.childCount:
                return app
        time.sleep(0.1)
    fail("the program is not on the accessibility bus")


def walk(node):
    """The node and every node below it."""
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)
