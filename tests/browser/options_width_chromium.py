#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The modern text's bar width and scope in Chromium, pixel for pixel against the pane.

For each width (auto, thin, none) and scope (html, *, a class no element of the preview page
has), the program itself (modern_render: the main window with "Modern CSS" checked and the modern
options set) writes its preview page and pictures its pane. Headless Chromium renders the same
page file at the same viewport. Where the standard rule applies to the root, both must draw bars
of the same thickness, and the two bars and the corner square must agree pixel for pixel; every
pixel that differs is listed by part. A case fails when a pixel of a part whose size does not
depend on the page (the four arrow buttons, the corner) differs, or when fewer than MIN_SHARE of
the bar pixels agree (the thumbs' lengths follow from the page's size as each engine lays the
page out). With width none neither draws a bar, while the page still scrolls in both.

A class that matches nothing leaves the bars to the browser: Chromium's must be pixel-equal to its
rendering of the page with the class's rules taken out, and the pane, whose page names today's
bar properties, must draw that same standard bar of Chromium's own, compared as any other case.

With --break, Chromium is given the page with its scrollbar-width spoiled (auto where the pane
was given thin, thin where it was given auto, auto where none): every width case must then be
caught, and the run passes only if it is, which shows that the comparison sees a wrong width.
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import chromium  # noqa: E402
import pixels  # noqa: E402
import program  # noqa: E402
from program import HEIGHT, WIDTH  # noqa: E402

MIN_SHARE = 0.95
NO_MATCH = "nomatch"
# type index, scrollbar (thumb), background (track)
COLOURS = [(0, "FF0000", "FFFF00"), (2, "336699", "FFFFFF"), (1, "start", "start")]
# (width, scope) as modern_render's options spell them
CASES = [("auto", "html"), ("thin", "html"), ("none", "html"),
         ("auto", "all"), ("thin", "all"), ("none", "all"),
         ("thin", "." + NO_MATCH)]


def spoil(text, width):
    """The page text with Chromium's bar width made wrong on purpose."""
    wrong = {"auto": "thin", "thin": "auto", "none": "auto"}[width]
    if width == "auto":
        spoiled, n = re.subn(rb"(  scrollbar-color: [^;]*;\r\n)", rb"\g<1>  scrollbar-width: thin;\r\n",
                             text)
    else:
        spoiled, n = re.subn(rb"scrollbar-width: " + width.encode(), b"scrollbar-width: " + wrong.encode(),
                             text)
    if n == 0:
        raise ValueError(f"nothing to spoil for width {width}")
    return spoiled


def without_class_rules(text, name):
    """The page text with every rule of the class taken out."""
    stripped, n = re.subn(rb"  \." + name.encode() + rb"[^{]*\{[^}]*\}\r\n", b"", text)
    if n == 0:
        raise ValueError(f"no rule for .{name} in the page")
    return stripped


def chromium_bars(browser, page):
    """The viewport, its vertical bar's thickness, and how far the page scrolls down and across
    (read after the screenshot, by scrolling as far as it goes)."""
    image = pixels.read_png(browser.capture(page, WIDTH, HEIGHT))
    bar = browser.vertical_bar()
    scrolls = browser.evaluate("scrollTo(100000, 100000), [scrollY, scrollX].join(',')")
    return image, bar, tuple(int(n) for n in scrolls.split(","))


def main():
    args = program.arguments(("width",),
                             "give Chromium a wrong scrollbar-width; the run must then fail")
    if not chromium.available():
        return 1
    failures = []
    caught, cases = set(), 0
    grand_total = grand_same = 0
    with program.work_directory(args, "lumivane-width-") as work, chromium.Browser() as browser:
        for type_index, thumb, track in COLOURS:
            for width, scope in CASES:
                if args.spoil and scope.startswith("."):
                    continue
                case = f"type{type_index}-{thumb}-{track}-{width}-{scope.replace('.', 'class-')}"
                rendering = program.render(args.tool, os.path.join(work, case), type_index,
                                           thumb, track, options={"width": width, "scope": scope})
                page, text = rendering.page, rendering.text()
                pane_bar = int(rendering.values["bar"])
                pane_range = (int(rendering.values["vrange"]), int(rendering.values["hrange"]))
                selector = {"html": b"  html{\r\n", "all": b"  *{\r\n"}.get(
                    scope, b"  " + scope.encode() + b"{\r\n")
                if selector + b"  scrollbar-color: " not in text:
                    failures.append(f"{case}: the page has no standard rule for {scope}")
                    continue
                cases += 1
                if args.spoil:
                    page = rendering.write_beside("spoiled.html", spoil(text, width))
                shot, bar, scrolls = chromium_bars(browser, page)
                pane = pixels.read_png_file(rendering.picture())
                print(f"{case}: Chromium bar {bar} px, pane bar {pane_bar} px")
                if scope.startswith("."):
                    # Chromium's own bar, as without the class's rules; the pane's the same.
                    plain = rendering.write_beside("without-class.html",
                                                   without_class_rules(text, scope[1:]))
                    reference, plain_bar, _ = chromium_bars(browser, plain)
                    total, differ = pixels.compare(reference, shot, max(bar, plain_bar, 1))
                    if bar != plain_bar or differ:
                        failures.append(f"{case}: Chromium's bar ({bar} px) is not the one it draws "
                                        f"without the class's rules ({plain_bar} px), "
                                        f"{len(differ)} pixels differ")
                if bar != pane_bar:
                    caught.add(case)
                    failures.append(f"{case}: Chromium's bar is {bar} px, the pane's {pane_bar} px")
                    continue
                if width == "none":
                    # Down and across, by as much as the page is larger than the viewport.
                    print(f"    scrolls down, across: Chromium {scrolls}, pane {pane_range}")
                    if min(scrolls) <= 0 or min(pane_range) <= 0:
                        failures.append(f"{case}: with no bar the page must still scroll both "
                                        f"ways (Chromium: {scrolls}, pane: {pane_range})")
                    continue
                total, same, fixed = pixels.bar_agreement(pane, shot, bar, "    ")
                grand_total += total
                grand_same += same
                low = same < MIN_SHARE * total
                if fixed or low:
                    caught.add(case)
                if low:
                    failures.append(f"{case}: only {100 * same / total:.2f} % agree")
                if fixed:
                    failures.append(f"{case}: {len(fixed)} pixels of the arrow buttons or the "
                                    "corner differ")
    pixels.print_agreement(grand_same, grand_total)
    return pixels.verdict("bar width and scope in Chromium and the pane", failures, args.spoil,
                          len(caught), cases)


if __name__ == "__main__":
    sys.exit(main())
