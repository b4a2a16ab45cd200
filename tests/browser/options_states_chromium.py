#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The modern options that only the WebKit bar carries, in Chromium, pixel for pixel against the
pane: the thumb's radius, and its hover and pressed colours; and the standard bar's own states.

For each case the program itself (modern_render with --radius, --hover and --pressed) writes its
preview page and pictures its pane at rest, with the pointer over each bar's thumb and with each
thumb held down (in "Classic 3-D" also the up and left arrow buttons, hovered and held).
Headless Chromium renders the same page file at the same viewport and is put in the same states
through DevTools mouse events. Plain modern cases (the WebKit bar: no buttons, rounded thumb) and
"Classic 3-D" cases (the thumb and buttons in the state colours) are both compared, and plain
modern cases without those options, where Chromium draws the standard bar of scrollbar-color
(15 px, or 10 px thin), lightens or darkens the held thumb by its own contrast rule and leaves
the hovered thumb and the arrow buttons as they are. Every bar and corner pixel must agree; any
that differs is listed by part. The allowances: on a rounded WebKit thumb a pixel may be one
level off in a channel (Chromium's coverage is finer than the 8 bits the pane's table holds); on
the standard thumb's round ends, where Chromium blends the thumb into the track, two levels (the
pane's coverage was read at one colour pair). Those are listed too, and counted; the thumb's
body, the track, the buttons and the corner must be exact.

With --break, Chromium is given a page whose option was spoiled on purpose (another hover or
pressed colour, another radius): every case that has the option must then be caught, and the run
passes only if it is, which shows that the comparison sees such faults. The standard bar's held
colour comes from the browser, not the page, so --break held spoils the pane's side instead: its
held thumb is drawn in another colour (the red channel moved by 0x40), and every standard case
must be caught.
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # importing the helpers must leave no cache in the source tree
import chromium  # noqa: E402
import pixels  # noqa: E402
import program  # noqa: E402
from pixels import BAR, Combined, level_apart, rgb  # noqa: E402
from program import HEIGHT, TYPES, WIDTH  # noqa: E402

# type index, thumb (scrollbar), track (background), arrow, border, options
MODERN = [
    (0, "336699", "FFFF00", None, None, {"radius": "0", "hover": "112233"}),
    (1, "FF0000", "FFFFFF", None, None, {"radius": "4", "hover": "00FF00", "pressed": "0000FF"}),
    (2, "000000", "808080", None, None, {"radius": "8", "pressed": "FFFFFF"}),
    (0, "start", "start", None, None, {"radius": "3", "hover": "C0C0FF", "pressed": "404080"}),
    # The thin bar's WebKit rules: 10 px, where a radius of 8 shrinks to half the width.
    (1, "336699", "FFFFFF", None, None, {"width": "thin", "radius": "4", "hover": "FF0000"}),
    (2, "000000", "C0C0C0", None, None, {"width": "thin", "radius": "8", "pressed": "FFFF00"}),
]
CLASSIC = [
    (0, "start", "start", "start", "start", {"hover": "FF8000", "pressed": "0080FF"}),
    (1, "FF0000", "FFFF00", "FFFFFF", "0000FF", {"hover": "00FF00", "pressed": "000080"}),
    (2, "336699", "FFFFFF", "FFFF00", "F02080", {"hover": "99CCFF"}),
]
# The standard bar: greys, saturated, dark, light and equal thumb and track, full and thin.
STANDARD = [
    (0, "start", "start", None, None, {}),
    (1, "FF0000", "00FF00", None, None, {}),
    (2, "000000", "FFFFFF", None, None, {}),
    (0, "808080", "808080", None, None, {}),
    (1, "FFFFE0", "FFFFFF", None, None, {}),
    (2, "000080", "000000", None, None, {}),
    (0, "336699", "FFFFFF", None, None, {"width": "thin"}),
    (1, "EFEFEF", "EFEFEF", None, None, {"width": "thin"}),
    (2, "FF8000", "FFFF00", None, None, {"width": "thin"}),
]
SPOILS = ("hover", "pressed", "radius", "held")
WEBKIT_OPTIONS = ("radius", "hover", "pressed")


def standard(case):
    """Whether Chromium draws the case's bar as the standard one: plain modern, no option that
    only the WebKit bar carries."""
    return case[3] is None and not any(name in case[5] for name in WEBKIT_OPTIONS)


def spoil_held(pane, rest):
    """The pane's held picture with every pixel that holding changed moved in its red channel:
    a held thumb in a wrong colour."""
    rows = [[(r ^ 0x40, g, b) if (r, g, b) != rest.pixel(x, y) else (r, g, b)
             for x, (r, g, b) in enumerate(row)] for y, row in enumerate(pane.rows)]
    return pixels.Image(pane.width, pane.height, rows)


def spoil(text, how):
    """The page text with one option's output changed on purpose."""
    if how == "radius":
        spoiled, n = re.subn(rb"border-radius: (\d)px",
                             lambda m: b"border-radius: %dpx" % (int(m.group(1)) % 8 + 1), text)
    else:
        state = {"hover": rb":hover", "pressed": rb":active"}[how]
        # The thumb's state colour with its red channel moved by 0x40.
        pattern = rb"(::-webkit-scrollbar-thumb" + state + rb"[^{]*\{[^#}]*#)([0-9A-F]{2})"
        spoiled, n = re.subn(pattern, lambda m: m.group(1) + b"%02X" % (int(m.group(2), 16) ^ 0x40),
                             text)
    return spoiled if n else None


def on_thumb_end(difference, shot, vthumb, hthumb, track):
    """Whether a differing pixel lies where Chromium blends a thumb's rounded end into the
    track: it or a pixel next to it is neither the track nor the thumb's body (the thumb's colour
    at its centre in the same picture). The body away from its ends has no such pixel near."""
    part, x, y, _, _ = difference
    if "track or thumb" not in part:
        return False
    pure = (track, shot.pixel(*(vthumb if part.startswith("vertical") else hthumb)))
    return any(shot.pixel(x + dx, y + dy) not in pure
               for dx in (-1, 0, 1) for dy in (-1, 0, 1)
               if 0 <= x + dx < WIDTH and 0 <= y + dy < HEIGHT)


def bar_pixels(case):
    if case[5].get("width") == "thin":
        return 10
    # Chromium's standard bar is a pixel thinner than the one the WebKit rules set.
    return 15 if standard(case) else BAR


def hovered_and_held(browser, points, thickness):
    """Chromium's viewport with the pointer over the vertical bar's point, then the horizontal
    one's, and with the button held there; each as one picture of the two bars."""
    hovered = []
    for x, y in points:
        browser.mouse("mouseMoved", x, y)
        hovered.append(pixels.read_png(browser.viewport()))
    held = []
    for x, y in points:
        browser.mouse("mouseMoved", x, y)
        browser.mouse("mousePressed", x, y)
        held.append(pixels.read_png(browser.viewport()))
        browser.mouse("mouseReleased", x, y)
    browser.mouse("mouseMoved", 1, 1)
    return Combined(*hovered, thickness), Combined(*held, thickness)


def states_in_chromium(browser, page, vthumb, hthumb, thickness, buttons):
    """Chromium's viewport at rest, hovering each thumb and holding each thumb down, and with
    `buttons` the same for the up and left arrow buttons."""
    rest = pixels.read_png(browser.capture(page, WIDTH, HEIGHT))
    bar = browser.vertical_bar()
    shots = {"at rest": rest}
    shots["thumbs hovered"], shots["thumbs held"] = hovered_and_held(
        browser, (vthumb, hthumb), thickness)
    if buttons:
        shots["buttons hovered"], shots["buttons held"] = hovered_and_held(
            browser, ((WIDTH - thickness + 4, 4), (4, HEIGHT - thickness + 4)), thickness)
    return bar, shots


def render_case(tool, directory, case):
    type_index, thumb, track, arrow, border, options = case
    rendering = program.render(tool, directory, type_index, thumb, track,
                               classic=(arrow, border) if arrow else None, options=options)
    point = lambda text: tuple(int(v) for v in text.split(","))  # noqa: E731
    pictures = {state: rendering.picture(name) for state, name in
                (("at rest", "pane.png"), ("thumbs hovered", "hover.png"),
                 ("thumbs held", "held.png"), ("buttons hovered", "button-hover.png"),
                 ("buttons held", "button-held.png"))}
    return (rendering, pictures, point(rendering.values["vthumb"]),
            point(rendering.values["hthumb"]), rgb(rendering.values["track"]))


def case_name(case):
    type_index, thumb, track, arrow, _, options = case
    look = "classic" if arrow else "modern"
    opts = "-".join(f"{k}{v}" for k, v in options.items())
    return f"{look}-{TYPES[type_index]}-{thumb}-{track}-{opts}"


class Tally:
    """What the cases found: failures, how many cases ran and how many of them were caught
    (with --break), and pixel counts over all of them."""

    def __init__(self):
        self.failures = []
        self.cases = self.caught = 0
        self.total = self.same = self.rounding = 0


def run_case(args, browser, work, case, tally):
    name = case_name(case)
    rendering, pictures, vthumb, hthumb, track = render_case(
        args.tool, os.path.join(work, name), case)
    page = rendering.page
    text = rendering.text()
    hidden = b"  @supports (not selector(::-webkit-scrollbar)) or (-moz-appearance: none){\r\n" \
        in text
    if hidden == standard(case):
        tally.failures.append(f"{name}: scrollbar-color is " +
                              ("kept from Chromium" if hidden else "not kept from Chromium"))
        return
    if args.spoil == "held":
        if not standard(case):
            print(f"{name}: nothing to spoil for held")
            return
    elif args.spoil:
        spoiled = spoil(text, args.spoil)
        if spoiled is None:
            print(f"{name}: nothing to spoil for {args.spoil}")
            return
        page = rendering.write_beside("spoiled.html", spoiled)
    tally.cases += 1
    thickness = bar_pixels(case)
    bar, shots = states_in_chromium(browser, page, vthumb, hthumb, thickness,
                                    buttons=case[3] is not None or standard(case))
    if bar != thickness:
        tally.failures.append(f"{name}: Chromium's bar is {bar} px, not {thickness}")
        return
    seen = False
    rounded = case[5].get("radius", "0") != "0"
    rest = pixels.read_png_file(pictures["at rest"])
    for state, shot in shots.items():
        pane = pixels.read_png_file(pictures[state])
        if args.spoil == "held" and state == "thumbs held":
            pane = spoil_held(pane, rest)
        total, differ = pixels.compare(pane, shot, thickness)
        tally.total += total
        tally.same += total - len(differ)
        print(f"{name}, {state}: {total - len(differ)} of {total} bar pixels agree")
        for line in pixels.summary(differ):
            print(line)
        if standard(case):
            # The standard thumb's round ends are drawn from coverage read at one colour pair;
            # blended into other colours Chromium lands up to two levels away.
            off_by_one = [d for d in differ if level_apart(d[3], d[4]) <= 2
                          and on_thumb_end(d, shot, vthumb, hthumb, track)]
        else:
            off_by_one = [d for d in differ if rounded and level_apart(d[3], d[4]) <= 1]
        if off_by_one:
            print(f"    of them at most {2 if standard(case) else 1} level(s) apart on the thumb's "
                  f"rounded ends: {len(off_by_one)}")
            tally.rounding += len(off_by_one)
        if len(differ) > len(off_by_one):
            seen = True
            tally.failures.append(f"{name}, {state}: {len(differ) - len(off_by_one)} pixels "
                                  "differ")
    tally.caught += seen


def main():
    args = program.arguments(SPOILS, "spoil this option in Chromium's page; the run must then fail")
    if not chromium.available():
        return 1
    tally = Tally()
    with program.work_directory(args, "lumivane-options-") as work, chromium.Browser() as browser:
        for case in MODERN + CLASSIC + STANDARD:
            run_case(args, browser, work, case, tally)
    pixels.print_agreement(tally.same, tally.total, f", {tally.rounding} more a level or two "
                           "apart on rounded thumb ends")
    return pixels.verdict("options and states in Chromium and the pane", tally.failures,
                          args.spoil, tally.caught, tally.cases)


if __name__ == "__main__":
    sys.exit(main())
