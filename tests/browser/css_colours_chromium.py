#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads off Chromium the colours of the CSS colour values the pane's bars take.

Each value of the table (tests/browser/fixtures/css-colours.tsv, first column) is drawn by
Chromium as a swatch's background over white and over black; the two pixels read back are the
table's second and third columns, which the unit tests hold the pane's colour reader against
(the colour composited source-over on white and on black). Swatches draw in `color: #33aa77`,
so currentColor is that colour.

    css_colours_chromium.py [--table FILE] [--check]

Without --check the table's expected columns are written anew; with it, the script fails when
Chromium draws any value otherwise than the table says.
"""

import argparse
import html
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import chromium  # noqa: E402
import pixels  # noqa: E402

TABLE = pathlib.Path(__file__).resolve().parent / "fixtures" / "css-colours.tsv"
SWATCH = 8  # px, each swatch; its middle pixel is read
COLUMNS = 16


def page_for(values):
    cells = []
    for i, value in enumerate(values):
        x, y = (i % COLUMNS) * SWATCH * 2, (i // COLUMNS) * SWATCH
        style = html.escape(f"background-color: {value}", quote=True)
        cells.append(
            f'<div style="left:{x}px;top:{y}px;background:#fff"></div>'
            f'<div style="left:{x + SWATCH}px;top:{y}px;background:#000"></div>'
            f'<div style="left:{x}px;top:{y}px;width:{SWATCH * 2}px;{style}"></div>'
        )
    return (
        "<!DOCTYPE html><html><head><style>"
        "html,body{margin:0;background:#808080;overflow:hidden}"
        f"div{{position:absolute;width:{SWATCH}px;height:{SWATCH}px;color:#33aa77}}"
        "</style></head><body>" + "".join(cells) + "</body></html>"
    )


def read_table(path):
    rows = []
    for line in path.read_text().splitlines():
        if not line.strip() or line.startswith("# "):
            continue
        rows.append(line.split("\t"))
    return rows


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", type=pathlib.Path, default=TABLE)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv)
    if not chromium.available():
        return 1
    rows = read_table(args.table)
    values = [row[0] for row in rows]
    with tempfile.TemporaryDirectory() as tmp:
        page = pathlib.Path(tmp) / "colours.html"
        page.write_text(page_for(values))
        rows_needed = (len(values) + COLUMNS - 1) // COLUMNS
        with chromium.Browser() as browser:
            shot = pixels.read_png(
                browser.capture(page, COLUMNS * SWATCH * 2 + 40, rows_needed * SWATCH + 40)
            )
    measured = []
    for i, value in enumerate(values):
        x, y = (i % COLUMNS) * SWATCH * 2 + SWATCH // 2, (i // COLUMNS) * SWATCH + SWATCH // 2
        on_white = "#%02x%02x%02x" % shot.pixel(x, y)
        on_black = "#%02x%02x%02x" % shot.pixel(x + SWATCH, y)
        measured.append([value, on_white, on_black])
    if args.check:
        differ = [(m, r) for m, r in zip(measured, rows) if m[1:] != r[1:3]]
        for m, r in differ:
            print(f"differs: {m[0]}: Chromium {m[1]} {m[2]}, table {' '.join(r[1:3])}")
        print(("FAIL" if differ else "PASS") + f": {len(rows) - len(differ)} of {len(rows)} values")
        return 1 if differ else 0
    header = (
        "# CSS colour values and the pixels Chromium draws for them over white and over black,\n"
        "# written by tests/browser/css_colours_chromium.py; currentColor is #33aa77.\n"
    )
    args.table.write_text(header + "".join("\t".join(m) + "\n" for m in measured))
    print(f"wrote {len(measured)} values to {args.table}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
