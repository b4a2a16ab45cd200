#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Reads the running program's accessibility tree over AT-SPI, as a screen reader does.
# Usage: accessibility.py main | focused NAME-PREFIX | expanded NAME-PREFIX | drop-down NAME-PREFIX
#        | options | code | copy-announced
import subprocess
import sys
import time

import pyatspi

sys.dont_write_bytecode = True
from atspi import application, fail, walk  # noqa: E402
from gi.repository import GLib


def find(root, role, name=None, prefix=None):
    return [n for n in walk(root)
            if n.getRoleName() == role
            and (name is None or n.name == name)
            and (prefix is None or n.name.startswith(prefix))]


def frame(app, title, role=None):
    for _ in range(50):
        frames = [f for f in find(app, "frame", title) + find(app, "filler", title)
                  + find(app, "dialog", title)]
        if frames:
            if role is not None and frames[0].getRoleName() != role:
                fail("the window '%s' is a %s, not a %s" % (title, frames[0].getRoleName(), role))
            return frames[0]
        time.sleep(0.1)
    fail("no window '%s' in the tree" % title)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def no_unnamed(window):
    # Every node a user can reach (focusable) or meets as a container (a shown filler or panel)
    # says what it is.
    for n in walk(window):
        state = n.getState()
        if n.name:
            continue
        if state.contains(pyatspi.STATE_FOCUSABLE):
            fail("an unnamed focusable %s in '%s'" % (n.getRoleName(), window.name))
        if n.getRoleName() in ("filler", "panel") and showing(n):
            fail("an unnamed %s in '%s'" % (n.getRoleName(), window.name))


def events_during(action, kinds, done, seconds=10):
    """The (kind, role, name) of each AT-SPI event of the kinds while `action` runs, until
    `done(events)` holds or the time is up."""
    got = []

    def on_event(event):
        try:
            got.append((event.type, event.source.getRoleName(), event.source.name,
                        event.detail1))
        except Exception:  # a source gone meanwhile
            return
        if done(got):
            pyatspi.Registry.stop()

    def stop():
        pyatspi.Registry.stop()
        return False

    def act():
        action()
        return False

    pyatspi.Registry.registerEventListener(on_event, *kinds)
    GLib.timeout_add(200, act)
    GLib.timeout_add(int(seconds * 1000), stop)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, *kinds)
    return got


def key(*names):
    subprocess.run(["xdotool", "key"] + list(names), check=True)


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
    window = frame(app, "Orvalle Free Lumivane", "frame")
    no_unnamed(window)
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
    # The pane's host and the control panel are named; the view's own parts (viewport, bar
    # containers) are not offered at all.
    fillers = sorted(f.name for f in find(window, "filler"))
    if fillers != ["Preview pane", "Scrollbar style"]:
        fail("fillers: %r" % fillers)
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


def drop_down(app, prefix):
    # The open drop-down is in the tree, under its picker, with a named cell for every colour,
    # and the keyboard's moves reach screen readers as focus on the cells.
    picker = find(app, "push button", prefix=prefix)
    if not picker:
        fail("no button '%s...'" % prefix)
    panes = [c for c in walk(picker[0]) if c.getRoleName() == "panel" and c.name == "Colours"]
    if len(panes) != 1:
        fail("the open drop-down under '%s...': %r" % (prefix, [(c.getRoleName(), c.name)
                                                            for c in walk(picker[0])]))
    cells = find(panes[0], "table cell")
    names = [c.name for c in cells]
    for expected in ("Black, #000000", "Blue, #0000FF", "White, #FFFFFF"):
        if expected not in names:
            fail("no cell '%s' among %d: %r" % (expected, len(names), names[:8]))
    if len(cells) < 40 or any(not n for n in names):
        fail("%d cells, %d unnamed" % (len(cells), sum(1 for n in names if not n)))
    # Right, then Right again: two cells in turn take the focus.
    focused_cells = lambda got: [name for kind, role, name, on in got
                                 if role == "table cell" and on == 1]
    got = events_during(lambda: key("Right", "Right"), ["object:state-changed:focused"],
                        lambda got: len(focused_cells(got)) >= 2)
    moved = focused_cells(got)
    if len(moved) < 2 or moved[0] == moved[1] or not all(n in names for n in moved):
        fail("focus events as the keyboard moves: %r" % got)
    now = [c.name for c in cells if c.getState().contains(pyatspi.STATE_FOCUSED)]
    if now != [moved[-1]]:
        fail("focused cells %r, the last focus event named %r" % (now, moved[-1]))
    print("-- drop-down: %d cells; the focus moved to %s" % (len(cells), ", then ".join(moved)))


def check_options(app):
    window = frame(app, "Modern CSS Options", "dialog")
    no_unnamed(window)
    boxes = find(window, "panel", "Contrast against the track")
    if len(boxes) != 1:
        fail("contrast boxes: %r" % [(n.getRoleName(), n.name) for n in walk(window)])
    children = [boxes[0].getChildAtIndex(i) for i in range(boxes[0].childCount)]
    names = [c.name for c in children]
    # One line for the one colour given, saying "below 3:1" once; no hidden lines.
    if len(names) != 1 or not names[0].startswith("Contrast "):
        fail("the contrast box holds %r" % [(c.getRoleName(), c.name, showing(c))
                                            for c in children])
    if [n for n in walk(window) if n.name == "Warning"]:
        fail("a 'Warning' node repeats what the contrast line says")


def copy_announced(app):
    # Space on the focused "Copy to Clipboard": a screen reader hears the name change.
    window = frame(app, "Orvalle Free Lumivane HTML Code", "dialog")
    got = events_during(lambda: key("space"), ["object:property-change:accessible-name"],
                        lambda got: any(name == "Copied" for _, _, name, _ in got))
    if not any(role == "push button" and name == "Copied" for _, role, name, _ in got):
        fail("no announcement of the copy: %r" % got)
    button = find(window, "push button", "Copied")
    if not button or "clipboard" not in button[0].description:
        fail("the button's description: %r" % [b.description for b in button])


def check_code(app):
    window = frame(app, "Orvalle Free Lumivane HTML Code", "dialog")
    no_unnamed(window)
    bars = sorted(n.name for n in find(window, "scroll bar"))
    if bars != ["Horizontal", "Vertical"]:
        fail("the code box's scroll bars: %r" % bars)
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
elif what == "drop-down":
    drop_down(app, sys.argv[2])
elif what == "options":
    check_options(app)
elif what == "code":
    check_code(app)
elif what == "copy-announced":
    copy_announced(app)
else:
    fail("unknown check " + what)
print("-- accessibility %s: ok" % what)
