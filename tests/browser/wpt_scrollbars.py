#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The two web-platform-tests patterns for the root's bars, in the pane and in Chromium.

transparent: `scrollbar-color: transparent transparent` on a black root forced to show both bars,
    and on a black root whose page is taller than the viewport, must draw exactly as the same
    page without bars: every pixel of the pane's picture equal to
    Chromium's picture of the reference, and none of them left unpainted (the pane is drawn over a
    pre-fill colour and over its inverse, and the two pictures must agree).
none: `scrollbar-width: none` on the root of a tall page (with a ::-webkit-scrollbar rule that
    the standard property turns off) shows no bar: the pane's picture equals Chromium's picture of
    the same page cut to the viewport, and the page still scrolls in the pane, by a wheel notch
    and by the End key, to its end.

Chromium must draw each test page as its reference, which shows that the reference is right.
"""

import argparse
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import chromium  # noqa: E402
import pixels  # noqa: E402
import program  # noqa: E402

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wpt")
SIZES = [(400, 120), (322, 93)]
PREFILL = "01FE03"
CASES = {"transparent": ["transparent-on-root", "transparent-on-tall-root"],
         "none": ["scrollbar-width-none"]}


def differing(a, b):
    return [(x, y, a.pixel(x, y), b.pixel(x, y)) for y in range(a.height) for x in range(a.width)
            if a.pixel(x, y) != b.pixel(x, y)]


def shown(diffs, first, second):
    return "; ".join(f"({x},{y}) {first} {p} {second} {q}" for x, y, p, q in diffs[:3])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True, help="the modern_render program")
    parser.add_argument("--keep", help="keep pictures in this directory")
    parser.add_argument("--case", required=True, choices=sorted(CASES))
    args = parser.parse_args()
    if not chromium.available():
        return 1
    failures = []
    with program.work_directory(args, "lumivane-wpt-") as work, chromium.Browser() as browser:
        for name, (width, height) in ((n, s) for n in CASES[args.case] for s in SIZES):
            page = os.path.join(HERE, name + ".html")
            reference = os.path.join(HERE, name + "-ref.html")
            size = f"{width}x{height}"
            directory = os.path.join(work, name, size)
            os.makedirs(directory, exist_ok=True)
            out = subprocess.run([args.tool, "page", page, directory, size, PREFILL], check=True,
                                 capture_output=True, text=True,
                                 env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout
            values = {k: int(v) for k, v in (w.split("=", 1) for w in out.split())}
            pane = pixels.read_png_file(os.path.join(directory, "pane.png"))
            inverse = pixels.read_png_file(os.path.join(directory, "pane-inverse.png"))
            test_shot = pixels.read_png(browser.capture(page, width, height))
            ref_shot = pixels.read_png(browser.capture(reference, width, height))
            against_ref = differing(pane, ref_shot)
            unpainted = differing(pane, inverse)
            print(f"{name} {size}: pane bars {values['vbar']},{values['hbar']}; "
                  f"{len(against_ref)} pixels differ from Chromium's reference; "
                  f"{len(unpainted)} unpainted")
            if differing(test_shot, ref_shot):
                failures.append(f"{name} {size}: Chromium does not draw the page as its "
                                "reference")
            if against_ref:
                failures.append(f"{name} {size}: {len(against_ref)} pixels of the pane differ from the "
                                f"reference: {shown(against_ref, 'pane', 'Chromium')}")
            if unpainted:
                failures.append(f"{name} {size}: {len(unpainted)} pixels of the pane left unpainted: "
                                f"{shown(unpainted, 'over', 'over the inverse')}")
            if args.case == "none":
                print(f"    scroll range {values['vrange']}, after a wheel notch "
                      f"{values['wheel']}, after End {values['end']}")
                if values["vbar"] or values["hbar"]:
                    failures.append(f"{name} {size}: the pane shows a bar "
                                    f"({values['vbar']}, {values['hbar']} px)")
                if values["vrange"] <= 0 or values["wheel"] <= 0 \
                        or values["end"] != values["vrange"]:
                    failures.append(f"{name} {size}: the pane does not scroll without its bar "
                                    f"(range {values['vrange']}, wheel {values['wheel']}, "
                                    f"End {values['end']})")
                wheeled = pixels.read_png_file(os.path.join(directory, "wheel.png"))
                if not differing(pane, wheeled):
                    failures.append(f"{name} {size}: the wheel moved nothing in the picture")
    return pixels.verdict(f"the web-platform-tests pattern {args.case}", failures)


if __name__ == "__main__":
    sys.exit(main())
