#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Reads one control of the running program over AT-SPI, as a screen reader names it.
# Usage: translations.py node ROLE NAME | focused NAME-PREFIX
import sys
import time

import pyatspi

sys.dont_write_bytecode = True
from atspi import application, fail, walk  # noqa: E402


def wait_for(app, what, test):
    for _ in range(100):
        if any(test(n) for n in walk(app)):
            return
        time.sleep(0.1)
    names = sorted({"%s '%s'" % (n.getRoleName(), n.name) for n in walk(app) if n.name})
    fail("no %s; the tree has: %s" % (what, ", ".join(names)))


app = application()
what = sys.argv[1]
if what == "node":
    role, name = sys.argv[2], sys.argv[3]
    wait_for(app, "%s '%s'" % (role, name),
             lambda n: n.getRoleName() == role and n.name == name)
elif what == "focused":
    prefix = sys.argv[2]
    wait_for(app, "focused '%s...'" % prefix,
             lambda n: n.getState().contains(pyatspi.STATE_FOCUSED) and n.name.startswith(prefix))
else:
    fail("unknown check " + what)
print("-- %s: ok" % " ".join(sys.argv[1:]))
