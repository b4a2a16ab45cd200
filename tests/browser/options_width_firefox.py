#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The modern text's bar width in Firefox, which reads the standard rule.

For a colour pair, the program (modern_render, "Modern CSS" checked) writes its preview page with
width auto and with width thin; Firefox ESR shows each (see firefox.py). The page is wider than the
window, so its horizontal bar runs along the window's bottom edge. That bar must take the
standard rule's colours (the thumb in the scrollbar colour, the track in the background colour)
at both widths, and the thin bar's thumb must be thinner than the auto one's.
"""

import os
import sys

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import firefox  # noqa: E402
import pixels  # noqa: E402
import program  # noqa: E402
from pixels import rgb  # noqa: E402

COLOURS = [(0, "FF0000", "FFFF00"), (2, "336699", "FFFFFF")]
SCAN_ROWS = 40  # rows above the window's bottom edge searched for the bar
MIN_THUMB = 10  # thumb pixels that make a row part of the thumb


def bar_rows(image, geometry, thumb, track):
    """How many rows near the window's bottom edge the horizontal bar's thumb spans (rows with
    some thumb pixels, the rest of the row in the track colour), and its pixels."""
    x0, y0, width, height = geometry
    left, right = x0, min(image.width, x0 + width) - 20  # short of a corner
    bottom = min(image.height, y0 + height)
    rows, thumb_pixels = 0, 0
    for y in range(bottom - 1, max(y0, bottom - SCAN_ROWS) - 1, -1):
        row = [image.pixel(x, y) for x in range(left, right)]
        n_thumb = sum(p == thumb for p in row)
        n_track = sum(p == track for p in row)
        if n_thumb >= MIN_THUMB and n_thumb + n_track >= len(row) * 0.8:
            rows += 1
            thumb_pixels += n_thumb
    return rows, thumb_pixels


def show_in_firefox(browser, directory, page, thumb, track):
    """(rows of the bar, thumb pixels) once the bar shows with a thumb, or None."""
    def measure(image, geometry):
        rows, thumb_pixels = bar_rows(image, geometry, thumb, track)
        return (rows and thumb_pixels, rows, thumb_pixels)

    found = firefox.settled(browser, directory, page, measure)
    return found[1:] if found else None


def main():
    args = program.arguments()
    browser = firefox.prepare()
    if not browser:
        return 1
    failures = []
    with program.work_directory(args, "lumivane-firefox-width-") as work:
        for type_index, thumb_in, track_in in COLOURS:
            thumb, track = rgb(thumb_in), rgb(track_in)
            rows = {}
            for width in ("auto", "thin"):
                case = f"type{type_index}-{thumb_in}-{track_in}-{width}"
                rendering = program.render(args.tool, os.path.join(work, case), type_index,
                                           thumb_in, track_in, options={"width": width})
                found = show_in_firefox(browser, rendering.directory, rendering.page, thumb,
                                        track)
                if not found:
                    failures.append(f"{case}: no bar in the thumb and track colours showed")
                    continue
                rows[width] = found[0]
                print(f"{case}: a thumb {found[0]} rows high ({found[1]} pixels) on the track")
            if len(rows) == 2 and not rows["thin"] < rows["auto"]:
                failures.append(f"type{type_index}: the thin bar's thumb ({rows['thin']} rows) is "
                                f"not thinner than the auto one's ({rows['auto']} rows)")
    return pixels.verdict("bar width in Firefox", failures)


if __name__ == "__main__":
    sys.exit(main())
