#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures how Chromium covers the pixels at the rounded ends of a ::-webkit-scrollbar-thumb.

A black thumb on a white bar of each width the modern text writes (16 and 10 px) and authors
often write (14, 12, 8, 6, 4, 18 and 20 px, also the coloured part of thumbs inset by a
transparent border), for each border radius from 1 to 10 px, vertical and horizontal: the grey level of each
pixel at the thumb's two ends is its coverage. It depends on neither the thumb's length nor its
place. Prints platform/htmlview/scrollbars/WebKitThumbCoverage.h, which the pane paints from
(its rasteriser leaves the corners slightly lopsided, which QPainter's antialiasing does not
reproduce).

    webkit_thumb_coverage.py > platform/htmlview/scrollbars/WebKitThumbCoverage.h
"""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import chromium  # noqa: E402
import pixels  # noqa: E402

WIDTH, HEIGHT, BARS, RADII = 400, 120, (16, 10, 14, 12, 8, 6, 4, 18, 20), range(1, 11)


def page(bar, radius):
    return ("<!DOCTYPE html><html><head><style>"
            f"::-webkit-scrollbar{{width: {bar}px; height: {bar}px; background: #FFFFFF;}}"
            f"::-webkit-scrollbar-thumb{{background: #000000; border-radius: {radius}px;}}"
            "</style></head><body style='margin:0'>"
            "<div style='width:700px;height:300px'></div></body></html>")


def thumb_extent(line):
    """First and last index of the covered run in a list of coverages."""
    covered = [i for i, c in enumerate(line) if c]
    return covered[0], covered[-1]


def measure(browser, directory, bar, radius):
    path = os.path.join(directory, f"w{bar}r{radius}.html")
    with open(path, "w") as f:
        f.write(page(bar, radius))
    image = pixels.read_png(browser.capture(path, WIDTH, HEIGHT))

    def cov(x, y):
        r, g, b = image.pixel(x, y)
        if not r == g == b:
            raise SystemExit(f"pixel ({x},{y}) is not grey: {(r, g, b)}")
        return 255 - r
    left, bottom = WIDTH - bar, HEIGHT - bar
    # Along the middle of each bar.
    top, end = thumb_extent([cov(left + bar // 2, y) for y in range(bottom)])
    start, last = thumb_extent([cov(x, bottom + bar // 2) for x in range(left)])
    return {
        # Rows (across the bar) from the thumb's first and last `radius` pixels along it.
        "down start": [[cov(left + i, top + k) for i in range(bar)] for k in range(radius)],
        "down end": [[cov(left + i, end - radius + 1 + k) for i in range(bar)]
                     for k in range(radius)],
        "across start": [[cov(start + k, bottom + i) for i in range(bar)] for k in range(radius)],
        "across end": [[cov(last - radius + 1 + k, bottom + i) for i in range(bar)]
                       for k in range(radius)],
    }


def main():
    chromium.find_chromium()
    tables = {}
    with tempfile.TemporaryDirectory(prefix="lumivane-thumb-") as directory:
        with chromium.Browser() as browser:
            for bar in BARS:
                for radius in RADII:
                    tables[bar, radius] = measure(browser, directory, bar, radius)
    out = ["// SPDX-License-Identifier: MIT",
           "// Written by tests/browser/webkit_thumb_coverage.py from Chromium's rendering.",
           "#pragma once", "", "#include <array>", "#include <cstdint>", "",
           "namespace htmlview::webkitthumb {", "",
           f"inline constexpr std::array<int, {len(BARS)}> barWidths = {{ "
           + ", ".join(str(b) for b in BARS) + " };",
           f"inline constexpr int maxRadius = {max(RADII)};", "",
           "// For each bar width in turn, then each radius r from 1: the thumb's first r and last r",
           "// pixel lines along a vertical thumb, then along a horizontal one; each line lists the",
           "// coverage (0-255) of the bar's pixels across, one value per pixel. One line of the",
           "// table holds one end of the thumb for one width and radius.",
           "// clang-format off",
           "inline constexpr std::uint8_t coverage[] = {"]
    for bar in BARS:
        for radius in RADII:
            for key in ("down start", "down end", "across start", "across end"):
                values = [str(c) for line in tables[bar, radius][key] for c in line]
                out.append(f"    /* {bar} px, r {radius}, {key} */ " + ",".join(values) + ",")
    out += ["};", "// clang-format on", "", "} // namespace htmlview::webkitthumb", ""]
    sys.stdout.write("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
