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

import os
import re
import sys

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import chromium  # noqa: E402
import pixels  # noqa: E402
import program  # noqa: E402
from pixels import BAR  # noqa: E402
from program import HEIGHT, TYPES, WIDTH  # noqa: E402

MIN_SHARE = 0.95
# The bar's width as the options window offers it, and its pixels.
WIDTHS = [("auto", BAR), ("thin", 10)]
# scrollbar (thumb), background (track of the standard rule), arrow, border
COLOUR_SETS = [
    ("start", "start", "start", "start"),
    ("FF0000", "FFFF00", "FFFFFF", "0000FF"),
    ("336699", "FFFFFF", "FFFF00", "F02080"),
    ("000000", "808080", "00FF00", "FFFFFF"),
]


def press_and_capture(browser, x, y):
    """The viewport with the mouse button held at (x, y)."""
    browser.mouse("mouseMoved", x, y)
    browser.mouse("mousePressed", x, y)
    image = pixels.read_png(browser.viewport())
    browser.mouse("mouseReleased", x, y)
    return image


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


def main():
    args = program.arguments(("bevel", "glyph"),
                             "spoil the page text this way; the run must then fail")
    if not chromium.available():
        return 1
    failures = []
    caught = set()  # with --break: the cases whose spoiled buttons were seen
    cases = 0
    grand_total = grand_same = 0
    with program.work_directory(args, "lumivane-classic-") as work, chromium.Browser() as browser:
        for type_index, type_name, colours, width, size in [
                (t, n, c, w, s) for t, n in TYPES.items() for c in COLOUR_SETS
                for w, s in WIDTHS]:
            case = f"{type_name}-{'-'.join(colours)}" + ("" if width == "auto" else f"-{width}")
            rendering = program.render(args.tool, os.path.join(work, case), type_index,
                                       colours[0], colours[1], classic=colours[2:],
                                       options={} if width == "auto" else {"width": width})
            page = rendering.page
            text = rendering.text()
            if b"@supports (not selector(::-webkit-scrollbar)) or (-moz-appearance: none){" not in text:
                failures.append(f"{case}: the page has no classic 3-D rules")
                continue
            if args.spoil == "glyph" and invisible_glyph(text):
                print(f"{case}: the arrow is in the face colour, a moved glyph cannot show")
                continue
            cases += 1
            if args.spoil:
                page = rendering.write_beside("spoiled.html", spoil(text, args.spoil))
            rest = pixels.read_png(browser.capture(page, WIDTH, HEIGHT))
            bar = browser.vertical_bar()
            if bar != size:
                failures.append(f"{case}: Chromium's bar is {bar} px, not {size}")
                continue
            held = pixels.Combined(press_and_capture(browser, WIDTH - size + 4, 4),
                                   press_and_capture(browser, 4, HEIGHT - size + 4), size)
            for state, pane_file, shot in (("at rest", "pane.png", rest),
                                           ("buttons held", "pressed.png", held)):
                pane = pixels.read_png_file(rendering.picture(pane_file))
                total, same, fixed = pixels.bar_agreement(pane, shot, size, f"{case}, {state}: ")
                grand_total += total
                grand_same += same
                if same < MIN_SHARE * total:
                    failures.append(f"{case}, {state}: only {100 * same / total:.2f} % agree")
                if fixed:
                    caught.add(case)
                    failures.append(f"{case}, {state}: {len(fixed)} pixels of the arrow "
                                    "buttons or the corner differ")
    pixels.print_agreement(grand_same, grand_total)
    return pixels.verdict("classic 3-D in Chromium and the pane", failures, args.spoil,
                          len(caught), cases)


if __name__ == "__main__":
    sys.exit(main())
