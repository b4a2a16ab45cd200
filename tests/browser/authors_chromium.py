#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Pages written the way web authors write scroll-bar CSS today, in the pane and in Chromium.

Each page in authors/ (its first comment says where the pattern comes from) is shown in the pane
(modern_render's page mode: the pane's picture drawn over a colour no page uses) and in headless
Chromium, at each of SIZES. The table printed for every page and size gives:

- bars: the share of pixels in Chromium's bar regions (its vertical and horizontal bar and the
  corner) within 2 levels per channel of Chromium's, and whether the corner and, on a bar with
  arrow buttons, the buttons are exact;
- content: the share of the other pixels within 2 levels;
- unpainted: how many pixels of the pane's picture are not painted over: the pane is drawn over
  the pre-fill colour and over its inverse, and a pixel that differs between the two kept some of
  what lay beneath (fully unpainted, or painted see-through onto nothing).

A page and size pass with bars >= 99.5 %, corner and buttons exact, content >= 97 % and no
unpainted pixel: the checks "bars", "ends" (corner and buttons), "content" and "painted". The run
fails when a page named in the list of pages expected to pass (--expect: one file name a line,
optionally followed by the checks it is expected to pass, all four by default; # starts a comment)
misses one of them at any size. Every page is measured and shown all the same, so that the list
can grow as the pane learns them.

With --dark, both are shown to a reader who prefers the dark colour scheme: the pane asked for
dark (modern_render's "dark"), Chromium with prefers-color-scheme: dark.
"""

import argparse
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import chromium  # noqa: E402
import pixels  # noqa: E402
import program  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PAGES = os.path.join(HERE, "authors")
# The picture the tests use most, and the main window's own pane.
SIZES = [(400, 120), (322, 93)]
PREFILL = (1, 254, 3)  # no page uses it
LEVELS = 2
MIN_BARS, MIN_CONTENT = 99.5, 97.0
# Pages whose bars carry arrow buttons in Chromium: the standard bar of scrollbar-color, the
# browser's own bar, and the WebKit rules that size their buttons.
WITHOUT_BUTTONS = {"dashboard-webkit-rounded.html", "inset-thumb.html", "editor-dark-corner.html",
                   "webkit-hover-states.html", "program-modern-options.html"}


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True, help="the modern_render program")
    parser.add_argument("--keep", help="keep pages and pictures in this directory")
    parser.add_argument("--expect", help="the pages expected to pass, one file name a line")
    parser.add_argument("--dark", action="store_true",
                        help="a reader who prefers the dark colour scheme")
    parser.add_argument("pages", nargs="*", help="only these pages (file names in authors/)")
    return parser.parse_args()


CHECKS = ("bars", "ends", "content", "painted")


def expected(path):
    """{page: set of checks} from the list of pages expected to pass."""
    if not path:
        return {}
    found = {}
    with open(path) as f:
        for line in f:
            words = line.split("#")[0].split()
            if not words:
                continue
            unknown = set(words[1:]) - set(CHECKS)
            if unknown:
                raise ValueError(f"{path}: unknown checks {sorted(unknown)} for {words[0]}")
            found[words[0]] = set(words[1:]) or set(CHECKS)
    return found


def pane_picture(tool, page, directory, width, height, dark=False):
    """The pane's picture over the pre-fill colour, and the values modern_render printed."""
    os.makedirs(directory, exist_ok=True)
    prefill = "".join(f"{c:02X}" for c in PREFILL)
    out = subprocess.run([tool, "page", page, directory, f"{width}x{height}", prefill]
                         + (["dark"] if dark else []),
                         check=True, capture_output=True, text=True,
                         env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout
    values = {k: int(v) for k, v in (w.split("=", 1) for w in out.split())}
    return (pixels.read_png_file(os.path.join(directory, "pane.png")),
            pixels.read_png_file(os.path.join(directory, "pane-inverse.png")), values)


def chromium_picture(browser, page, width, height):
    """Chromium's viewport and the thickness of its vertical and horizontal bars."""
    shot = pixels.read_png(browser.capture(page, width, height))
    bars = browser.evaluate("[innerWidth - document.documentElement.clientWidth,"
                            " innerHeight - document.documentElement.clientHeight].join(',')")
    vbar, hbar = (int(n) for n in bars.split(","))
    return shot, vbar, hbar


def region(x, y, width, height, vbar, hbar, buttons):
    """Which part of Chromium's viewport a pixel lies in: corner, button, bar or content."""
    in_v, in_h = x >= width - vbar, y >= height - hbar
    if in_v and in_h:
        return "corner"
    if in_v:
        along, length, thick = y, height - hbar, vbar
    elif in_h:
        along, length, thick = x, width - vbar, hbar
    else:
        return "content"
    if buttons and (along < thick or along >= length - thick):
        return "button"
    return "bar"


class Measure:
    """One page at one size, pane against Chromium."""

    def __init__(self, pane, inverse, shot, vbar, hbar, buttons):
        width, height = shot.width, shot.height
        self.counts = {k: [0, 0] for k in ("bar", "button", "corner", "content")}
        self.unpainted = 0
        self.examples = {}
        for y in range(height):
            for x in range(width):
                a, b = pane.pixel(x, y), shot.pixel(x, y)
                if a != inverse.pixel(x, y):
                    self.unpainted += 1
                    if len(self.examples.setdefault("unpainted", [])) < 3:
                        self.examples["unpainted"].append(f"({x},{y}) {a}")
                part = region(x, y, width, height, vbar, hbar, buttons)
                exact = part in ("button", "corner")
                same = a == b if exact else pixels.level_apart(a, b) <= LEVELS
                self.counts[part][0] += 1
                self.counts[part][1] += same
                if not same and len(self.examples.setdefault(part, [])) < 3:
                    self.examples[part].append(f"({x},{y}) pane {a} Chromium {b}")

    def share(self, *parts):
        total = sum(self.counts[p][0] for p in parts)
        same = sum(self.counts[p][1] for p in parts)
        return 100.0 * same / total if total else 100.0

    def exact(self, part):
        total, same = self.counts[part]
        return total == same

    def faults(self):
        found = []
        if self.share("bar", "button", "corner") < MIN_BARS:
            found.append("bars")
        if not self.exact("corner") or not self.exact("button"):
            found.append("ends")
        if self.share("content") < MIN_CONTENT:
            found.append("content")
        if self.unpainted:
            found.append("painted")
        return found


def main():
    args = arguments()
    if not chromium.available():
        return 1
    must_pass = expected(args.expect)
    names = args.pages or sorted(n for n in os.listdir(PAGES) if n.endswith(".html"))
    unknown = set(must_pass) - set(os.listdir(PAGES))
    failures = [f"{n}: expected to pass but there is no such page" for n in sorted(unknown)]
    passed_pages = 0
    print(f"{'page':32} {'size':8} {'bars (C/P px)':>14} {'bars %':>7} {'ends exact':>10} "
          f"{'content %':>9} {'unpainted':>9}  verdict")
    with program.work_directory(args, "lumivane-authors-") as work, chromium.Browser(dark=args.dark) as browser:
        for name in names:
            page = os.path.join(PAGES, name)
            page_faults = set()
            for width, height in SIZES:
                directory = os.path.join(work, name[:-5], f"{width}x{height}")
                pane, inverse, values = pane_picture(args.tool, page, directory, width, height,
                                                     args.dark)
                shot, vbar, hbar = chromium_picture(browser, page, width, height)
                with open(os.path.join(directory, "chromium.png"), "wb") as f:
                    f.write(browser.viewport())
                m = Measure(pane, inverse, shot, vbar, hbar, name not in WITHOUT_BUTTONS)
                faults = m.faults()
                page_faults |= {(fault, f"{width}x{height}") for fault in faults}
                exact = ("yes" if m.exact("corner") and m.exact("button") else "no")
                print(f"{name:32} {width}x{height:<4} {vbar:>2},{hbar:<2}/{values['vbar']:>2},"
                      f"{values['hbar']:<2}  {m.share('bar', 'button', 'corner'):7.2f} "
                      f"{exact:>10} {m.share('content'):9.2f} {m.unpainted:9}  "
                      f"{'pass' if not faults else 'FAIL ' + ', '.join(faults)}")
                if faults:
                    for part, shown in sorted(m.examples.items()):
                        print(f"    {part}: {'; '.join(shown)}")
            if not page_faults:
                passed_pages += 1
            missed = sorted(f"{fault} at {size}" for fault, size in page_faults
                            if fault in must_pass.get(name, ()))
            if missed:
                failures.append(f"{name}: expected to pass: {', '.join(missed)}")
    print(f"pages passing at every size: {passed_pages} of {len(names)}")
    return pixels.verdict("authors' pages in Chromium and the pane", failures)


if __name__ == "__main__":
    sys.exit(main())
