#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The authors' pages laid out by the pane's engine and by Chromium, element by element.

For each page in authors/ (or those named) at each viewport of SIZES, Chromium lays the page out
with its bars; the pane's engine (page_boxes) lays it out for the client area Chromium's bars
leave, so that both have the same room. Printed per page and size: Chromium's scrollHeight and
the pane's page height, and, with --elements, every element whose border box differs by more
than a pixel on any edge (html and body, which Chromium stretches over the viewport, by their
tops and sides only; line breaks and inline elements, which the engine gives no box, not at all).

The thumb's length and place follow the page's height, so a page laid out taller or shorter than
Chromium lays it out moves the pane's bars off Chromium's whatever the bar painter does.
"""

import argparse
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import chromium  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PAGES = os.path.join(HERE, "authors")
SIZES = [(400, 120), (322, 93)]
TOLERANCE = 1
# Elements the pane's style sheet hides; Chromium reports them with display "none".
HIDDEN_TAGS = {"head", "style", "script", "title", "meta", "link", "base"}


def pane_boxes(tool, page, width, height):
    out = subprocess.run([tool, page, str(width), str(height)], check=True, capture_output=True,
                         text=True, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout
    return json.loads(out)


def differences(ours, theirs):
    """Lines naming the elements whose boxes differ by more than TOLERANCE."""
    ours = [e for e in ours if e["tag"] not in HIDDEN_TAGS]
    theirs = [e for e in theirs if e["display"] != "none"]
    if [e["tag"] for e in ours] != [e["tag"] for e in theirs]:
        return ["elements differ: pane " + " ".join(e["tag"] for e in ours)
                + " / Chromium " + " ".join(e["tag"] for e in theirs)]
    lines = []
    for i, (our, their) in enumerate(zip(ours, theirs)):
        x, y, w, h = our["box"]
        # A line break has no box of its own in Chromium; the engine places the text of inline
        # elements, not the elements themselves.
        if our["tag"] == "br" or ((w == 0 or h == 0) and their["display"] != "block"):
            continue
        tx, ty, tw, th = their["box"]
        stretched = our["tag"] in ("html", "body")
        off = (abs(x - tx) > TOLERANCE or abs(y - ty) > TOLERANCE
               or (not stretched and (abs(x + w - tx - tw) > TOLERANCE
                                      or abs(y + h - ty - th) > TOLERANCE)))
        if off or abs(our["fontPixelSize"] - their["fontPixelSize"]) >= 1:
            lines.append(f"{our['tag']} #{i} {our['classes']}: pane {x},{y} {w}x{h}"
                         f" font {our['fontPixelSize']}; Chromium {tx:.2f},{ty:.2f}"
                         f" {tw:.2f}x{th:.2f} font {their['fontPixelSize']}")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--boxes", required=True, help="the page_boxes tool")
    parser.add_argument("--elements", action="store_true", help="list the elements that differ")
    parser.add_argument("pages", nargs="*", help="pages in authors/ (all by default)")
    args = parser.parse_args()
    names = args.pages or sorted(n for n in os.listdir(PAGES) if n.endswith(".html"))
    print(f"{'page':32} {'size':8} {'Chromium':>9} {'pane':>6}")
    with chromium.Browser() as browser:
        for name in names:
            page = os.path.join(PAGES, os.path.basename(name))
            for width, height in SIZES:
                theirs = browser.boxes(page, width, height, scrollbars=True)
                scroll = json.loads(browser.evaluate(chromium.SCROLL_SCRIPT))
                client = theirs["client"]
                ours = pane_boxes(args.boxes, page, client[0], client[1])
                print(f"{os.path.basename(page):32} {width}x{height:<4} "
                      f"{scroll['scrollHeight']:>9} {max(ours['height'], client[1]):>6}")
                if args.elements:
                    for line in differences(ours["elements"], theirs["elements"]):
                        print("    " + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
