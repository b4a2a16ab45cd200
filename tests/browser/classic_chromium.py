#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The "Classic 3-D" style text in Chromium, pixel for pixel against the pane.

For each scrollbar type and colour set, the program itself (modern_render: the main window with
"Modern CSS" and "Classic 3-D" checked) writes its preview page and pictures its pane, at rest and
with the up and left arrow buttons held down. Headless Chromium renders the same page file at the
same viewport, at rest and with the same buttons held down. The two bars and the corner square
must agree pixel for pixel; every pixel that differs is listed by part. A case fails when a pixel
of a part whose size does not depend on the page (the four arrow buttons, the corner) differs,
or when fewer than MIN_SHARE of all the bar pixels agree: the thumbs' lengths follow from the
page's height and width as each engine lays the page out, and may differ by a row or two.

With --break, the check is run against a page whose text was spoiled on purpose (a bevel colour
or a glyph): every case must then be caught by the check of the buttons, and the run passes only
if it is, which shows that the comparison sees such faults.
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

WIDTH, HEIGHT, BAR = 400, 120, 16
MIN_SHARE = 0.95
TYPES = {0: "Basic", 1: "Flat", 2: "Shadow"}
# scrollbar (thumb), background (track of the standard rule), arrow, border
# The bar's width as the options window offers it, and its pixels.
WIDTHS = [("auto", BAR), ("thin", 10)]
COLOUR_SETS = [
    ("start", "start", "start", "start"),
    ("FF0000", "FFFF00", "FFFFFF", "0000FF"),
    ("336699", "FFFFFF", "FFFF00", "F02080"),
    ("000000", "808080", "00FF00", "FFFFFF"),
]


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def parts(along, bar=BAR):
    """Names of the bar's parts by position along a bar whose length is `along`."""
    def name(i):
        if i < bar:
            return "first button"
        if i >= along - bar:
            return "last button"
        return "track or thumb"
    return name


def compare(pane, shot, bar=BAR):
    """(pixels compared, list of (part, x, y, pane pixel, Chromium pixel) that differ), over
    bars `bar` pixels thick."""
    differ, total = [], 0
    vertical, horizontal = parts(HEIGHT - bar, bar), parts(WIDTH - bar, bar)
    for y in range(HEIGHT):
        for x in range(WIDTH):
            in_vertical = x >= WIDTH - bar
            in_horizontal = y >= HEIGHT - bar
            if not (in_vertical or in_horizontal):
                continue
            total += 1
            a, b = pane.pixel(x, y), shot.pixel(x, y)
            if a == b:
                continue
            if in_vertical and in_horizontal:
                part = "corner"
            elif in_vertical:
                part = "vertical " + vertical(y)
            else:
                part = "horizontal " + horizontal(x)
            differ.append((part, x, y, a, b))
    return total, differ


def summary(differ):
    by_part = {}
    for part, x, y, a, b in differ:
        by_part.setdefault(part, []).append((x, y, a, b))
    lines = []
    for part, pixels in sorted(by_part.items()):
        shown = ", ".join(f"({x},{y}) pane {a} Chromium {b}" for x, y, a, b in pixels[:4])
        more = f" and {len(pixels) - 4} more" if len(pixels) > 4 else ""
        lines.append(f"    {part}: {len(pixels)} px: {shown}{more}")
    return lines


def press_and_capture(browser, x, y):
    """The viewport with the mouse button held at (x, y)."""
    browser.call("Input.dispatchMouseEvent",
                 {"type": "mouseMoved", "x": x, "y": y})
    browser.call("Input.dispatchMouseEvent",
                 {"type": "mousePressed", "x": x, "y": y, "button": "left", "clickCount": 1})
    image = chromium.read_png(base64.b64decode(
        browser.call("Page.captureScreenshot", {"format": "png"})["data"]))
    browser.call("Input.dispatchMouseEvent",
                 {"type": "mouseReleased", "x": x, "y": y, "button": "left", "clickCount": 1})
    return image


class Combined:
    """The vertical bar (`bar` pixels thick) of one picture with the horizontal bar and the rest
    of another."""

    def __init__(self, vertical, horizontal, bar=BAR):
        self.vertical, self.horizontal, self.bar = vertical, horizontal, bar

    def pixel(self, x, y):
        inside = x >= WIDTH - self.bar and y < HEIGHT - self.bar
        source = self.vertical if inside else self.horizontal
        return source.pixel(x, y)


def spoil(text, how):
    """The page text with one fault put in on purpose."""
    if how == "bevel":
        # The outer bottom-right edge of thumb and buttons in another colour.
        spoiled, n = re.subn(rb"inset -1px -1px #[0-9A-F]{6}", b"inset -1px -1px #FF00FF", text)
    elif how == "glyph":
        # The up arrow drawn one pixel lower.
        spoiled, n = re.subn(rb"(vertical:start:decrement\{\r\n[^}]*background-position: \d+px )(\d+)px",
                             lambda m: m.group(1) + b"%dpx" % (int(m.group(2)) + 1), text)
    else:
        raise ValueError(how)
    if n == 0:
        raise ValueError(f"nothing to spoil for {how}")
    return spoiled


def invisible_glyph(text):
    """Whether the arrow glyph has the colour of the button's face."""
    face = re.search(rb"end:increment\{\r\n[^}]*background: #([0-9A-F]{6}) no-repeat", text)
    arrow = re.search(rb"fill='%23([0-9A-F]{6})'/></svg>\"\);\r\n  background-position: \d+px", text)
    return bool(face and arrow and face.group(1) == arrow.group(1))


def render_with_program(tool, directory, type_index, colours, width="auto"):
    os.makedirs(directory, exist_ok=True)
    subprocess.run([tool, directory, str(type_index), colours[0], colours[1], "classic",
                    colours[2], colours[3]] + ([f"--width={width}"] if width != "auto" else []),
                   check=True, capture_output=True, text=True,
                   env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    return [os.path.join(directory, name) for name in ("~preview.html", "pane.png", "pressed.png")]


def main():
    args = chromium.pane_comparison_arguments(
        ("bevel", "glyph"), "spoil the page text this way; the run must then fail")
    if args is None:
        return 1
    work = args.keep or tempfile.mkdtemp(prefix="lumivane-classic-")
    failures = []
    caught = set()  # with --break: the cases whose spoiled buttons were seen
    cases = 0
    grand_total = grand_same = 0
    browser = chromium.Browser()
    try:
        for type_index, type_name, colours, width, size in [
                (t, n, c, w, s) for t, n in TYPES.items() for c in COLOUR_SETS
                for w, s in WIDTHS]:
            case = f"{type_name}-{'-'.join(colours)}" + ("" if width == "auto" else f"-{width}")
            page, pane_png, pressed_png = render_with_program(
                args.tool, os.path.join(work, case), type_index, colours, width)
            text = open(page, "rb").read()
            if b"@supports (not selector(::-webkit-scrollbar)) or (-moz-appearance: none){" not in text:
                failures.append(f"{case}: the page has no classic 3-D rules")
                continue
            if args.spoil == "glyph" and invisible_glyph(text):
                print(f"{case}: the arrow is in the face colour, a moved glyph cannot show")
                continue
            cases += 1
            if args.spoil:
                page = os.path.join(work, case, "spoiled.html")
                with open(page, "wb") as f:
                    f.write(spoil(text, args.spoil))
            rest = chromium.read_png(browser.capture(page, WIDTH, HEIGHT))
            bar = browser.evaluate("innerWidth - document.documentElement.clientWidth")
            if bar != size:
                failures.append(f"{case}: Chromium's bar is {bar} px, not {size}")
                continue
            held = Combined(press_and_capture(browser, WIDTH - size + 4, 4),
                            press_and_capture(browser, 4, HEIGHT - size + 4), size)
            for state, pane_file, shot in (("at rest", pane_png, rest),
                                           ("buttons held", pressed_png, held)):
                pane = chromium.read_png(open(pane_file, "rb").read())
                total, differ = compare(pane, shot, size)
                share = (total - len(differ)) / total
                grand_total += total
                grand_same += total - len(differ)
                print(f"{case}, {state}: {total - len(differ)} of {total} bar pixels agree "
                      f"({100 * share:.2f} %)")
                for line in summary(differ):
                    print(line)
                if share < MIN_SHARE:
                    failures.append(f"{case}, {state}: only {100 * share:.2f} % agree")
                fixed = [d for d in differ if "button" in d[0] or d[0] == "corner"]
                if fixed:
                    caught.add(case)
                if fixed:
                    failures.append(f"{case}, {state}: {len(fixed)} pixels of the arrow "
                                    "buttons or the corner differ")
    finally:
        browser.close()
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    chromium.print_agreement(grand_same, grand_total)
    return chromium.verdict("classic 3-D in Chromium and the pane", failures, args.spoil,
                            len(caught), cases)


if __name__ == "__main__":
    sys.exit(main())
