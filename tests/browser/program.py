# SPDX-License-Identifier: MIT
"""The program's side of the browser comparisons: modern_render (the main window driven as a
user would) writes the preview page into a directory and pictures its pane there; the
comparison scripts share its command line (--tool, --keep, --break) and their work directory.
"""

import argparse
import contextlib
import os
import shutil
import subprocess
import tempfile

# The pane's picture: the page and its bars fill this, and each browser is given the same
# viewport.
WIDTH, HEIGHT = 400, 120
TYPES = {0: "Basic", 1: "Flat", 2: "Shadow"}
PAGE = "~preview.html"


def arguments(faults=(), fault_help=None):
    """The command line of a comparison script: --tool (the modern_render program), --keep, and
    with `faults` a --break among them (as `spoil`; None without)."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True, help="the modern_render program")
    parser.add_argument("--keep", help="keep pages and pictures in this directory")
    if faults:
        parser.add_argument("--break", dest="spoil", choices=faults, help=fault_help)
    args = parser.parse_args()
    if not faults:
        args.spoil = None
    return args


@contextlib.contextmanager
def work_directory(args, prefix):
    """The directory --keep names, left in place; else a temporary one, removed after."""
    if args.keep:
        yield args.keep
        return
    work = tempfile.mkdtemp(prefix=prefix)
    try:
        yield work
    finally:
        shutil.rmtree(work, ignore_errors=True)


class Rendering:
    """What one modern_render run left: the page, the pane's pictures, the values it printed."""

    def __init__(self, directory, values):
        self.directory, self.values = directory, values
        self.page = os.path.join(directory, PAGE)

    def picture(self, name="pane.png"):
        return os.path.join(self.directory, name)

    def text(self):
        with open(self.page, "rb") as f:
            return f.read()

    def write_beside(self, name, text):
        """A variant of the page in the same directory; gives its path."""
        path = os.path.join(self.directory, name)
        with open(path, "wb") as f:
            f.write(text)
        return path


def render(tool, directory, type_index, thumb, track, classic=None, options=None):
    """Runs modern_render for a type and colours (RRGGBB or "start"); `classic` is (arrow,
    border) for "Classic 3-D", `options` the modern options by name (width, scope, radius, hover,
    pressed)."""
    os.makedirs(directory, exist_ok=True)
    command = [tool, directory, str(type_index), thumb, track]
    if classic:
        command += ["classic", *classic]
    command += [f"--{name}={value}" for name, value in (options or {}).items()]
    out = subprocess.run(command, check=True, capture_output=True, text=True,
                         env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout
    return Rendering(directory, dict(word.split("=", 1) for word in out.split()))
