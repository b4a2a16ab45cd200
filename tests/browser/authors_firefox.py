#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The authors' pages that use the standard properties, in Firefox ESR and in the pane: the
thumb and track colours at sample points of the vertical bar.

Each page is given a tall block at its end, so that it scrolls in Firefox's larger window too
(the bar's colours do not depend on the content). On each picture the samples are taken down the
vertical bar's middle column: the track is the colour most of that column has, the thumb the
colour at the middle of the longest run of another colour. Firefox's and the pane's must agree
within 2 levels per channel. The run fails when a page named in --expect (one file name a line)
disagrees; every page is measured and shown.
"""

import argparse
import collections
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import firefox  # noqa: E402
import pixels  # noqa: E402
import program  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PAGES = ["docs-dark-theme.html", "chat-thin-translucent.html", "tailwind-star-rules.html",
         "tailwind-scrollbar-plugin.html", "design-tokens.html", "prefers-dark-block.html",
         "both-scheme-blocks.html", "root-overflow-y-scroll.html", "hsl-both-syntaxes.html",
         "color-mix-accent.html", "light-dark-function.html", "hex-alpha.html",
         "supports-progressive.html", "cross-browser-snippet.html", "app-shell-flex.html",
         "program-modern.html", "program-modern-options.html", "scrollbar-gutter-stable.html",
         "scrollbar-gutter-both-edges.html"]
# Left out: program-modern-classic.html gives Firefox scrollbar-color and Chromium its 3-D WebKit
# bar on purpose, and the pane draws what Chromium draws.
TALL = b'<div style="height: 3000px"></div>\n</body>'
LEVELS = 2


def samples(column):
    """(thumb, track) from the colours down a bar's middle column."""
    track = collections.Counter(column).most_common(1)[0][0]
    best, start = (0, 0), None
    for i, colour in enumerate(column + [track]):
        if pixels.level_apart(colour, track) > LEVELS:
            start = i if start is None else start
        elif start is not None:
            best = max(best, (i - start, start))
            start = None
    length, first = best
    return (column[first + length // 2] if length else None), track


def pane_samples(tool, page, directory):
    out = subprocess.run([tool, "page", page, directory, "400x120"], check=True,
                         capture_output=True, text=True,
                         env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout
    values = {k: int(v) for k, v in (w.split("=", 1) for w in out.split())}
    image = pixels.read_png_file(os.path.join(directory, "pane.png"))
    if not values["vbar"]:
        return None
    x = image.width - (values["vbar"] + 1) // 2
    return samples([image.pixel(x, y) for y in range(image.height - values["hbar"])])


def firefox_samples(browser, directory, page):
    def measure(image, geometry):
        x0, y0, width, height = geometry
        x = min(image.width, x0 + width) - 4
        return samples([image.pixel(x, y)
                        for y in range(y0 + 20, min(image.height, y0 + height) - 20)])

    return firefox.settled(browser, directory, page, measure)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True, help="the modern_render program")
    parser.add_argument("--keep", help="keep pages and pictures in this directory")
    parser.add_argument("--expect", help="the pages expected to agree, one file name a line")
    parser.add_argument("pages", nargs="*", help="only these pages")
    args = parser.parse_args()
    browser = firefox.prepare()
    if not browser:
        return 1
    expected = set()
    if args.expect:
        with open(args.expect) as f:
            expected = {line.split("#")[0].strip() for line in f} - {""}
    failures = []
    agree = 0
    names = args.pages or PAGES
    with program.work_directory(args, "lumivane-authors-firefox-") as work:
        for name in names:
            directory = os.path.join(work, name[:-5])
            os.makedirs(directory)
            with open(os.path.join(HERE, "authors", name), "rb") as f:
                text = f.read()
            page = os.path.join(directory, name)
            with open(page, "wb") as f:
                f.write(text.replace(b"</body>", TALL))
            pane = pane_samples(args.tool, page, directory)
            fox = firefox_samples(browser, directory, page)
            same = bool(pane and fox and pane[0] and all(
                pixels.level_apart(a, b) <= LEVELS for a, b in zip(pane, fox)))
            agree += same
            print(f"{name:32} thumb, track: Firefox {fox}, pane {pane}: "
                  f"{'agree' if same else 'DIFFER'}")
            if name in expected and not same:
                failures.append(f"{name}: expected to agree")
    print(f"pages whose samples agree: {agree} of {len(names)}")
    return pixels.verdict("authors' standard-property pages in Firefox and the pane", failures)


if __name__ == "__main__":
    sys.exit(main())
