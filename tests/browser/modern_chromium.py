#!/usr/bin/env python3
"""The modern style text in a real browser and in the pane.

For each scrollbar type and several thumb/track pairs, the program itself (through the
modern_render tool: the main window with "Modern CSS" checked) writes its preview page and a
picture of its pane. Headless Chromium renders the same page file. Both pictures must show the
standard scroll-bar look in the chosen colours: a track over the whole vertical bar with its arrow
buttons and the corner, a thumb inset from the track's edges, arrow triangles in the thumb
colour. A page with only the ::-webkit-scrollbar lines must still colour Chromium's bar, and the
same rule written on body instead of html must not give the standard look.
"""

import argparse
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

WIDTH, HEIGHT = 400, 120
CHROMIUM_FLAGS = ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                  "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync"]


# ---- PNG reading (8-bit greyscale, RGB or RGBA, not interlaced: what Chromium and Qt write) ----

class Image:
    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def pixel(self, x, y):
        return self.rows[y][x]


def read_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 6: 4, 4: 2}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour}")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        previous = line
        if channels >= 3:
            rows.append([(line[i], line[i + 1], line[i + 2]) for i in range(0, stride, channels)])
        else:
            rows.append([(line[i],) * 3 for i in range(0, stride, channels)])
    return Image(width, height, rows)


# ---- Chromium through its DevTools pipe: a 400 x 120 viewport, nothing else ----

class Chromium:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="lumivane-chromium-")
        to_browser_r, to_browser_w = os.pipe()
        from_browser_r, from_browser_w = os.pipe()

        def wire():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.proc = subprocess.Popen(
            ["chromium", *CHROMIUM_FLAGS, "--user-data-dir=" + self.profile,
             "--remote-debugging-pipe", "about:blank"],
            pass_fds=(3, 4, to_browser_r, from_browser_w), preexec_fn=wire,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.out = os.fdopen(to_browser_w, "wb", buffering=0)
        self.inp = os.fdopen(from_browser_r, "rb", buffering=0)
        self.pending, self.last_id = b"", 0

    def _message(self):
        while b"\0" not in self.pending:
            chunk = self.inp.read(1 << 16)
            if not chunk:
                raise RuntimeError("Chromium closed its DevTools pipe")
            self.pending += chunk
        message, self.pending = self.pending.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=None, **params):
        self.last_id += 1
        message = {"id": self.last_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.out.write(json.dumps(message).encode() + b"\0")
        while True:
            reply = self._message()
            if reply.get("id") == self.last_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply["result"]

    def wait_for(self, event, session):
        while True:
            message = self._message()
            if message.get("method") == event and message.get("sessionId") == session:
                return message

    def screenshot(self, path):
        """The page file at path in a WIDTH x HEIGHT viewport, and its bar thickness."""
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.call("Page.enable", session)
        self.call("Emulation.setDeviceMetricsOverride", session, width=WIDTH, height=HEIGHT,
                  deviceScaleFactor=1, mobile=False)
        self.call("Page.navigate", session, url="file://" + os.path.abspath(path))
        self.wait_for("Page.loadEventFired", session)
        bar = self.call("Runtime.evaluate", session, returnByValue=True,
                        expression="innerWidth - document.documentElement.clientWidth")
        png = self.call("Page.captureScreenshot", session, format="png")["data"]
        self.call("Target.closeTarget", targetId=target)
        return read_png(base64.b64decode(png)), bar["result"]["value"]

    def close(self):
        try:
            self.call("Browser.close")
        except (RuntimeError, OSError):
            pass
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


# ---- The checks, by role ----

def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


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
TYPES = {0: "Basic", 1: "Flat", 2: "Shadow"}


def render_with_program(tool, directory, type_index, thumb, track):
    os.makedirs(directory, exist_ok=True)
    out = subprocess.run([tool, directory, str(type_index), thumb, track], check=True,
                         capture_output=True, text=True,
                         env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return (os.path.join(directory, "~preview.html"), os.path.join(directory, "pane.png"),
            rgb(values["thumb"]), rgb(values["track"]), int(values["bar"]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True, help="the modern_render program")
    parser.add_argument("--keep", help="keep pages and pictures in this directory")
    args = parser.parse_args()
    if not shutil.which("chromium"):
        print("FAIL: no chromium to render the pages (Debian package chromium)")
        return 1
    work = args.keep or tempfile.mkdtemp(prefix="lumivane-modern-")
    failures = []
    browser = Chromium()
    try:
        for type_index, type_name in TYPES.items():
            for thumb_in, track_in in PAIRS:
                case = f"{type_name}-{thumb_in}-{track_in}"
                page, pane_png, thumb, track, pane_bar = render_with_program(
                    args.tool, os.path.join(work, case), type_index, thumb_in, track_in)
                text = open(page, "rb").read()
                if b"  html{\r\n  scrollbar-color: " not in text:
                    failures.append(f"{case}: the page has no scrollbar-color rule on html")
                shot, bar = browser.screenshot(page)
                for where, image, thickness in (("Chromium", shot, bar),
                                                ("pane", read_png(open(pane_png, "rb").read()),
                                                 pane_bar)):
                    for fault in standard_look_faults(image, thickness, thumb, track):
                        failures.append(f"{case}, {where}: {fault}")
                print(f"{case}: thumb {thumb} track {track}, Chromium bar {bar} px, "
                      f"pane bar {pane_bar} px")

                # The WebKit lines alone still colour Chromium's bar.
                lines = text.split(b"\r\n")
                start = lines.index(b"  html{")
                fallback = os.path.join(work, case, "webkit-only.html")
                with open(fallback, "wb") as f:
                    f.write(b"\r\n".join(lines[:start] + lines[start + 3:]))
                shot, bar = browser.screenshot(fallback)
                for fault in webkit_look_faults(shot, bar, thumb, track):
                    failures.append(f"{case}, WebKit lines alone: {fault}")

                # The same rule on body: Chromium ignores it for the page's bar, so the
                # standard look must be missing (this is what the check above would catch).
                on_body = os.path.join(work, case, "on-body.html")
                with open(on_body, "wb") as f:
                    f.write(text.replace(b"  html{\r\n  scrollbar-color", b"  body{\r\n  scrollbar-color"))
                shot, bar = browser.screenshot(on_body)
                if not standard_look_faults(shot, bar, thumb, track):
                    failures.append(f"{case}: the rule on body still gave the standard look")
    finally:
        browser.close()
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    print("modern CSS in Chromium and the pane:", "failed" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
