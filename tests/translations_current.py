#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when a shipped translation is not complete and current.

translations_current.py LUPDATE SOURCE_DIR TS_FILE... -- LUPDATE_ARGUMENTS...

Runs lupdate over the sources into copies of the .ts files, in a directory of its own, and reports
every message that is then unfinished (new in the sources, or never translated), vanished or
obsolete (gone from the sources), whose placeholders or accelerator differ from the source text,
and any file that lupdate would write differently.
"""

import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

PLACEHOLDER = re.compile(r"%(\d+)")


def accelerators(text):
    """The number of accelerator marks: '&' before a character other than '&'."""
    return len(re.findall(r"&(?!&)\S", text.replace("&&", "")))


def problems(ts_path):
    found = []
    root = ET.parse(ts_path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            text = (translation.text or "") if translation is not None else ""
            kind = translation.get("type") if translation is not None else "missing"
            where = f"{name}: {source!r}"
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                found.append(f"{kind}: {where}")
                continue
            if not text:
                found.append(f"empty: {where}")
            if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
                found.append(f"placeholders differ: {where} -> {text!r}")
            if accelerators(source) != accelerators(text):
                found.append(f"accelerator differs: {where} -> {text!r}")
    return found


def main(argv):
    split = argv.index("--")
    lupdate, source_dir, *ts_files = argv[1:split]
    arguments = argv[split + 1 :]
    failed = False
    with tempfile.TemporaryDirectory() as work:
        copies = []
        for ts in ts_files:
            copy = Path(work) / Path(ts).name
            shutil.copyfile(ts, copy)
            copies.append(copy)
        run = subprocess.run(
            [lupdate, *arguments, "-ts", *map(str, copies)],
            cwd=source_dir,
            capture_output=True,
            text=True,
        )
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            print("FAIL: lupdate failed")
            return 1
        for original, copy in zip(ts_files, copies):
            found = problems(copy)
            for problem in found:
                print(f"{Path(original).name}: {problem}")
            if found:
                failed = True
            elif Path(original).read_bytes() != copy.read_bytes():
                print(f"{Path(original).name}: not as lupdate writes it")
                failed = True
    if failed:
        print("FAIL: translate the messages above, then `cmake --build build --target lumivane_lupdate`")
        return 1
    print(f"{len(ts_files)} translations complete and current")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
