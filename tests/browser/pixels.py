# SPDX-License-Identifier: MIT
"""Pixels for the browser comparisons: PNG files read into rows of (r, g, b), colours from their
hex text, two pictures of the scroll bars compared pixel for pixel by part, and the lines that
end a comparison run (how many bar pixels agree, the verdict and its exit code).
"""

import struct
import zlib

BAR = 16  # the classic bar's thickness, and that of the WebKit rules at width auto


def rgb(text):
    """(r, g, b) from RRGGBB."""
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def level_apart(a, b):
    """The largest difference between two colours in one channel."""
    return max(abs(x - y) for x, y in zip(a, b))


class Image:
    """Decoded pixels: rows of (r, g, b) tuples, alpha dropped."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def pixel(self, x, y):
        return self.rows[y][x]


def read_png(data):
    """8-bit greyscale, RGB or RGBA, not interlaced: what Chromium, ImageMagick and Qt write."""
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


def read_png_file(path):
    with open(path, "rb") as f:
        return read_png(f.read())


def parts(along, bar=BAR):
    """Names of the bar's parts by position along a bar whose length is `along`."""
    def name(i):
        if i < bar:
            return "first button"
        if i >= along - bar:
            return "last button"
        return "track or thumb"
    return name


def compare(pane, shot, bar=BAR):
    """(pixels compared, list of (part, x, y, pane pixel, browser pixel) that differ), over the
    two bars, `bar` pixels thick, along the right and bottom edges of the pane's picture."""
    width, height = pane.width, pane.height
    differ, total = [], 0
    vertical, horizontal = parts(height - bar, bar), parts(width - bar, bar)
    for y in range(height):
        for x in range(width):
            in_vertical = x >= width - bar
            in_horizontal = y >= height - bar
            if not (in_vertical or in_horizontal):
                continue
            total += 1
            a, b = pane.pixel(x, y), shot.pixel(x, y)
            if a == b:
                continue
            if in_vertical and in_horizontal:
                part = "corner"
            elif in_vertical:
                part = "vertical " + vertical(y)
            else:
                part = "horizontal " + horizontal(x)
            differ.append((part, x, y, a, b))
    return total, differ


def fixed_parts(differ):
    """The differences in the parts whose size does not depend on the page: the arrow buttons
    and the corner."""
    return [d for d in differ if "button" in d[0] or d[0] == "corner"]


def summary(differ, browser="Chromium"):
    """Lines listing the differing pixels by part, the first few of each with both colours."""
    by_part = {}
    for part, x, y, a, b in differ:
        by_part.setdefault(part, []).append((x, y, a, b))
    lines = []
    for part, pixels in sorted(by_part.items()):
        shown = ", ".join(f"({x},{y}) pane {a} {browser} {b}" for x, y, a, b in pixels[:4])
        more = f" and {len(pixels) - 4} more" if len(pixels) > 4 else ""
        lines.append(f"    {part}: {len(pixels)} px: {shown}{more}")
    return lines


def bar_agreement(pane, shot, bar, heading):
    """Compares the two pictures' bars, prints how many pixels agree after `heading` and lists
    those that differ; gives (pixels compared, pixels that agree, differences in the fixed
    parts)."""
    total, differ = compare(pane, shot, bar)
    same = total - len(differ)
    print(f"{heading}{same} of {total} bar pixels agree ({100 * same / total:.2f} %)")
    for line in summary(differ):
        print(line)
    return total, same, fixed_parts(differ)


class Combined:
    """The vertical bar (`bar` pixels thick) of one picture with the horizontal bar and the rest
    of another: a browser shows one bar's state at a time, the pane's picture holds both."""

    def __init__(self, vertical, horizontal, bar=BAR):
        self.vertical, self.horizontal, self.bar = vertical, horizontal, bar
        self.width, self.height = vertical.width, vertical.height

    def pixel(self, x, y):
        inside = x >= self.width - self.bar and y < self.height - self.bar
        source = self.vertical if inside else self.horizontal
        return source.pixel(x, y)


def print_agreement(same, total, more=""):
    """The line that sums up how many of all the cases' bar pixels agree."""
    if total:
        print(f"all cases: {same} of {total} bar pixels agree ({100 * same / total:.3f} %){more}")


def verdict(what, failures, spoiled=None, caught=0, cases=0):
    """Prints each failure, then the run's last line, and gives its exit code. A run given a
    spoiled page (--break) passes only when every case it spoiled was caught."""
    for failure in failures:
        print("FAIL:", failure)
    if spoiled:
        print(f"spoiled {spoiled}: {caught} of {cases} cases caught")
        return 0 if cases and caught == cases else 1
    print(f"{what}:", "failed" if failures else "passed")
    return 1 if failures else 0
