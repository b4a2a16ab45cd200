#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Headless Chromium as the reference browser for the tests.

Debian's chromium is driven over its DevTools pipe (no network port), with a fontconfig file of
its own that adds Wine's fonts, so that it draws the same Tahoma as the pane. Every run starts
with a fresh profile in a temporary directory and leaves nothing behind.

Command line:
    chromium.py boxes PAGE WIDTH HEIGHT
        prints, as JSON, every element of PAGE laid out in a WIDTH x HEIGHT viewport without
        scroll bars, in document order: tag, id, classes, display, border box in page
        coordinates (CSS px) and computed font size in px.
    chromium.py screenshot PAGE WIDTH HEIGHT OUT.png
        saves the WIDTH x HEIGHT viewport, scroll bars included, as a PNG.
    chromium.py boxes-many PAGES.json
        the boxes of several pages in one browser run: PAGES.json is a list of
        {"page": PATH, "width": W, "height": H, "scrollbars": BOOL (optional)}; prints a list
        of results in the same order, each with the client area ("client": [W, H]), which the
        bars, when shown, leave of the viewport.
    chromium.py scroll-many PAGES.json
        each page shown with its scroll bars: PAGES.json is a list of
        {"page": PATH, "width": W, "height": H, "out": PNG}; saves the viewport's screenshot to
        PNG and prints, for each page in order, the scrolling element's client size (the
        viewport without the bars that show) and scroll size, in CSS px.

From Python: `boxes(page, width, height)` and `screenshot(page, width, height, out)`, or a
`Browser` for several pages in one run; `Browser.capture` gives a screenshot's PNG bytes
(pixels.read_png turns them into pixels) and `Browser.mouse` puts the page in a hovered or
pressed state.
"""

import base64
import fcntl
import json
import os
import pathlib
import select
import shutil
import subprocess
import sys
import tempfile
import time

WINE_FONTS = "/usr/share/wine/fonts"
TIMEOUT_SECONDS = 60

FLAGS = [
    "--headless=new",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--disable-default-apps",
    "--mute-audio",
    "--no-default-browser-check",
    "--remote-debugging-pipe",
]

# Runs in the page once it has loaded; lists the elements in document order.
BOXES_SCRIPT = r"""
(() => {
    const out = [];
    for (const el of document.getElementsByTagName('*')) {
        const style = getComputedStyle(el);
        const r = el.getBoundingClientRect();
        out.push({
            tag: el.localName,
            id: el.id || '',
            classes: typeof el.className === 'string' ? el.className : '',
            display: style.display,
            box: [r.left + scrollX, r.top + scrollY, r.width, r.height],
            fontPixelSize: parseFloat(style.fontSize),
        });
    }
    const root = document.scrollingElement || document.documentElement;
    return JSON.stringify({ quirks: document.compatMode === 'BackCompat', elements: out,
                            client: [root.clientWidth, root.clientHeight] });
})()
"""

# The viewport's scrolling: what the bars leave of the viewport and how far the page reaches.
SCROLL_SCRIPT = r"""
(() => {
    const el = document.scrollingElement || document.documentElement;
    return JSON.stringify({
        clientWidth: el.clientWidth, clientHeight: el.clientHeight,
        scrollWidth: el.scrollWidth, scrollHeight: el.scrollHeight,
    });
})()
"""


class ChromiumError(RuntimeError):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise ChromiumError("no chromium found: install Debian's chromium package")


def available():
    """Whether there is a Chromium to compare with; prints why not when there is none."""
    try:
        find_chromium()
    except ChromiumError as error:
        print(f"FAIL: {error}")
        return False
    return True


def write_fontconfig(directory):
    """A fontconfig file: the system's configuration plus Wine's fonts."""
    conf = pathlib.Path(directory) / "fonts.conf"
    conf.write_text(
        '<?xml version="1.0"?>\n'
        '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
        "<fontconfig>\n"
        '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>\n'
        f"  <dir>{WINE_FONTS}</dir>\n"
        f"  <cachedir>{pathlib.Path(directory) / 'fontcache'}</cachedir>\n"
        "</fontconfig>\n"
    )
    return conf


class Browser:
    """One headless Chromium, spoken to over the DevTools pipe (fd 3 in, fd 4 out)."""

    def __init__(self, dark=False):
        # dark: pages are shown to a reader who prefers the dark colour scheme.
        self._dark = dark
        self._dir = tempfile.TemporaryDirectory(prefix="lumivane-chromium-")
        fontconfig = write_fontconfig(self._dir.name)
        # The browser's ends of the two pipes, moved clear of 3 and 4 so that putting them
        # there cannot overwrite one with the other; close-on-exec, so only 3 and 4 remain.
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        child_in = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD_CLOEXEC, 10)
        child_out = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD_CLOEXEC, 10)
        os.close(to_browser_r)
        os.close(from_browser_w)
        env = dict(os.environ)
        env["FONTCONFIG_FILE"] = str(fontconfig)
        env["HOME"] = self._dir.name  # nothing lands in the user's home

        def child_fds():
            os.dup2(child_in, 3)
            os.dup2(child_out, 4)

        try:
            self._process = subprocess.Popen(
                [
                    find_chromium(),
                    *FLAGS,
                    f"--user-data-dir={self._dir.name}/profile",
                    "about:blank",
                ],
                stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
                env=env,
                close_fds=False,  # Python's own descriptors are not inherited anyway
                preexec_fn=child_fds,
            )
        finally:
            os.close(child_in)
            os.close(child_out)
        self._buffer = b""
        self._next_id = 0
        self._events = []
        self._session = None

    def close(self):
        try:
            if self._process.poll() is None:
                try:
                    self._send("Browser.close", session=False)
                except ChromiumError:
                    pass
                try:
                    self._process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self._process.kill()
                    self._process.wait()
        finally:
            for fd in (self._to_browser, self._from_browser):
                try:
                    os.close(fd)
                except OSError:
                    pass
            self._dir.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # The DevTools protocol: one JSON message per NUL-terminated chunk.
    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise ChromiumError("chromium did not answer in time")
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise ChromiumError("chromium closed its pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def _send(self, method, params=None, session=True):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self._session:
            message["sessionId"] = self._session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        return self._next_id

    def call(self, method, params=None, session=True):
        sent = self._send(method, params, session)
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while True:
            message = self._read_message(deadline)
            if message.get("id") == sent:
                if "error" in message:
                    raise ChromiumError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            if "method" in message:
                self._events.append(message)

    def wait_event(self, method):
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while True:
            for i, event in enumerate(self._events):
                if event["method"] == method and event.get("sessionId") == self._session:
                    del self._events[i]
                    return event.get("params", {})
            message = self._read_message(deadline)
            if "method" in message:
                self._events.append(message)

    def open(self, page, width, height, scrollbars=True):
        """Shows a local page in a fresh tab with a width x height viewport."""
        if self._session:
            self.call("Target.closeTarget", {"targetId": self._target}, session=False)
            self._session = None
        self._target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)[
            "targetId"
        ]
        self._session = self.call(
            "Target.attachToTarget", {"targetId": self._target, "flatten": True}, session=False
        )["sessionId"]
        self.call("Page.enable")
        self.call(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False},
        )
        if not scrollbars:
            self.call("Emulation.setScrollbarsHidden", {"hidden": True})
        if self._dark:
            self.call("Emulation.setEmulatedMedia",
                      {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        self._events.clear()
        url = pathlib.Path(page).resolve().as_uri()
        result = self.call("Page.navigate", {"url": url})
        if result.get("errorText"):
            raise ChromiumError(f"{page}: {result['errorText']}")
        self.wait_event("Page.loadEventFired")

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise ChromiumError(f"script failed: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def boxes(self, page, width, height, scrollbars=False):
        self.open(page, width, height, scrollbars=scrollbars)
        return json.loads(self.evaluate(BOXES_SCRIPT))

    def capture(self, page, width, height):
        """The width x height viewport, scroll bars included, as PNG bytes; the page stays open."""
        self.open(page, width, height, scrollbars=True)
        return self.viewport()

    def viewport(self):
        """The open page's viewport as it is now, as PNG bytes."""
        return base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])

    def mouse(self, kind, x, y):
        """A mouse event at (x, y) in the viewport: mouseMoved, or mousePressed or mouseReleased
        of the left button."""
        event = {"type": kind, "x": x, "y": y}
        if kind != "mouseMoved":
            event.update({"button": "left", "clickCount": 1})
        self.call("Input.dispatchMouseEvent", event)

    def vertical_bar(self):
        """The open page's vertical bar's thickness in CSS px (0 without one)."""
        return self.evaluate("innerWidth - document.documentElement.clientWidth")

    def screenshot(self, page, width, height, out):
        pathlib.Path(out).write_bytes(self.capture(page, width, height))

    def scroll(self, page, width, height, out):
        """Saves the viewport with its bars to `out`; returns the scrolling element's sizes."""
        self.screenshot(page, width, height, out)
        return json.loads(self.evaluate(SCROLL_SCRIPT))


def boxes(page, width, height):
    with Browser() as browser:
        return browser.boxes(page, width, height)


def screenshot(page, width, height, out):
    with Browser() as browser:
        browser.screenshot(page, width, height, out)


def boxes_many(pages):
    with Browser() as browser:
        return [
            browser.boxes(
                item["page"], int(item["width"]), int(item["height"]), bool(item.get("scrollbars"))
            )
            for item in pages
        ]


def scroll_many(pages):
    with Browser() as browser:
        return [
            browser.scroll(item["page"], int(item["width"]), int(item["height"]), item["out"])
            for item in pages
        ]


def _write_boxes(result, out):
    # One element a line: easy to read and to diff.
    lines = [json.dumps(element) for element in result["elements"]]
    out.write(
        '{"quirks": %s, "client": %s, "elements": [\n%s\n]}'
        % (json.dumps(result["quirks"]), json.dumps(result["client"]), ",\n".join(lines))
    )


def main(argv):
    usage = (
        "usage: chromium.py boxes PAGE WIDTH HEIGHT\n"
        "       chromium.py screenshot PAGE WIDTH HEIGHT OUT.png\n"
        "       chromium.py boxes-many PAGES.json\n"
        "       chromium.py scroll-many PAGES.json"
    )
    try:
        if len(argv) == 5 and argv[1] == "boxes":
            _write_boxes(boxes(argv[2], int(argv[3]), int(argv[4])), sys.stdout)
            sys.stdout.write("\n")
            return 0
        if len(argv) == 3 and argv[1] == "boxes-many":
            results = boxes_many(json.loads(pathlib.Path(argv[2]).read_text()))
            sys.stdout.write("[\n")
            for i, result in enumerate(results):
                if i:
                    sys.stdout.write(",\n")
                _write_boxes(result, sys.stdout)
            sys.stdout.write("\n]\n")
            return 0
        if len(argv) == 3 and argv[1] == "scroll-many":
            results = scroll_many(json.loads(pathlib.Path(argv[2]).read_text()))
            sys.stdout.write(json.dumps(results) + "\n")
            return 0
        if len(argv) == 6 and argv[1] == "screenshot":
            screenshot(argv[2], int(argv[3]), int(argv[4]), argv[5])
            return 0
    except (ChromiumError, OSError, ValueError) as error:
        print(f"chromium.py: {error}", file=sys.stderr)
        return 1
    print(usage, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
