#!/usr/bin/env python3
"""Draws the program's icon, the About box's hand pointer and the picker's button pictures.

    python3 tools/draw_resources.py
        rewrites resources/TolvaneIP.ico, resources/hand.cur and the twelve strips
        resources/picker/{blue,homestead,metallic}_{96,120,144,192}.bmp
    python3 tools/draw_resources.py --contact build/pictures/contact.png
        does the same and also writes a contact sheet of the pictures to look at

All of them are drawn here from plain geometry and a pixel map, so the repository
holds their source; the outputs are committed beside the resource script.

The picker pictures: for each look (Blue, HomeStead, Metallic) and each of 96, 120,
144 and 192 DPI, one 24-bit strip of eight cells, each cell the size of the picker's
255 x 285-twip picture box at that DPI (17 x 19 pixels at 96 DPI): cells 0-3 the "..."
button in the states Normal, Hot, Pressed, Disabled, cells 4-7 the drop arrow in the
same states. Every size is drawn from the geometry, anti-aliased by supersampling and
composited over the control's white background; the "..." dots sit on whole pixels.
The contact sheet shows, per look and DPI, the strip at its size and the right end of
a picker (border, drop button, "..." button) in each state, then both enlarged six
times; looks from top to bottom Blue, HomeStead, Metallic, DPIs growing.
"""
import math
import os
import shutil
import subprocess
import struct
import sys
import tempfile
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


def png_entry(pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def smaller_png(data):
    """The same image compressed harder by zopflipng (Debian's zopfli), when it is there."""
    if not shutil.which("zopflipng"):
        return data
    with tempfile.TemporaryDirectory() as folder:
        plain, small = os.path.join(folder, "plain.png"), os.path.join(folder, "small.png")
        with open(plain, "wb") as f:
            f.write(data)
        subprocess.run(["zopflipng", "-y", "--iterations=50", plain, small], check=True, stdout=subprocess.DEVNULL)
        with open(small, "rb") as f:
            return f.read()


def write_icon(path, sizes=(16, 20, 24, 32, 40, 48, 64, 256)):
    images = []
    for s in sizes:
        # Every image stored as PNG, which Windows reads at any size since
        # Vista: under half the size of a plain DIB with its mask.
        images.append((s, smaller_png(png_entry(render(s)))))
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


# --- The picker's button pictures ---------------------------------------------
#
# The picker draws its "..." and drop-arrow buttons as pictures in three looks that
# follow the Windows XP colour schemes: Blue (the default blue), HomeStead (olive
# green) and Metallic (silver). Each picture is a rounded button inside a thin white
# gap, shaded as XP shaded its combo-box drop button and scroll arrows: a soft
# top-to-bottom gradient with a light inner rim, a rim a shade darker than the body,
# and the glyph in the scheme's glyph colour. Hot is lighter with a stronger rim,
# pressed is darker with the gradient turned over, a shadow along the top and left
# and the glyph moved down and right by a 96-DPI pixel, disabled is flat and greyed.
#
# One strip per look and scale, eight cells side by side: cells 0-3 the "..." button
# Normal, Hot, Pressed, Disabled; cells 4-7 the drop arrow in the same states.

PICKER_DPIS = (96, 120, 144, 192)
PICKER_STATES = ("normal", "hot", "pressed", "disabled")


def muldiv(a, b, c):
    """MulDiv for positive numbers: a * b / c rounded half up."""
    return (2 * a * b + c) // (2 * c)


def picker_cell_size(dpi):
    """The size of one picture at dpi: the picture box is 255 x 285 twips."""
    return muldiv(255, dpi, 1440), muldiv(285, dpi, 1440)


# Per look and state: rim, gradient top and bottom, inner rim (light on a raised
# button, shadow on a pressed one), glyph, and the glyph's shadow (a white glyph
# needs one to read on the olive body).
def _state(rim, top, bottom, inner, glyph, glyph_shadow=None):
    return {"rim": hexcolor(rim), "top": hexcolor(top), "bottom": hexcolor(bottom),
            "inner": hexcolor(inner), "glyph": hexcolor(glyph),
            "glyph_shadow": hexcolor(glyph_shadow) if glyph_shadow else None}


PICKER_LOOKS = {
    # Pale periwinkle body, slate-blue glyph; hot turns almost white with a bluer rim,
    # pressed a deeper periwinkle.
    "blue": {
        "normal": _state("a3b9ee", "e3ebfe", "b4c9f6", "f7f9ff", "4d6185"),
        "hot": _state("84a5ee", "fbfdff", "c9dcff", "ffffff", "3c5a95"),
        "pressed": _state("6585d6", "8ea9ef", "c2d3f8", "7d99e4", "2c4270"),
        "disabled": _state("cfcdc2", "f1f0ea", "f1f0ea", "f1f0ea", "c0bdae"),
    },
    # Olive body with a white glyph; hot is a fresher, yellower green, pressed a
    # darker olive.
    "homestead": {
        "normal": _state("849d60", "c8d79f", "98ae6c", "e8efd2", "ffffff", "62793e"),
        "hot": _state("7b9a4c", "d6e4aa", "a3bc72", "f6fae6", "ffffff", "587234"),
        "pressed": _state("687f48", "8ca262", "b0c289", "7d9457", "ffffff", "546a35"),
        "disabled": _state("d0cebf", "f0efe6", "f0efe6", "f0efe6", "c4c1b1"),
    },
    # White-to-silver body with a faint lavender cast, charcoal glyph; hot is brighter
    # with a bluish rim, pressed a darker pewter.
    "metallic": {
        "normal": _state("a4a8bb", "ffffff", "c9cad9", "ffffff", "4a4c60"),
        "hot": _state("8c9bc4", "ffffff", "e4e8f6", "ffffff", "3a4470"),
        "pressed": _state("80849c", "b1b3c7", "e2e3ec", "a0a3ba", "33354a"),
        "disabled": _state("d3d3d9", "f3f3f5", "f3f3f5", "f3f3f5", "bdbdc8"),
    },
}

WHITE = (1.0, 1.0, 1.0)


def _mix(c, d, a):
    return tuple(c[k] * (1 - a) + d[k] * a for k in range(3))


def _in_rrect(x, y, box, radius):
    left, top, right, bottom = box
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def _coverage(inside, i, j, n=8):
    """The share of pixel (i, j) that inside(x, y) covers, from n x n samples."""
    corners = [inside(i + dx, j + dy) for dx in (0.001, 0.999) for dy in (0.001, 0.999)]
    if all(corners) and inside(i + 0.5, j + 0.5):
        return 1.0
    hits = 0
    for sj in range(n):
        for si in range(n):
            if inside(i + (si + 0.5) / n, j + (sj + 0.5) / n):
                hits += 1
    return hits / (n * n)


def picker_geometry(kind, width, height):
    """Body box, rim width, corner radius and glyph shape of one picture, in pixels."""
    s = height / 19.0
    gap = max(1, int(s))        # white gap between the control's border and the button
    rim = max(1, int(s))
    radius = 2.6 * s
    left, right = gap, width - gap
    top, bottom = gap, height - gap
    if kind == "pick":
        # Three square dots on whole pixels, the row about ten 96-DPI pixels wide; the
        # body loses its left gap when that is what centres the dots exactly (the text
        # field to the left is white anyway).
        dot = max(1, int(2 * s + 0.5))
        space = max(1, int((10 * s - 3 * dot) / 2 + 0.5))
        span = 3 * dot + 2 * space
        if (right - left - span) % 2:
            left -= 1
        x0 = left + (right - left - span) // 2
        y0 = top + (bottom - top - dot + 1) // 2  # half a pixel low when it cannot be exact
        dots = [(x0 + k * (dot + space), y0, x0 + k * (dot + space) + dot, y0 + dot) for k in range(3)]
        corner = 0.0 if dot <= 2 else dot * 0.3

        def glyph(x, y, dx=0, dy=0):
            return any(_in_rrect(x - dx, y - dy, d, corner) for d in dots)
        glyph_box = (x0, y0, x0 + span, y0 + dot)
    else:
        # A bold chevron pointing down: arms at 45 degrees, ends cut upright on pixel
        # edges, a whole number of pixels thick, so the arms' edges run through pixel
        # corners.
        cx = (left + right) / 2.0
        frac = cx - int(cx)
        half = int(3.5 * s - frac + 0.5) + frac
        stroke = float(max(1, int(2.0 * s + 0.5)))
        tall = half + stroke
        y_top = round((top + bottom) / 2.0 - tall / 2.0)
        apex = y_top + tall

        def glyph(x, y, dx=0, dy=0):
            u = abs(x - dx - cx)
            v = apex - (y - dy)
            return u <= half and u <= v <= u + stroke
        glyph_box = (cx - half, y_top, cx + half, apex)
    return {"body": (left, top, right, bottom), "rim": rim, "radius": radius,
            "glyph": glyph, "glyph_box": glyph_box, "shift": max(1, int(s))}


def draw_picker_cell(kind, look, state, width, height):
    """One picture as rows of RGB floats, composited over white."""
    pal = PICKER_LOOKS[look][state]
    g = picker_geometry(kind, width, height)
    left, top, right, bottom = g["body"]
    rim, radius = g["rim"], g["radius"]
    outer = g["body"]
    inner = (left + rim, top + rim, right - rim, bottom - rim)
    pressed = state == "pressed"
    if pressed:
        # The shadow lies along the top and left: the face starts further in there.
        face = (inner[0] + rim, inner[1] + rim, inner[2], inner[3])
    else:
        face = (inner[0] + rim, inner[1] + rim, inner[2] - rim, inner[3] - rim)
    r_in = max(0.0, radius - rim)
    r_face = max(0.0, radius - 2 * rim)
    shift = g["shift"] if pressed else 0
    glyph = g["glyph"]
    shadow = pal["glyph_shadow"]
    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            c = WHITE
            a = _coverage(lambda x, y: _in_rrect(x, y, outer, radius), i, j)
            if a > 0:
                c = _mix(c, pal["rim"], a)
                t = min(1.0, max(0.0, (j + 0.5 - face[1]) / max(1.0, face[3] - face[1])))
                fill = _mix(pal["top"], pal["bottom"], t ** 0.85)
                a = _coverage(lambda x, y: _in_rrect(x, y, inner, r_in), i, j)
                if a > 0:
                    c = _mix(c, pal["inner"] if pressed else _mix(fill, pal["inner"], 0.65), a)
                a = _coverage(lambda x, y: _in_rrect(x, y, face, r_face), i, j)
                if a > 0:
                    c = _mix(c, fill, a)
                if shadow:
                    a = _coverage(lambda x, y: glyph(x, y, shift, shift + 1), i, j)
                    if a > 0:
                        c = _mix(c, shadow, a * 0.8)
                a = _coverage(lambda x, y: glyph(x, y, shift, shift), i, j)
                if a > 0:
                    c = _mix(c, pal["glyph"], a)
            row.append(c)
        rows.append(row)
    return rows


def draw_picker_strip(look, dpi):
    """The eight pictures of one look at one DPI, side by side, as rows of 0-255 RGB."""
    width, height = picker_cell_size(dpi)
    cells = [draw_picker_cell(kind, look, state, width, height)
             for kind in ("pick", "drop") for state in PICKER_STATES]
    return [[tuple(int(round(v * 255)) for v in px) for cell in cells for px in cell[j]]
            for j in range(height)]


def _rle8_row(row):
    """One row of palette indices in BMP run-length form (BI_RLE8): runs of a
    colour as (count, index); three or more lone pixels as an absolute run."""
    out = bytearray()
    i, n = 0, len(row)
    while i < n:
        j = i
        while j < n and j - i < 255 and row[j] == row[i]:
            j += 1
        if j - i >= 2:
            out += bytes((j - i, row[i]))
            i = j
            continue
        k = i + 1
        while k < n and k - i < 255 and not (k + 1 < n and row[k + 1] == row[k]):
            k += 1
        literal = row[i:k]
        if len(literal) < 3:
            for v in literal:
                out += bytes((1, v))
        else:
            out += bytes((0, len(literal))) + bytes(literal)
            if len(literal) % 2:
                out += b"\0"
        i = k
    return out


def bmp_bytes(pixels):
    """A bottom-up BMP file of RGB rows: run-length encoded with a palette when
    the picture has at most 256 colours (lossless, and about a third of the
    size), else 24-bit."""
    height, width = len(pixels), len(pixels[0])
    colours = sorted(set(p for row in pixels for p in row))
    if len(colours) <= 256:
        index = {c: i for i, c in enumerate(colours)}
        data = bytearray()
        for row in reversed(pixels):
            data += _rle8_row([index[p] for p in row]) + b"\0\0"
        data[-2:] = b"\0\1"  # the last line ends the bitmap
        palette = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
        info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(data), 3780, 3780, len(colours), 0)
        offset = 14 + len(info) + len(palette)
        head = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
        return head + info + palette + bytes(data)
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + bytes(stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return head + info + bytes(data)


def write_picker_pictures(folder):
    os.makedirs(folder, exist_ok=True)
    strips = {}
    for look in PICKER_LOOKS:
        for dpi in PICKER_DPIS:
            pixels = draw_picker_strip(look, dpi)
            strips[(look, dpi)] = pixels
            with open(os.path.join(folder, "%s_%d.bmp" % (look, dpi)), "wb") as f:
                f.write(bmp_bytes(pixels))
    return strips


# --- A contact sheet of the pictures, to look at them (not a resource) --------

def png_rgb(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


BORDERS = {"blue": (0x7F, 0x9D, 0xB9), "homestead": (0x8B, 0xA1, 0x69), "metallic": (0x7F, 0x9D, 0xB9)}
DISABLED_BORDER = (0xC0, 0xC0, 0xC0)


def _control(strip, look, dpi, state):
    """The right end of a picker 1455 twips wide, as the picture layout places its parts:
    the 1-pixel border, the white field, the drop button and over it the "..." button,
    both in one state (the border turns grey while a button is disabled)."""
    width, height = picker_cell_size(dpi)
    px = lambda twips: muldiv(twips, dpi, 1440)
    control_w, control_h = px(1455), px(285 + 30)
    top = px(315 // 2 - 285 // 2)
    pick_left, drop_left = px(1455 - 255 - 15), px(1455 - 255 - 15 - 255 + 20)
    border = DISABLED_BORDER if state == 3 else BORDERS[look]
    out = [[border if j in (0, control_h - 1) or i in (0, control_w - 1) else (255, 255, 255)
            for i in range(control_w)] for j in range(control_h)]
    for left, cell in ((drop_left, 4 + state), (pick_left, state)):
        for j in range(height):
            if 0 <= top + j < control_h:
                out[top + j][left:left + width] = strip[j][cell * width:(cell + 1) * width]
    keep = drop_left - px(90)
    return [row[keep:] for row in out]


def _side_by_side(images, gap=4):
    h = max(len(im) for im in images)
    rows = [[] for _ in range(h)]
    for k, im in enumerate(images):
        w = len(im[0])
        for j in range(h):
            rows[j] += (im[j] if j < len(im) else [(255, 255, 255)] * w) + ([(255, 255, 255)] * gap if k + 1 < len(images) else [])
    return rows


def _enlarge(pixels, k):
    return [[p for p in row for _ in range(k)] for row in pixels for _ in range(k)]


def write_contact_sheet(path, strips, zoom=6, gap=8):
    blocks = []
    for look in PICKER_LOOKS:
        for dpi in PICKER_DPIS:
            strip = strips[(look, dpi)]
            controls = _side_by_side([_control(strip, look, dpi, state) for state in range(4)])
            blocks.append([strip, controls])
            blocks.append([_enlarge(strip, zoom)])
            blocks.append([_enlarge(controls, zoom)])
        blocks.append(None)  # a band between looks
    sheet_w = max(sum(len(b[0]) + gap for b in row) for row in blocks if row) + gap
    sheet = []
    for row in blocks:
        if row is None:
            sheet += [[(40, 40, 40)] * sheet_w for _ in range(3)] + [[(255, 255, 255)] * sheet_w for _ in range(gap)]
            continue
        h = max(len(b) for b in row)
        lines = [[(255, 255, 255)] * sheet_w for _ in range(h + gap)]
        x = gap
        for b in row:
            for j, line in enumerate(b):
                lines[j][x:x + len(line)] = line
            x += len(b[0]) + gap
        sheet += lines
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png_rgb(sheet))


if __name__ == "__main__":
    write_icon(os.path.join(OUT, "TolvaneIP.ico"))
    write_cursor(os.path.join(OUT, "hand.cur"))
    strips = write_picker_pictures(os.path.join(OUT, "picker"))
    if len(sys.argv) > 2 and sys.argv[1] == "--contact":
        write_contact_sheet(sys.argv[2], strips)
