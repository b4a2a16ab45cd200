#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The pane's bars on pages that style them the way authors do today, against Chromium.

Each page is pictured by pane_render (the pane drawn over a colour no page uses) and rendered by
headless Chromium at several viewport sizes. A case fails when any pane pixel was left unpainted,
or when fewer than MIN_SHARE of the bar pixels (both bars and the corner) are within LEVELS of
Chromium's in every channel. The "Classic 3-D" page the program writes is compared the same way
at a sweep of pane sizes, the window's own 322 x 93 among them, and there every bar pixel must be
equal: the thumbs' lengths follow from the pane's size alone.

With --break background, the pane is shown each page with another root background than Chromium
is: every see-through case must then be caught.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import chromium  # noqa: E402
import pixels  # noqa: E402
import program  # noqa: E402

MIN_SHARE = 0.995
LEVELS = 2
SIZES = [(300, 200), (322, 93)]
CLASSIC_SIZES = [(322, 93), (300, 100), (350, 110), (380, 90), (360, 130), (400, 120),
                 (420, 140), (450, 160), (500, 200)]
TALL = "<div style='width:600px;height:600px'></div>"

# name, style, whether the bars are see-through somewhere (a spoiled background must show)
PAGES = [
    # a dashboard's rules: a rounded translucent thumb on a transparent track
    ("transparent-track", "::-webkit-scrollbar{width:12px;height:12px}"
     "::-webkit-scrollbar-thumb{background:rgba(255,0,0,.5)}"
     "::-webkit-scrollbar-track{background:transparent}html{background:#00aa00}", True),
    # a site that colours body, not html: the canvas takes body's background
    ("body-background", "::-webkit-scrollbar{width:12px;height:12px}"
     "::-webkit-scrollbar-thumb{background:rgba(51,102,153,.5)}body{background:#123456}", True),
    # translucent bar, thumb and corner over a coloured page
    ("translucent-all", "::-webkit-scrollbar{width:14px;height:14px;"
     "background:rgba(0,0,255,.25)}::-webkit-scrollbar-thumb{background:rgba(0,0,0,.5)}"
     "::-webkit-scrollbar-corner{background:rgba(255,0,0,.5)}html{background:#ffcc00}", True),
    # the standard property with a transparent track, as chat apps write it
    ("standard-transparent", "html{scrollbar-color:#0000ff transparent;background:#808000}", True),
    ("standard-translucent", "html{scrollbar-color:rgba(255,0,0,.5) rgba(0,0,255,.5);"
     "background:#00ff00}", True),
    # the parts of the WebKit rules authors style: track, track-piece, an inset thumb with a
    # transparent border, a bordered thumb, rules for one orientation, a width without a height
    ("webkit-track", "::-webkit-scrollbar{width:12px;height:8px}"
     "::-webkit-scrollbar-track{background:#0f0}::-webkit-scrollbar-thumb{background:#f00}", False),
    ("webkit-track-piece", "::-webkit-scrollbar{width:12px;height:8px;background:#ff0}"
     "::-webkit-scrollbar-track{background:#0f0}::-webkit-scrollbar-track-piece{background:#00f}"
     "::-webkit-scrollbar-thumb{background:#f00}", False),
    ("webkit-inset-thumb", "::-webkit-scrollbar{width:12px;height:12px}"
     "::-webkit-scrollbar-thumb{background:#f00;border:3px solid transparent;"
     "background-clip:padding-box}html{background:#def}", True),
    ("webkit-bordered-thumb", "::-webkit-scrollbar{width:12px;height:12px}"
     "::-webkit-scrollbar-thumb{background:#f00;border:2px solid #00f}", True),
    ("webkit-orientation", "::-webkit-scrollbar{width:12px;height:12px}"
     "::-webkit-scrollbar-thumb:vertical{background:#f00}"
     "::-webkit-scrollbar-thumb:horizontal{background:#00f}"
     "::-webkit-scrollbar:horizontal{background:#0f0}", True),
    ("webkit-no-height", "::-webkit-scrollbar{width:10px}"
     "::-webkit-scrollbar-thumb{background:#f00}", True),
    # arrow buttons the rules give the bar: flat boxes at Chromium's places, or all four
    ("webkit-buttons", "::-webkit-scrollbar{width:12px;height:12px;background:#ff0}"
     "::-webkit-scrollbar-thumb{background:#f00}::-webkit-scrollbar-button:single-button"
     "{display:block;width:12px;height:12px;background:#00f;border:2px solid #000}", False),
    ("webkit-buttons-block", "::-webkit-scrollbar{width:12px;height:12px}"
     "::-webkit-scrollbar-thumb{background:#f00}::-webkit-scrollbar-button{display:block;"
     "height:8px;width:10px;background:#00f}::-webkit-scrollbar-button:increment"
     "{background:rgba(0,255,0,.5)}html{background:#def}", True),
    # a rule that gives the bar a size and nothing else: see-through over the page
    ("webkit-width-only", "::-webkit-scrollbar{width:12px}html{background:#def}", True),
    # scrollbar-width on its own
    ("width-thin", "html{scrollbar-width:thin}", False),
    ("width-none", "html{scrollbar-width:none}", False),
    # the root's overflow: a page that keeps its bars however short, one that hides them
    ("overflow-scroll-short", "html{overflow:scroll;scrollbar-color:#f00 #ff0}", False),
    ("overflow-hidden", "html{overflow:hidden;scrollbar-color:#f00 #ff0}", False),
]


def run_pane(tool, page, sizes, out_dir):
    command = [os.path.join(os.path.dirname(tool), "pane_render"), page]
    outs = []
    for w, h in sizes:
        outs.append(os.path.join(out_dir, f"pane-{w}x{h}.png"))
        command += [str(w), str(h), outs[-1]]
    lines = subprocess.run(command, check=True, capture_output=True, text=True,
                           env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout.split()
    facts = [dict(word.split("=", 1) for word in lines[i:i + 3]) for i in range(0, len(lines), 3)]
    return [(pixels.read_png_file(o), f) for o, f in zip(outs, facts)]


def bar_pixels(w, h, vbar, hbar):
    """The pixels of the bars and the corner in a w x h viewport."""
    return [(x, y) for y in range(h) for x in range(w)
            if (vbar and x >= w - vbar) or (hbar and y >= h - hbar)]


def compare(case, pane, facts, shot, browser, w, h, levels, failures):
    vbar = browser.vertical_bar()
    hbar = browser.evaluate("innerHeight - Math.round(visualViewport.height)")
    if int(facts["unpainted"]):
        failures.append(f"{case}: {facts['unpainted']} pixels of the pane left unpainted")
    shown = (int(facts["vbar"]), int(facts["hbar"]))
    if shown != (vbar, hbar):
        failures.append(f"{case}: bars {shown} in the pane, {(vbar, hbar)} in Chromium")
        return 0, 0
    points = bar_pixels(w, h, vbar, hbar)
    same = sum(pixels.level_apart(pane.pixel(x, y), shot.pixel(x, y)) <= levels
               for x, y in points)
    share = f" ({100 * same / len(points):.2f} %)" if points else ""
    print(f"{case}: {same} of {len(points)} bar pixels agree{share}, "
          f"{facts['unpainted']} unpainted")
    if same < MIN_SHARE * len(points):
        failures.append(f"{case}: only {100 * same / len(points):.2f} % of the bar pixels agree")
    return len(points), same


def main():
    args = program.arguments(("background",), "show the pane another root background")
    if not chromium.available():
        return 1
    failures = []
    caught = 0
    cases = 0
    grand_total = grand_same = 0
    with program.work_directory(args, "lumivane-bars-") as work, chromium.Browser() as browser:
        for name, style, see_through in PAGES:
            directory = os.path.join(work, name)
            os.makedirs(directory, exist_ok=True)
            page = os.path.join(directory, "page.html")
            with open(page, "w") as f:
                f.write(f"<!DOCTYPE html><style>body{{margin:0}}{style}</style><body>"
                        + ("x" if "short" in name else TALL))
            pane_page = page
            if args.spoil:
                if not see_through:
                    continue
                cases += 1
                pane_page = os.path.join(directory, "spoiled.html")
                with open(pane_page, "w") as f:
                    f.write(f"<!DOCTYPE html><style>body{{margin:0}}{style}"
                            f"html{{background:#FF00FF}}</style><body>{TALL}")
            before = len(failures)
            for (w, h), (pane, facts) in zip(SIZES, run_pane(args.tool, pane_page, SIZES,
                                                             directory)):
                shot = pixels.read_png(browser.capture(page, w, h))
                total, same = compare(f"{name} {w}x{h}", pane, facts, shot, browser, w, h,
                                      LEVELS, failures)
                grand_total += total
                grand_same += same
            caught += len(failures) > before
        if not args.spoil:
            # The program's own "Classic 3-D" page: every bar pixel equal at every size.
            directory = os.path.join(work, "classic")
            rendering = program.render(args.tool, directory, 0, "start", "start",
                                       classic=("start", "start"))
            for (w, h), (pane, facts) in zip(CLASSIC_SIZES, run_pane(
                    args.tool, rendering.page, CLASSIC_SIZES, directory)):
                shot = pixels.read_png(browser.capture(rendering.page, w, h))
                total, same = compare(f"classic 3-D {w}x{h}", pane, facts, shot, browser, w, h,
                                      0, failures)
                if same != total:
                    failures.append(f"classic 3-D {w}x{h}: {total - same} bar pixels differ")
                grand_total += total
                grand_same += same
    pixels.print_agreement(grand_same, grand_total)
    return pixels.verdict("bars of today's pages in Chromium and the pane", failures, args.spoil,
                          caught, cases)


if __name__ == "__main__":
    sys.exit(main())
