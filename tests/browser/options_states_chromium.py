#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The modern options that only the WebKit bar carries, in Chromium, pixel for pixel against the
pane: the thumb's radius, and its hover and pressed colours.

For each case the program itself (modern_render with --radius, --hover and --pressed) writes its
preview page and pictures its pane at rest, with the pointer over each bar's thumb and with each
thumb held down (in "Classic 3-D" also the up and left arrow buttons, hovered and held). Headless Chromium renders the same page file at the same viewport and is put in
the same states through DevTools mouse events. Plain modern cases (the WebKit bar: no buttons,
rounded thumb) and "Classic 3-D" cases (the thumb and buttons in the state colours) are both
compared. Every bar and corner pixel must agree; any that differs is listed by part. The one
allowance: on a rounded thumb a pixel may be one level off in a channel (Chromium's coverage is
finer than the 8 bits the pane's table holds); those are listed too, and counted.

With --break, Chromium is given a page whose option was spoiled on purpose (another hover or
pressed colour, another radius): every case that has the option must then be caught, and the run
passes only if it is, which shows that the comparison sees such faults.
"""

import base64
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # importing the driver must leave no cache in the source tree
import chromium  # noqa: E402
from classic_chromium import BAR, HEIGHT, WIDTH, Combined, compare, summary  # noqa: E402

# type index, thumb (scrollbar), track (background), arrow, border, options
MODERN = [
    (0, "336699", "FFFF00", None, None, {"radius": "0", "hover": "112233"}),
    (1, "FF0000", "FFFFFF", None, None, {"radius": "4", "hover": "00FF00", "pressed": "0000FF"}),
    (2, "000000", "808080", None, None, {"radius": "8", "pressed": "FFFFFF"}),
    (0, "start", "start", None, None, {"radius": "3", "hover": "C0C0FF", "pressed": "404080"}),
    # The thin bar's WebKit rules: 10 px, where a radius of 8 shrinks to half the width.
    (1, "336699", "FFFFFF", None, None, {"width": "thin", "radius": "4", "hover": "FF0000"}),
    (2, "000000", "C0C0C0", None, None, {"width": "thin", "radius": "8", "pressed": "FFFF00"}),
]
CLASSIC = [
    (0, "start", "start", "start", "start", {"hover": "FF8000", "pressed": "0080FF"}),
    (1, "FF0000", "FFFF00", "FFFFFF", "0000FF", {"hover": "00FF00", "pressed": "000080"}),
    (2, "336699", "FFFFFF", "FFFF00", "F02080", {"hover": "99CCFF"}),
]
TYPES = {0: "Basic", 1: "Flat", 2: "Shadow"}
SPOILS = ("hover", "pressed", "radius")


def spoil(text, how):
    """The page text with one option's output changed on purpose."""
    if how == "radius":
        spoiled, n = re.subn(rb"border-radius: (\d)px",
                             lambda m: b"border-radius: %dpx" % (int(m.group(1)) % 8 + 1), text)
    else:
        state = {"hover": rb":hover", "pressed": rb":active"}[how]
        # The thumb's state colour with its red channel moved by 0x40.
        pattern = rb"(::-webkit-scrollbar-thumb" + state + rb"[^{]*\{[^#}]*#)([0-9A-F]{2})"
        spoiled, n = re.subn(pattern, lambda m: m.group(1) + b"%02X" % (int(m.group(2), 16) ^ 0x40),
                             text)
    return spoiled if n else None


def level_apart(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


def screenshot(browser):
    return chromium.read_png(base64.b64decode(
        browser.call("Page.captureScreenshot", {"format": "png"})["data"]))


def mouse(browser, kind, x, y):
    event = {"type": kind, "x": x, "y": y}
    if kind != "mouseMoved":
        event.update({"button": "left", "clickCount": 1})
    browser.call("Input.dispatchMouseEvent", event)


def bar_pixels(options):
    return 10 if options.get("width") == "thin" else BAR


def hovered_and_held(browser, points, thickness):
    """Chromium's viewport with the pointer over the vertical bar's point, then the horizontal
    one's, and with the button held there; each as one picture of the two bars."""
    hovered = []
    for x, y in points:
        mouse(browser, "mouseMoved", x, y)
        hovered.append(screenshot(browser))
    held = []
    for x, y in points:
        mouse(browser, "mouseMoved", x, y)
        mouse(browser, "mousePressed", x, y)
        held.append(screenshot(browser))
        mouse(browser, "mouseReleased", x, y)
    mouse(browser, "mouseMoved", 1, 1)
    return Combined(*hovered, thickness), Combined(*held, thickness)


def states_in_chromium(browser, page, vthumb, hthumb, thickness, buttons):
    """Chromium's viewport at rest, hovering each thumb and holding each thumb down, and with
    `buttons` the same for the up and left arrow buttons."""
    rest = chromium.read_png(browser.capture(page, WIDTH, HEIGHT))
    bar = browser.evaluate("innerWidth - document.documentElement.clientWidth")
    shots = {"at rest": rest}
    shots["thumbs hovered"], shots["thumbs held"] = hovered_and_held(
        browser, (vthumb, hthumb), thickness)
    if buttons:
        shots["buttons hovered"], shots["buttons held"] = hovered_and_held(
            browser, ((WIDTH - thickness + 4, 4), (4, HEIGHT - thickness + 4)), thickness)
    return bar, shots


def render_with_program(tool, directory, case):
    type_index, thumb, track, arrow, border, options = case
    os.makedirs(directory, exist_ok=True)
    command = [tool, directory, str(type_index), thumb, track]
    if arrow:
        command += ["classic", arrow, border]
    command += [f"--{name}={value}" for name, value in options.items()]
    out = subprocess.run(command, check=True, capture_output=True, text=True,
                         env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout
    values = dict(word.split("=", 1) for word in out.split())
    point = lambda text: tuple(int(v) for v in text.split(","))  # noqa: E731
    pictures = {state: os.path.join(directory, name) for state, name in
                (("at rest", "pane.png"), ("thumbs hovered", "hover.png"),
                 ("thumbs held", "held.png"), ("buttons hovered", "button-hover.png"),
                 ("buttons held", "button-held.png"))}
    return (os.path.join(directory, "~preview.html"), pictures, point(values["vthumb"]),
            point(values["hthumb"]))


def case_name(case):
    type_index, thumb, track, arrow, _, options = case
    look = "classic" if arrow else "modern"
    opts = "-".join(f"{k}{v}" for k, v in options.items())
    return f"{look}-{TYPES[type_index]}-{thumb}-{track}-{opts}"


class Tally:
    """What the cases found: failures, how many cases ran and how many of them were caught
    (with --break), and pixel counts over all of them."""

    def __init__(self):
        self.failures = []
        self.cases = self.caught = 0
        self.total = self.same = self.rounding = 0


def run_case(args, browser, work, case, tally):
    name = case_name(case)
    page, pictures, vthumb, hthumb = render_with_program(args.tool, os.path.join(work, name), case)
    text = open(page, "rb").read()
    if b"  @supports (not selector(::-webkit-scrollbar)) or (-moz-appearance: none){\r\n" \
            not in text:
        tally.failures.append(f"{name}: scrollbar-color is not kept from Chromium")
        return
    if args.spoil:
        spoiled = spoil(text, args.spoil)
        if spoiled is None:
            print(f"{name}: nothing to spoil for {args.spoil}")
            return
        page = os.path.join(work, name, "spoiled.html")
        with open(page, "wb") as f:
            f.write(spoiled)
    tally.cases += 1
    thickness = bar_pixels(case[5])
    bar, shots = states_in_chromium(browser, page, vthumb, hthumb, thickness,
                                    buttons=case[3] is not None)
    if bar != thickness:
        tally.failures.append(f"{name}: Chromium's bar is {bar} px, not {thickness}")
        return
    seen = False
    rounded = case[5].get("radius", "0") != "0"
    for state, shot in shots.items():
        pane = chromium.read_png(open(pictures[state], "rb").read())
        total, differ = compare(pane, shot, thickness)
        tally.total += total
        tally.same += total - len(differ)
        print(f"{name}, {state}: {total - len(differ)} of {total} bar pixels agree")
        for line in summary(differ):
            print(line)
        off_by_one = [d for d in differ if rounded and level_apart(d[3], d[4]) <= 1]
        if off_by_one:
            print(f"    of them one level apart on the rounded thumb: {len(off_by_one)}")
            tally.rounding += len(off_by_one)
        if len(differ) > len(off_by_one):
            seen = True
            tally.failures.append(f"{name}, {state}: {len(differ) - len(off_by_one)} pixels "
                                  "differ")
    tally.caught += seen


def main():
    args = chromium.pane_comparison_arguments(
        SPOILS, "spoil this option in Chromium's page; the run must then fail")
    if args is None:
        return 1
    work = args.keep or tempfile.mkdtemp(prefix="lumivane-options-")
    tally = Tally()
    try:
        with chromium.Browser() as browser:
            for case in MODERN + CLASSIC:
                run_case(args, browser, work, case, tally)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    if tally.total:
        print(f"all cases: {tally.same} of {tally.total} bar pixels agree "
              f"({100 * tally.same / tally.total:.3f} %), {tally.rounding} more one level apart "
              "on rounded thumbs")
    for failure in tally.failures:
        print("FAIL:", failure)
    if args.spoil:
        print(f"spoiled {args.spoil}: {tally.caught} of {tally.cases} cases caught")
        return 0 if tally.cases and tally.caught == tally.cases else 1
    print("options and states in Chromium and the pane:",
          "failed" if tally.failures else "passed")
    return 1 if tally.failures else 0


if __name__ == "__main__":
    sys.exit(main())
