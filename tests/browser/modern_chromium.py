#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The modern style text in a real browser and in the pane.

For each scrollbar type and several thumb/track pairs, the program itself (through the
modern_render tool: the main window with "Modern CSS" checked) writes its preview page and a
picture of its pane. Headless Chromium renders the same page file. Both pictures must show the
standard scroll-bar look in the chosen colours: a track over the whole vertical bar with its arrow
buttons and the corner, a thumb inset from the track's edges, arrow triangles in the thumb
colour. A page with only the ::-webkit-scrollbar lines must still colour Chromium's bar, and the
same rule written on body instead of html must not give the standard look.
"""

import os
import sys

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import chromium  # noqa: E402
import pixels  # noqa: E402
import program  # noqa: E402
from pixels import rgb  # noqa: E402
from program import HEIGHT, TYPES, WIDTH  # noqa: E402


def render_in_chromium(browser, page):
    """The page file in a WIDTH x HEIGHT viewport, and its vertical bar's thickness."""
    image = pixels.read_png(browser.capture(page, WIDTH, HEIGHT))
    return image, browser.vertical_bar()


# ---- The checks, by role ----

def standard_look_faults(image, bar, thumb, track):
    """What keeps the vertical bar from showing the standard look in thumb and track."""
    faults = []
    left, bottom = image.width - bar, image.height - bar  # a horizontal bar runs below
    if bar < 10:
        return [f"no vertical bar ({bar} px)"]
    column = [image.pixel(x, y) for y in range(bottom) for x in range(left, image.width)]
    n_track = sum(p == track for p in column)
    n_thumb = sum(p == thumb for p in column)
    if n_track < len(column) * 0.3:
        faults.append(f"track {track} covers {n_track} of {len(column)} bar pixels")
    if n_thumb < len(column) * 0.1:
        faults.append(f"thumb {thumb} covers {n_thumb} of {len(column)} bar pixels")
    other = len(column) - n_track - n_thumb
    if other > len(column) * 0.15:
        faults.append(f"{other} bar pixels are neither thumb nor track")
    # The thumb is inset: the bar's two outer columns on either side never take its colour.
    edges = [image.pixel(x, y) for y in range(bottom)
             for x in (left, left + 1, image.width - 2, image.width - 1)]
    if any(p == thumb for p in edges):
        faults.append("the thumb reaches the bar's side edges")
    # Arrow buttons: track-coloured squares with a small thumb-coloured triangle, pointing away
    # from the track (widest row nearest the track).
    for name, top, pointing_up in (("up", 0, True), ("down", bottom - bar, False)):
        rows = [sum(image.pixel(x, y) == thumb for x in range(left, image.width))
                for y in range(top, top + bar)]
        glyph = [r for r in rows if r]
        corners = [image.pixel(x, y) for x in (left, image.width - 1)
                   for y in (top, top + bar - 1)]
        if not 3 <= len(glyph) <= bar // 2 + 1:
            faults.append(f"{name} arrow: glyph {len(glyph)} rows high, rows {rows}")
        elif (glyph == sorted(glyph)) != pointing_up or max(glyph) > bar - 4:
            faults.append(f"{name} arrow is not a triangle pointing {name}: rows {rows}")
        if any(p != track for p in corners):
            faults.append(f"{name} arrow button's corners {corners} are not the track")
    corner = {image.pixel(x, y) for x in range(left, image.width)
              for y in range(bottom, image.height)}
    if corner != {track}:
        faults.append(f"corner square is {sorted(corner)}, not the track")
    return faults


def webkit_look_faults(image, bar, thumb, track):
    """The ::-webkit-scrollbar fallback: a bar in the two colours, whatever its shape."""
    left, bottom = image.width - bar, image.height - bar
    column = [image.pixel(x, y) for y in range(bottom) for x in range(left, image.width)]
    faults = []
    if bar != 16:
        faults.append(f"the fallback bar is {bar} px wide, its rule says 16")
    # No arrow buttons here: the thumb starts at the top and takes a larger share.
    if sum(p == track for p in column) < len(column) * 0.15:
        faults.append("the fallback bar's track is not in the track colour")
    if sum(p == thumb for p in column) < len(column) * 0.15:
        faults.append("the fallback bar's thumb is not in the thumb colour")
    return faults


# ---- The cases ----

PAIRS = [("start", "start"), ("FF0000", "FFFF00"), ("336699", "FFFFFF"), ("000000", "808080")]


def main():
    args = program.arguments()
    if not chromium.available():
        return 1
    failures = []
    with program.work_directory(args, "lumivane-modern-") as work, chromium.Browser() as browser:
        for type_index, type_name in TYPES.items():
            for thumb_in, track_in in PAIRS:
                case = f"{type_name}-{thumb_in}-{track_in}"
                rendering = program.render(args.tool, os.path.join(work, case), type_index,
                                           thumb_in, track_in)
                thumb, track = rgb(rendering.values["thumb"]), rgb(rendering.values["track"])
                pane_bar = int(rendering.values["bar"])
                text = rendering.text()
                if b"  html{\r\n  scrollbar-color: " not in text:
                    failures.append(f"{case}: the page has no scrollbar-color rule on html")
                shot, bar = render_in_chromium(browser, rendering.page)
                pane = pixels.read_png_file(rendering.picture())
                for where, image, thickness in (("Chromium", shot, bar), ("pane", pane, pane_bar)):
                    for fault in standard_look_faults(image, thickness, thumb, track):
                        failures.append(f"{case}, {where}: {fault}")
                print(f"{case}: thumb {thumb} track {track}, Chromium bar {bar} px, "
                      f"pane bar {pane_bar} px")

                # The WebKit lines alone still colour Chromium's bar.
                lines = text.split(b"\r\n")
                start = lines.index(b"  html{")
                fallback = rendering.write_beside("webkit-only.html",
                                                  b"\r\n".join(lines[:start] + lines[start + 3:]))
                shot, bar = render_in_chromium(browser, fallback)
                for fault in webkit_look_faults(shot, bar, thumb, track):
                    failures.append(f"{case}, WebKit lines alone: {fault}")

                # The same rule on body: Chromium ignores it for the page's bar, so the
                # standard look must be missing (this is what the check above would catch).
                on_body = rendering.write_beside("on-body.html", text.replace(
                    b"  html{\r\n  scrollbar-color", b"  body{\r\n  scrollbar-color"))
                shot, bar = render_in_chromium(browser, on_body)
                if not standard_look_faults(shot, bar, thumb, track):
                    failures.append(f"{case}: the rule on body still gave the standard look")
    return pixels.verdict("modern CSS in Chromium and the pane", failures)


if __name__ == "__main__":
    sys.exit(main())
