#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The "Classic 3-D" style text in Firefox, which has no ::-webkit-scrollbar.

For each scrollbar type, the program (modern_render, "Modern CSS" and "Classic 3-D" checked)
writes its preview page; Firefox ESR shows it in a window of its own under an Xvfb server of this
script's own, in kiosk mode with a fresh profile whose scroll bars always show (headless
screenshots leave them out). The screen is read with ImageMagick's import. The window is
narrower than the page's 800-pixel table, so the page has a horizontal bar along the window's
bottom edge: it must show the standard fallback, the thumb in the scrollbar colour, the track in
the background colour, and none of the colours the WebKit rules would draw.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # importing the driver must leave no cache in the source tree
import chromium  # noqa: E402  (read_png)

SCREEN_W, SCREEN_H = 640, 400
STRIP = 10  # rows at the window's bottom edge, inside the page's horizontal bar
TIMEOUT_SECONDS = 90

# type index, scrollbar (thumb), background (track), arrow, border: every colour of the classic
# rules these give (bevel edges, arrows) differs from the thumb and the track.
CASES = [
    (0, "FF0000", "FFFF00", "start", "start"),
    (1, "336699", "FFFF80", "00FF00", "F02080"),
    (2, "000080", "C0C0C0", "FFFF00", "00FF00"),
]

USER_JS = """\
user_pref("widget.gtk.overlay-scrollbars.enabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.auto", false);
user_pref("browser.tabs.warnOnClose", false);
"""


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def start_xvfb(directory):
    """An Xvfb of this script's own; the server picks a free display number itself."""
    read_end, write_end = os.pipe()
    log = open(os.path.join(directory, "xvfb.log"), "wb")
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
         "-nolisten", "tcp"], pass_fds=(write_end,), stdout=log, stderr=log)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip().isdigit():
        server.kill()
        server.wait()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number.strip().decode()


def grab(display, out):
    subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8", "PNG24:" + out],
                   check=True, capture_output=True)
    return chromium.read_png(open(out, "rb").read())


def window_geometry(display, pid):
    """(x, y, width, height) of the browser's visible window, or None before it shows."""
    env = {**os.environ, "DISPLAY": display}
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                           capture_output=True, text=True).stdout.split()
    for window in found:
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=env,
                               capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
        if int(values.get("WIDTH", 0)) > 100 and int(values.get("HEIGHT", 0)) > 100:
            return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    return None


def launch(firefox, display, directory, page):
    """Firefox showing the page in kiosk mode, with a fresh profile in the directory."""
    profile = os.path.join(directory, "profile")
    os.makedirs(profile)
    with open(os.path.join(profile, "user.js"), "w") as f:
        f.write(USER_JS)
    env = {**os.environ, "DISPLAY": display, "HOME": directory, "MOZ_ENABLE_WAYLAND": "0"}
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("XAUTHORITY", None)
    return subprocess.Popen(
        [firefox, "--kiosk", "--no-remote", "--new-instance", "--profile", profile,
         "file://" + os.path.abspath(page)],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        env=env)


def stop(browser):
    browser.terminate()
    try:
        browser.wait(timeout=20)
    except subprocess.TimeoutExpired:
        browser.kill()
        browser.wait()


def bar_pixels(image, geometry):
    """The bottom rows of the window, short of the corner a vertical bar would leave."""
    x0, y0, width, height = geometry
    right = min(image.width, x0 + width) - 20
    bottom = min(image.height, y0 + height)
    return [image.pixel(x, y) for y in range(bottom - STRIP, bottom) for x in range(x0, right)]


def classic_colours(page_text):
    """Every colour the page's ::-webkit-scrollbar rules name."""
    text = page_text.decode("ascii")
    start = text.index("::-webkit-scrollbar{")
    found = set()
    for token in text[start:].replace("%23", "#").split("#")[1:]:
        if len(token) >= 6 and all(c in "0123456789ABCDEF" for c in token[:6]):
            found.add(rgb(token[:6]))
    return found


def faults_in(pixels, thumb, track, bevel):
    faults = []
    n_thumb = sum(p == thumb for p in pixels)
    n_track = sum(p == track for p in pixels)
    if n_track < len(pixels) * 0.2:
        faults.append(f"track {track} covers {n_track} of {len(pixels)} pixels at the right edge")
    if n_thumb < len(pixels) * 0.1:
        faults.append(f"thumb {thumb} covers {n_thumb} of {len(pixels)} pixels at the right edge")
    # The page's own white may border the bar.
    stray = {p for p in pixels if p in bevel - {thumb, track, (255, 255, 255)}}
    if stray:
        faults.append(f"colours of the WebKit rules drawn: {sorted(stray)}")
    return faults


def firefox_arguments():
    """--tool (the modern_render program) and --keep, and the Firefox to run as `firefox`. None,
    after printing why, when there is no Firefox."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True, help="the modern_render program")
    parser.add_argument("--keep", help="keep pages and pictures in this directory")
    args = parser.parse_args()
    args.firefox = shutil.which("firefox-esr") or shutil.which("firefox")
    if not args.firefox:
        print("FAIL: no firefox-esr found: install Debian's firefox-esr package")
        return None
    return args


def main():
    args = firefox_arguments()
    if args is None:
        return 1
    firefox = args.firefox
    work = args.keep or tempfile.mkdtemp(prefix="lumivane-firefox-")
    failures = []
    server = None
    try:
        server, display = start_xvfb(work)
        for type_index, *colours in CASES:
            case = f"type{type_index}-{'-'.join(colours)}"
            directory = os.path.join(work, case)
            os.makedirs(directory)
            subprocess.run([args.tool, directory, str(type_index), colours[0], colours[1],
                            "classic", colours[2], colours[3]], check=True, capture_output=True,
                           env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
            page = os.path.join(directory, "~preview.html")
            text = open(page, "rb").read()
            thumb, track = rgb(colours[0]), rgb(colours[1])
            bevel = classic_colours(text)
            browser = launch(firefox, display, directory, page)
            try:
                # Firefox shows its window when it is ready; wait for the track to appear.
                deadline = time.monotonic() + TIMEOUT_SECONDS
                faults = ["the page never showed"]
                shot = os.path.join(directory, "firefox.png")
                while time.monotonic() < deadline and browser.poll() is None:
                    time.sleep(2)
                    geometry = window_geometry(display, browser.pid)
                    if not geometry:
                        continue
                    pixels = bar_pixels(grab(display, shot), geometry)
                    faults = faults_in(pixels, thumb, track, bevel)
                    if not faults:
                        break
                print(f"{case}: thumb {thumb} track {track}: "
                      + ("standard fallback shown" if not faults else "; ".join(faults)))
                failures += [f"{case}: {fault}" for fault in faults]
            finally:
                stop(browser)
    finally:
        if server:
            server.terminate()
            server.wait()
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    return chromium.verdict("classic 3-D text in Firefox", failures)


if __name__ == "__main__":
    sys.exit(main())
