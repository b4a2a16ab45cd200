#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What each scope colours in a real browser: the page's own bars, and a scrolling box inside.

A page as authors write one, a long article with a scrolling code sample in it, takes the
program's modern text (`lumivane --print --modern`) for two scopes. "html" (the whole page) must
colour both the page's bar and the box's, since elements inherit scrollbar-color; "viewport"
(the page's own bars only) must colour the page's bar and leave the box's as the browser draws
it. Chromium is read from a headless screenshot, Firefox ESR from the screen of its window.
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import pixels  # noqa: E402

THUMB, TRACK = "FF0000", "00FF00"  # no browser draws its own bars in either
WIDTH, HEIGHT = 400, 300
# The scrolling box, in CSS px from the page's top-left corner.
BOX_LEFT, BOX_TOP, BOX_WIDTH, BOX_HEIGHT = 20, 20, 200, 150

PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Scope</title>
{style}
<style>body{{margin:0;font:14px sans-serif}}
pre{{position:absolute;left:{left}px;top:{top}px;width:{width}px;height:{height}px;margin:0;
overflow-y:scroll;overflow-x:hidden;background:#fff;box-sizing:border-box}}
article{{height:2000px}}</style></head>
<body><article><pre>{lines}</pre></article></body></html>
"""


def page_text(style):
    lines = "\n".join(f"line {n}" for n in range(100))
    return PAGE.format(style=style, left=BOX_LEFT, top=BOX_TOP, width=BOX_WIDTH,
                       height=BOX_HEIGHT, lines=lines)


def coloured(image, origin, x, top, bottom):
    """Pixels in the chosen thumb or track colour down one column, from top to bottom."""
    ox, oy = origin
    colours = {pixels.rgb(THUMB), pixels.rgb(TRACK)}
    return sum(image.pixel(ox + x, oy + y) in colours for y in range(top, bottom))


def measure(image, origin, width, height):
    """(coloured pixels down the page's bar, down the box's bar)."""
    page_bar = coloured(image, origin, width - 5, 5, height - 25)
    box_bar = coloured(image, origin, BOX_LEFT + BOX_WIDTH - 5, BOX_TOP + 5,
                       BOX_TOP + BOX_HEIGHT - 5)
    return page_bar, box_bar


def in_chromium(path, work):
    import chromium
    out = os.path.join(work, os.path.basename(path) + ".png")
    chromium.screenshot(path, WIDTH, HEIGHT, out)
    return measure(pixels.read_png_file(out), (0, 0), WIDTH, HEIGHT)


def in_firefox(path, work):
    import firefox
    browser = firefox.prepare()
    if not browser:
        return None
    # Settled once the page's bar is drawn, the same twice in a row.
    return firefox.settled(browser, work, path, lambda image, geometry: measure(
        image, geometry[:2], geometry[2], geometry[3]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the lumivane program")
    parser.add_argument("--engine", choices=("chromium", "firefox"), required=True)
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory(prefix="lumivane-scope-") as work:
        for scope, box_coloured in (("html", True), ("viewport", False)):
            style = subprocess.run(
                [args.program, "--print", "--modern", "--scrollbar", "#" + THUMB,
                 "--background", "#" + TRACK, "--scope", scope],
                check=True, capture_output=True, text=True).stdout
            path = os.path.join(work, f"{scope}.html")
            with open(path, "w") as f:
                f.write(page_text(style))
            case_dir = os.path.join(work, scope)
            os.makedirs(case_dir)
            measured = (in_chromium if args.engine == "chromium" else in_firefox)(path, case_dir)
            if measured is None:
                failures.append(f"{scope}: the page never showed its bar")
                continue
            page_bar, box_bar = measured
            print(f"{args.engine}, scope {scope}: {page_bar} coloured pixels down the page's bar, "
                  f"{box_bar} down the box's")
            if not page_bar:
                failures.append(f"{scope}: the page's own bar is not in the chosen colours")
            if bool(box_bar) != box_coloured:
                failures.append(f"{scope}: the box's bar is "
                                f"{'not ' if box_coloured else ''}in the chosen colours")
    return pixels.verdict(f"scopes in {args.engine}", failures)


if __name__ == "__main__":
    sys.exit(main())
