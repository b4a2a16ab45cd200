#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Reads the running program's accessibility tree over AT-SPI, as a screen reader does.
# Usage: accessibility.py main | focused NAME-PREFIX | expanded NAME-PREFIX | code
import sys
import time

import pyatspi


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def application():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "lumivane" and app.childCount:
                return app
        time.sleep(0.1)
    fail("the program is not on the accessibility bus")


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name=None, prefix=None):
    return [n for n in walk(root)
            if n.getRoleName() == role
            and (name is None or n.name == name)
            and (prefix is None or n.name.startswith(prefix))]


def frame(app, title):
    for _ in range(50):
        frames = [f for f in find(app, "frame", title) + find(app, "filler", title)
                  + find(app, "dialog", title)]
        if frames:
            return frames[0]
        time.sleep(0.1)
    fail("no window '%s' in the tree" % title)


def text_of(node):
    text = node.queryText()
    return text.getText(0, -1)


def related(node, relation):
    out = []
    for r in node.getRelationSet():
        if r.getRelationType() == relation:
            out += [r.getTarget(i) for i in range(r.getNTargets())]
    return out


def check_main(app):
    window = frame(app, "Orvalle Free Lumivane")
    # The pane: one document named "Preview" holding the page's text, nothing inside it.
    docs = find(window, "document frame")
    if [d.name for d in docs] != ["Preview"]:
        fail("documents: %r" % [d.name for d in docs])
    pane = docs[0]
    if pane.childCount != 0:
        fail("the pane has %d children" % pane.childCount)
    for _ in range(50):
        if "Scrollbar Preview Text" in text_of(pane):
            break
        time.sleep(0.1)
    else:
        fail("the pane's text: %r" % text_of(pane)[:80])
    # No unnamed filler of the view's own (viewport, bar containers) anywhere below the window
    # but the pane's host and the control panel.
    fillers = [f for f in find(window, "filler", "") if f is not window]
    if len(fillers) != 2:
        fail("%d unnamed fillers" % len(fillers))
    # The type list is labelled by its caption.
    combo = find(window, "combo box")[0]
    labels = [l.name for l in related(combo, pyatspi.RELATION_LABELLED_BY)]
    if labels != ["Scrollbar Type:"]:
        fail("the type list is labelled by %r" % labels)
    # The five pickers take the focus.
    pickers = [b for b in find(window, "push button") if " Color, " in b.name]
    if len(pickers) != 5:
        fail("%d pickers" % len(pickers))
    for b in pickers:
        if not b.getState().contains(pyatspi.STATE_FOCUSABLE):
            fail("%s is not focusable" % b.name)


def focused(app, prefix):
    for _ in range(50):
        hits = [n for n in walk(app) if n.getState().contains(pyatspi.STATE_FOCUSED)
                and n.name.startswith(prefix)]
        if hits:
            return hits[0]
        time.sleep(0.1)
    now = [n.name for n in walk(app) if n.getState().contains(pyatspi.STATE_FOCUSED)]
    fail("focus is on %r, not on '%s...'" % (now, prefix))


def expanded(app, prefix):
    node = find(app, "push button", prefix=prefix)
    if not node:
        fail("no button '%s...'" % prefix)
    for _ in range(50):
        if node[0].getState().contains(pyatspi.STATE_EXPANDED):
            return
        time.sleep(0.1)
    fail("'%s...' did not drop down" % prefix)


def check_code(app):
    window = frame(app, "Orvalle Free Lumivane HTML Code")
    memos = find(window, "text", "HTML code")
    if len(memos) != 1:
        fail("text boxes: %r" % [(n.getRoleName(), n.name) for n in walk(window)])
    if "scrollbar-base-color" not in text_of(memos[0]):
        fail("the code box's text: %r" % text_of(memos[0])[:80])


app = application()
what = sys.argv[1]
if what == "main":
    check_main(app)
elif what == "focused":
    focused(app, sys.argv[2])
elif what == "expanded":
    expanded(app, sys.argv[2])
elif what == "code":
    check_code(app)
else:
    fail("unknown check " + what)
print("-- accessibility %s: ok" % what)
