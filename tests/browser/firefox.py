# SPDX-License-Identifier: MIT
"""Firefox ESR as the reference for the standard rule: it shows a page in a window of its own on
a small X screen of the script's own, in kiosk mode with a fresh profile whose scroll bars always
show (headless screenshots leave them out), and the screen is read with ImageMagick's import.

The X server comes from tests/e2e/with-x, as for every test that needs a display: ctest starts
the scripts under it, and `prepare()` starts a script run by hand under it again.
"""

import os
import shutil
import subprocess
import sys
import time

import pixels

# Small enough that the preview page's 800-pixel table overflows the kiosk window, so the page
# has a horizontal bar along the window's bottom edge.
SCREEN = "640x400x24"
TIMEOUT_SECONDS = 90
WITH_X = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "with-x")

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


def prepare():
    """The Firefox to run, or None after printing why there is none. A script run by hand is
    started again under an X server of its own with the screen it needs; ctest starts it under
    one."""
    if os.environ.get("XSERVER_SCREEN") != SCREEN or not os.environ.get("DISPLAY"):
        os.execv(WITH_X, [WITH_X, "--screen", SCREEN, sys.executable, *sys.argv])
    firefox = shutil.which("firefox-esr") or shutil.which("firefox")
    if not firefox:
        print("FAIL: no firefox-esr found: install Debian's firefox-esr package")
    return firefox


def grab(out):
    """The whole screen, saved to `out` and read back."""
    subprocess.run(["import", "-window", "root", "-depth", "8", "PNG24:" + out], check=True,
                   capture_output=True)
    return pixels.read_png_file(out)


def window_geometry(pid):
    """(x, y, width, height) of the browser's visible window, or None before it shows."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True).stdout.split()
    for window in found:
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                               capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
        if int(values.get("WIDTH", 0)) > 100 and int(values.get("HEIGHT", 0)) > 100:
            return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    return None


def launch(firefox, directory, page):
    """Firefox showing the page in kiosk mode, with a fresh profile in the directory."""
    profile = os.path.join(directory, "profile")
    os.makedirs(profile)
    with open(os.path.join(profile, "user.js"), "w") as f:
        f.write(USER_JS)
    env = {**os.environ, "HOME": directory, "MOZ_ENABLE_WAYLAND": "0"}
    env.pop("WAYLAND_DISPLAY", None)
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


def watch(firefox, directory, page, look):
    """Shows the page and reads the screen every 2 s, calling look(image, window geometry) once
    the window shows, until it returns True or TIMEOUT_SECONDS pass. Firefox shows its window
    when it is ready, and paints the page some time after."""
    browser = launch(firefox, directory, page)
    try:
        deadline = time.monotonic() + TIMEOUT_SECONDS
        shot = os.path.join(directory, "firefox.png")
        while time.monotonic() < deadline and browser.poll() is None:
            time.sleep(2)
            geometry = window_geometry(browser.pid)
            if geometry and look(grab(shot), geometry):
                return
    finally:
        stop(browser)


def settled(firefox, directory, page, measure):
    """Shows the page and gives measure(image, window geometry) once it has given the same
    value twice in a row with a true first item (the thing looked for drawn, and drawn in
    full); None when that never happens."""
    found, last = None, None

    def look(image, geometry):
        nonlocal found, last
        measured = measure(image, geometry)
        if measured[0] and measured == last:
            found = measured
            return True
        last = measured
        return False

    watch(firefox, directory, page, look)
    return found
