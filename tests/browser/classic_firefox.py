#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The "Classic 3-D" style text in Firefox, which has no ::-webkit-scrollbar.

For each scrollbar type, the program (modern_render, "Modern CSS" and "Classic 3-D" checked)
writes its preview page; Firefox ESR shows it (see firefox.py: kiosk mode, on an X screen of
this script's own, the screen read with ImageMagick's import). The window is narrower than the
page's 800-pixel table, so the page has a horizontal bar along the window's bottom edge: it must
show the standard fallback, the thumb in the scrollbar colour, the track in the background
colour, and none of the colours the WebKit rules would draw.
"""

import os
import sys

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import firefox  # noqa: E402
import pixels  # noqa: E402
import program  # noqa: E402
from pixels import rgb  # noqa: E402

STRIP = 10  # rows at the window's bottom edge, inside the page's horizontal bar

# type index, scrollbar (thumb), background (track), arrow, border: every colour of the classic
# rules these give (bevel edges, arrows) differs from the thumb and the track.
CASES = [
    (0, "FF0000", "FFFF00", "start", "start"),
    (1, "336699", "FFFF80", "00FF00", "F02080"),
    (2, "000080", "C0C0C0", "FFFF00", "00FF00"),
]


def bar_pixels(image, geometry):
    """The bottom rows of the window, short of the corner a vertical bar would leave."""
    x0, y0, width, height = geometry
    right = min(image.width, x0 + width) - 20
    bottom = min(image.height, y0 + height)
    return [image.pixel(x, y) for y in range(bottom - STRIP, bottom) for x in range(x0, right)]


def classic_colours(page_text):
    """Every colour the page's ::-webkit-scrollbar rules name."""
    text = page_text.decode("ascii")
    start = text.index("::-webkit-scrollbar{")
    found = set()
    for token in text[start:].replace("%23", "#").split("#")[1:]:
        if len(token) >= 6 and all(c in "0123456789ABCDEF" for c in token[:6]):
            found.add(rgb(token[:6]))
    return found


def faults_in(strip, thumb, track, bevel):
    faults = []
    n_thumb = sum(p == thumb for p in strip)
    n_track = sum(p == track for p in strip)
    if n_track < len(strip) * 0.2:
        faults.append(f"track {track} covers {n_track} of {len(strip)} pixels at the right edge")
    if n_thumb < len(strip) * 0.1:
        faults.append(f"thumb {thumb} covers {n_thumb} of {len(strip)} pixels at the right edge")
    # The page's own white may border the bar.
    stray = {p for p in strip if p in bevel - {thumb, track, (255, 255, 255)}}
    if stray:
        faults.append(f"colours of the WebKit rules drawn: {sorted(stray)}")
    return faults


def main():
    args = program.arguments()
    browser = firefox.prepare()
    if not browser:
        return 1
    failures = []
    with program.work_directory(args, "lumivane-firefox-") as work:
        for type_index, *colours in CASES:
            case = f"type{type_index}-{'-'.join(colours)}"
            rendering = program.render(args.tool, os.path.join(work, case), type_index,
                                       colours[0], colours[1], classic=colours[2:])
            thumb, track = rgb(colours[0]), rgb(colours[1])
            bevel = classic_colours(rendering.text())
            faults = ["the page never showed"]

            def look(image, geometry):
                nonlocal faults
                faults = faults_in(bar_pixels(image, geometry), thumb, track, bevel)
                return not faults

            firefox.watch(browser, rendering.directory, rendering.page, look)
            print(f"{case}: thumb {thumb} track {track}: "
                  + ("standard fallback shown" if not faults else "; ".join(faults)))
            failures += [f"{case}: {fault}" for fault in faults]
    return pixels.verdict("classic 3-D text in Firefox", failures)


if __name__ == "__main__":
    sys.exit(main())
