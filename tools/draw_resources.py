#!/usr/bin/env python3
"""Draws the program's icon and the About box's hand pointer.

    python3 tools/draw_resources.py     # rewrites resources/TolvaneIP.ico and resources/hand.cur

Both are drawn here from plain geometry and a pixel map, so the repository
holds their source; the outputs are committed beside the resource script.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources")


# --- The icon: a blue globe with a red location pin -------------------------

def over(dst, src):
    """Composites straight-alpha RGBA src over dst."""
    sr, sg, sb, sa = src
    dr, dg, db, da = dst
    a = sa + da * (1 - sa)
    if a == 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = lambda s, d: (s * sa + d * da * (1 - sa)) / a
    return (mix(sr, dr), mix(sg, dg), mix(sb, db), a)


def hexcolor(text, alpha=1.0):
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


def icon_sample(x, y, size):
    """Colour of the icon at (x, y) in [0, 1]^2."""
    px = 1.0 / size  # one pixel, for line widths that stay visible when small
    c = (0.0, 0.0, 0.0, 0.0)
    cx, cy, r = 0.45, 0.45, 0.40
    dx, dy = x - cx, y - cy
    d = math.hypot(dx, dy)
    if d <= r:
        # Lit from the top left.
        t = min(1.0, math.hypot(x - 0.32, y - 0.30) / (r * 1.6))
        light, dark = hexcolor("4aa3f0"), hexcolor("0b4f9c")
        c = tuple(light[i] * (1 - t) + dark[i] * t for i in range(3)) + (1.0,)
        grid = hexcolor("bfe3ff", 0.85)
        w = max(0.018, 0.8 * px)
        # Equator, two parallels, the central meridian and two curved meridians.
        for lat in (-0.22, 0.0, 0.22):
            if abs(dy - lat) < w:
                c = over(c, grid)
        for k in (0.0, 0.55):
            if k == 0.0:
                hit = abs(dx) < w
            else:
                ex = r * k
                hit = abs(math.hypot(dx / ex, dy / r) - 1.0) * ex < w
            if hit:
                c = over(c, grid)
        if d > r - max(0.03, 1.2 * px):
            c = over(c, hexcolor("083b75"))
    # The pin: a round head over a point, lower right.
    hx, hy, hr = 0.72, 0.60, 0.17
    tip = (0.72, 0.95)
    in_head = math.hypot(x - hx, y - hy) <= hr
    in_point = False
    if hy <= y <= tip[1]:
        half = hr * (tip[1] - y) / (tip[1] - hy) * 0.92
        in_point = abs(x - hx) <= half
    if in_head or in_point:
        edge = math.hypot(x - hx, y - hy) > hr - max(0.025, 1.0 * px) and in_head and not (y > hy and in_point and abs(x - hx) < hr * 0.8)
        c = over(c, hexcolor("a81010") if edge else hexcolor("e53935"))
        if math.hypot(x - hx, y - hy) <= hr * 0.42:
            c = over(c, hexcolor("ffffff"))
    return c


def render(size, samples=4):
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(samples):
                for si in range(samples):
                    x = (i + (si + 0.5) / samples) / size
                    y = (j + (sj + 0.5) / samples) / size
                    r, g, b, a = icon_sample(x, y, size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = samples * samples
            a = acc[3] / n
            if a > 0:
                rgb = [acc[k] / acc[3] for k in range(3)]
            else:
                rgb = [0, 0, 0]
            row.append(tuple(int(round(v * 255)) for v in rgb) + (int(round(a * 255)),))
        rows.append(row)
    return rows


def dib_entry(pixels):
    """A 32-bit BGRA DIB with its AND mask, as an .ico image."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(pixels) for p in row)
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(stride)
        for i, p in enumerate(row):
            if p[3] == 0:
                bits[i // 8] |= 0x80 >> (i % 8)
        mask += bits
    return header + xor + bytes(mask)


def png_entry(pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_icon(path, sizes=(16, 20, 24, 32, 40, 48, 64, 256)):
    images = []
    for s in sizes:
        pixels = render(s)
        images.append((s, png_entry(pixels) if s >= 256 else dib_entry(pixels)))
    offset = 6 + 16 * len(images)
    out = struct.pack("<HHH", 0, 1, len(images))
    for s, data in images:
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    with open(path, "wb") as f:
        f.write(out)


# --- The hand pointer: 32 x 32, monochrome, hot spot at the fingertip (5, 0) ---

HAND = [
    ".....##..........",
    "....#..#.........",
    "....#..#.........",
    "....#..#.........",
    "....#..#.........",
    "....#..###.......",
    "....#..#..###....",
    "....#..#..#..##..",
    ".##.#..#..#..#.#.",
    "#..##..#..#..#..#",
    "#...............#",
    ".#..............#",
    "..#.............#",
    "..#............#.",
    "...#...........#.",
    "...#..........#..",
    "....#.........#..",
    "....#........#...",
    ".....#.......#...",
    ".....#########...",
]
HOTSPOT = (5, 0)


def hand_cells(size=32):
    """'#' black outline, 'W' white inside, '.' transparent outside."""
    grid = [list(row.ljust(size, ".")) for row in HAND] + [["."] * size for _ in range(size - len(HAND))]
    outside = set()
    todo = [(0, size - 1), (size - 1, 0), (size - 1, size - 1)]
    while todo:
        x, y = todo.pop()
        if not (0 <= x < size and 0 <= y < size) or (x, y) in outside or grid[y][x] == "#":
            continue
        outside.add((x, y))
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    return [["#" if grid[y][x] == "#" else ("." if (x, y) in outside else "W") for x in range(size)]
            for y in range(size)]


def write_cursor(path, size=32):
    cells = hand_cells(size)
    stride = size // 8
    xor, mask = bytearray(), bytearray()
    for row in reversed(cells):
        xbits, abits = bytearray(stride), bytearray(stride)
        for x, cell in enumerate(row):
            bit = 0x80 >> (x % 8)
            if cell == ".":
                abits[x // 8] |= bit  # screen shows through
            elif cell == "W":
                xbits[x // 8] |= bit  # white
        xor += xbits
        mask += abits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 2)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = header + palette + bytes(xor) + bytes(mask)
    out = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", size, size, 2, 0, HOTSPOT[0], HOTSPOT[1],
                                                      len(image), 22)
    with open(path, "wb") as f:
        f.write(out + image)


if __name__ == "__main__":
    write_icon(os.path.join(OUT, "TolvaneIP.ico"))
    write_cursor(os.path.join(OUT, "hand.cur"))
