#!/usr/bin/env python3
"""Draws the program's pictures into src/resources/images/.

    icon-16colours-32.png  icon 11, 32 x 32, only the 16 classic VGA colours
    icon-32.png            icon 11, 32 x 32, full colour with soft edges
    icon.svg               icon 11, scalable, for the desktop
    about.png              bitmap 11, 118 x 100, black on white, one bit per pixel

and the desktop's icons into data/icons/hicolor/<N>x<N>/apps/org.larchwood.Nubex.png,
the scalable icon drawn at each size the icon theme asks for (16 to 256 pixels), with
the digits on whole pixels as the SVG's crispEdges asks; below 32 pixels, where a digit
would be less than a pixel wide, each bar shows one dark line in the digits' place.

The icon is a rounded tile with three display bars that show one number in
hexadecimal, decimal and binary; the bitmap shows the same number, 42, as
"2A", "42" and "0010 1010" with small base tags. Only the standard library is
used, so anyone can run it again: python3 tools/draw_images.py
The generated files are kept in the repository; the build does not run this.
"""

import math
import os
import struct
import zlib

ROOT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT_DIR = os.path.join(ROOT_DIR, "src", "resources", "images")
ICON_THEME_DIR = os.path.join(ROOT_DIR, "data", "icons", "hicolor")
APP_ID = "org.larchwood.Nubex"
ICON_THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# ---------------------------------------------------------------------------
# PNG writing

def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, colour_type, bit_depth, rows, palette=None, alpha=None):
    """rows: one bytes object per row, already packed for the colour type and depth."""
    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    data = b"\x89PNG\r\n\x1a\n"
    data += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0))
    if palette is not None:
        data += _chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    if alpha is not None:
        data += _chunk(b"tRNS", bytes(alpha))
    data += _chunk(b"IDAT", zlib.compress(raw, 9))
    data += _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def write_rgba_png(path, pixels):
    """pixels: rows of (r, g, b, a) tuples, 0..255."""
    rows = [bytes(v for p in row for v in p) for row in pixels]
    write_png(path, len(pixels[0]), len(pixels), 6, 8, rows)


def write_indexed_png(path, indices, palette, alpha):
    rows = [bytes(row) for row in indices]
    write_png(path, len(indices[0]), len(indices), 3, 8, rows, palette, alpha)


def write_mono_png(path, black):
    """black: rows of booleans. One bit per pixel, palette entry 0 black, 1 white."""
    rows = []
    for row in black:
        packed = bytearray((len(row) + 7) // 8)
        for x, is_black in enumerate(row):
            if not is_black:
                packed[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(packed))
    write_png(path, len(black[0]), len(black), 3, 1, rows, [(0, 0, 0), (255, 255, 255)])


# ---------------------------------------------------------------------------
# Pixel fonts: each glyph is a list of rows, "#" for ink.

FONT_3X5 = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#", "##", ".#", ".#", ".#"],  # narrow, so six binary digits fit a bar
    "2": ["###", "..#", "###", "#..", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
}

FONT_4X7 = {
    "0": [".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    "1": ["..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"],
    "2": [".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"],
    "4": ["..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."],
    "A": [".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"],
}


def text_cells(font, text, gap=1, space=None):
    """Ink cells (x, y) of `text` set in `font`, and the text's width in cells.
    Glyphs may differ in width; a space advances by `space` cells (default:
    the width of "0")."""
    cells = []
    x = 0
    for ch in text:
        if ch == " ":
            x += space if space is not None else len(font["0"][0])
            continue
        glyph_width = len(font[ch][0])
        for gy, line in enumerate(font[ch]):
            for gx, mark in enumerate(line):
                if mark == "#":
                    cells.append((x + gx, gy))
        x += glyph_width + gap
    return cells, x - gap


# ---------------------------------------------------------------------------
# Icon geometry, shared by the three icon files (units are icon pixels).

TILE = (1, 1, 30, 30, 5.0)  # x, y, width, height, corner radius
BAR_X, BAR_WIDTH, BAR_HEIGHT = 4, 24, 7
BAR_TOPS = (4, 12, 20)
BAR_TEXTS = ("2A", "42", "101010")  # hexadecimal, decimal, binary
TEXT_RIGHT = BAR_X + BAR_WIDTH - 2  # right-aligned like a display; one pixel past the ink


def icon_glyph_cells():
    """(x, y) of every glyph pixel on the icon."""
    cells = []
    for top, text in zip(BAR_TOPS, BAR_TEXTS):
        glyphs, width = text_cells(FONT_3X5, text)
        left = TEXT_RIGHT - width
        cells += [(left + x, top + 1 + y) for x, y in glyphs]
    return cells


def rounded_rect_coverage(px, py, rect, samples=4):
    """Share of pixel (px, py) inside the rounded rectangle, by supersampling."""
    x0, y0, w, h, r = rect
    inside = 0
    for sy in range(samples):
        for sx in range(samples):
            x = px + (sx + 0.5) / samples
            y = py + (sy + 0.5) / samples
            if not (x0 <= x <= x0 + w and y0 <= y <= y0 + h):
                continue
            cx = min(max(x, x0 + r), x0 + w - r)
            cy = min(max(y, y0 + r), y0 + h - r)
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                inside += 1
    return inside / (samples * samples)


# The 16 classic VGA colours.
VGA = {
    "black": (0, 0, 0), "navy": (0, 0, 128), "green": (0, 128, 0), "teal": (0, 128, 128),
    "maroon": (128, 0, 0), "purple": (128, 0, 128), "olive": (128, 128, 0),
    "silver": (192, 192, 192), "grey": (128, 128, 128), "blue": (0, 0, 255),
    "lime": (0, 255, 0), "cyan": (0, 255, 255), "red": (255, 0, 0),
    "magenta": (255, 0, 255), "yellow": (255, 255, 0), "white": (255, 255, 255),
}
VGA_ORDER = list(VGA)


def draw_icon_16_colours():
    """32 x 32, hard edges, every opaque pixel one of the VGA colours."""
    transparent = len(VGA_ORDER)
    ink = {name: VGA_ORDER.index(name) for name in VGA_ORDER}
    img = [[transparent] * 32 for _ in range(32)]
    tile_outer = TILE
    tile_inner = (TILE[0] + 1, TILE[1] + 1, TILE[2] - 2, TILE[3] - 2, TILE[4] - 1)
    for y in range(32):
        for x in range(32):
            if rounded_rect_coverage(x, y, tile_outer) >= 0.5:
                img[y][x] = ink["black"]
                if rounded_rect_coverage(x, y, tile_inner) >= 0.5:
                    img[y][x] = ink["navy"]
    # A lit top-left edge on the tile.
    for y in range(32):
        for x in range(32):
            if img[y][x] == ink["navy"] and (img[y - 1][x] == ink["black"] or img[y][x - 1] == ink["black"]):
                img[y][x] = ink["blue"]
    bars = (("cyan", "teal"), ("yellow", "olive"), ("lime", "green"))
    for top, (face, shade) in zip(BAR_TOPS, bars):
        for y in range(top, top + BAR_HEIGHT):
            for x in range(BAR_X, BAR_X + BAR_WIDTH):
                corner = (x in (BAR_X, BAR_X + BAR_WIDTH - 1)) and (y in (top, top + BAR_HEIGHT - 1))
                if corner:
                    continue
                bottom_or_right = y == top + BAR_HEIGHT - 1 or x == BAR_X + BAR_WIDTH - 1
                img[y][x] = ink[shade] if bottom_or_right else ink[face]
    for x, y in icon_glyph_cells():
        img[y][x] = ink["black"]
    palette = [VGA[name] for name in VGA_ORDER] + [(0, 0, 0)]
    alpha = [255] * len(VGA_ORDER) + [0]
    write_indexed_png(os.path.join(OUT_DIR, "icon-16colours-32.png"), img, palette, alpha)


# Full-colour scheme of icon-32.png and icon.svg.
TILE_TOP, TILE_BOTTOM = (40, 72, 150), (18, 32, 82)
TILE_EDGE = (10, 18, 48)
BAR_FACES = ((103, 232, 249), (253, 224, 71), (134, 239, 172))
BAR_SHADES = ((14, 116, 144), (161, 98, 7), (21, 128, 61))
GLYPH = (15, 23, 42)


def _over(dst, colour, coverage):
    """Composites `colour` with `coverage` over the premultiplied-free RGBA pixel `dst`."""
    if coverage <= 0:
        return dst
    r, g, b, a = dst
    a_src = coverage
    a_out = a_src + a * (1 - a_src)
    mix = lambda s, d: (s * a_src + d * a * (1 - a_src)) / a_out
    return (mix(colour[0], r), mix(colour[1], g), mix(colour[2], b), a_out)


def _lerp(c0, c1, t):
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def draw_icon_full_colour():
    """32 x 32 with soft edges: the same picture as the 16-colour icon."""
    img = [[(0.0, 0.0, 0.0, 0.0) for _ in range(32)] for _ in range(32)]
    tile_inner = (TILE[0] + 1, TILE[1] + 1, TILE[2] - 2, TILE[3] - 2, TILE[4] - 1)
    for y in range(32):
        for x in range(32):
            img[y][x] = _over(img[y][x], TILE_EDGE, rounded_rect_coverage(x, y, TILE, 8))
            face = _lerp(TILE_TOP, TILE_BOTTOM, (y - 1) / 29)
            img[y][x] = _over(img[y][x], face, rounded_rect_coverage(x, y, tile_inner, 8))
    for top, face, shade in zip(BAR_TOPS, BAR_FACES, BAR_SHADES):
        outer = (BAR_X, top, BAR_WIDTH, BAR_HEIGHT, 1.5)
        inner = (BAR_X, top, BAR_WIDTH - 1, BAR_HEIGHT - 1, 1.5)
        for y in range(top - 1, top + BAR_HEIGHT + 1):
            for x in range(BAR_X - 1, BAR_X + BAR_WIDTH + 1):
                img[y][x] = _over(img[y][x], shade, rounded_rect_coverage(x, y, outer, 8))
                img[y][x] = _over(img[y][x], face, rounded_rect_coverage(x, y, inner, 8))
    for x, y in icon_glyph_cells():
        img[y][x] = _over(img[y][x], GLYPH, 1.0)
    pixels = [[(round(r), round(g), round(b), round(a * 255)) for r, g, b, a in row] for row in img]
    write_rgba_png(os.path.join(OUT_DIR, "icon-32.png"), pixels)


def _hex(colour):
    return "#%02x%02x%02x" % tuple(colour)


def _runs(cells):
    """Glyph pixels merged into horizontal runs: (x, y, length)."""
    by_row = {}
    for x, y in cells:
        by_row.setdefault(y, []).append(x)
    runs = []
    for y in sorted(by_row):
        xs = sorted(by_row[y])
        start = prev = xs[0]
        for x in xs[1:] + [None]:
            if x is not None and x == prev + 1:
                prev = x
                continue
            runs.append((start, y, prev - start + 1))
            if x is not None:
                start = prev = x
    return runs


def draw_icon_svg():
    x, y, w, h, r = TILE
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
        "  <title>Larchwood Nubex</title>",
        "  <defs>",
        '    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">',
        '      <stop offset="0" stop-color="%s"/>' % _hex(TILE_TOP),
        '      <stop offset="1" stop-color="%s"/>' % _hex(TILE_BOTTOM),
        "    </linearGradient>",
        "  </defs>",
        '  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>' % (x, y, w, h, r, _hex(TILE_EDGE)),
        '  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#tile)"/>'
        % (x + 1, y + 1, w - 2, h - 2, r - 1),
    ]
    for top, face, shade in zip(BAR_TOPS, BAR_FACES, BAR_SHADES):
        lines.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="1.5" fill="%s"/>'
                     % (BAR_X, top, BAR_WIDTH, BAR_HEIGHT, _hex(shade)))
        lines.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="1.5" fill="%s"/>'
                     % (BAR_X, top, BAR_WIDTH - 1, BAR_HEIGHT - 1, _hex(face)))
    path = "".join("M%d %dh%dv1h-%dz" % (gx, gy, n, n) for gx, gy, n in _runs(icon_glyph_cells()))
    lines.append('  <path d="%s" fill="%s" shape-rendering="crispEdges"/>' % (path, _hex(GLYPH)))
    lines.append("</svg>")
    with open(os.path.join(OUT_DIR, "icon.svg"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------------------
# Bitmap 11: 118 x 100, shown stretched in the About dialog.

def draw_about_bitmap():
    width, height = 118, 100
    black = [[False] * width for _ in range(height)]

    def fill(x0, y0, w, h):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                black[y][x] = True

    def put(font, text, left, top, scale, space=None):
        cells, _ = text_cells(font, text, space=space)
        for x, y in cells:
            fill(left + x * scale, top + y * scale, scale, scale)

    def width_of(font, text, scale, space=None):
        return text_cells(font, text, space=space)[1] * scale

    # Frame, two pixels thick so that it survives shrinking.
    fill(0, 0, width, 2)
    fill(0, height - 2, width, 2)
    fill(0, 0, 2, height)
    fill(width - 2, 0, 2, height)

    # Rows: the number, right-aligned on one edge, then its base as a small tag
    # sitting on the baseline. The binary row has a gap between its nibbles.
    rows = (("2A", "16"), ("42", "10"), ("0010 1010", "2"))
    digit_scale, tag_scale = 2, 2
    digits_height = 7 * digit_scale
    tag_height = 5 * tag_scale
    widest = max(width_of(FONT_4X7, text, digit_scale, space=2) for text, _ in rows)
    tag_gap = 3
    widest_tag = max(width_of(FONT_3X5, tag, tag_scale) for _, tag in rows)
    block = widest + tag_gap + widest_tag
    left_edge = (width - block) // 2
    right_edge = left_edge + widest
    band = (height - 4) // 3
    for i, (text, tag) in enumerate(rows):
        top = 2 + band * i + (band - digits_height) // 2
        put(FONT_4X7, text, right_edge - width_of(FONT_4X7, text, digit_scale, space=2), top,
            digit_scale, space=2)
        put(FONT_3X5, tag, right_edge + tag_gap, top + digits_height - tag_height, tag_scale)
        if i > 0:  # a rule between the rows, inset from the frame
            fill(left_edge - 2, 2 + band * i - 1, block + 4, 2)

    write_mono_png(os.path.join(OUT_DIR, "about.png"), black)


# ---------------------------------------------------------------------------
# The desktop's icons: the scalable icon's shapes drawn at each theme size.

def _rounded_rect_cover(px, py, rect):
    """Share of the pixel centred at (px, py) covered by a rounded rectangle
    (x, y, w, h, r), from its signed distance: a one-pixel soft edge."""
    x0, y0, w, h, r = rect
    cx, cy = x0 + w / 2, y0 + h / 2
    qx = abs(px - cx) - (w / 2 - r)
    qy = abs(py - cy) - (h / 2 - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    distance = outside + min(max(qx, qy), 0.0) - r
    return min(max(0.5 - distance, 0.0), 1.0)


def _scaled(rect, scale):
    return tuple(v * scale for v in rect)


def draw_theme_icon(size):
    """The icon at size x size pixels, composited shape by shape in the SVG's order."""
    scale = size / 32
    img = [[(0.0, 0.0, 0.0, 0.0) for _ in range(size)] for _ in range(size)]

    def fill(rect, colour_at):
        x0, y0, w, h, _ = rect
        for y in range(max(0, int(y0) - 1), min(size, int(y0 + h) + 2)):
            for x in range(max(0, int(x0) - 1), min(size, int(x0 + w) + 2)):
                cover = _rounded_rect_cover(x + 0.5, y + 0.5, rect)
                if cover > 0:
                    img[y][x] = _over(img[y][x], colour_at(y + 0.5), cover)

    x, y, w, h, r = TILE
    fill(_scaled(TILE, scale), lambda _: TILE_EDGE)
    inner = _scaled((x + 1, y + 1, w - 2, h - 2, r - 1), scale)
    fill(inner, lambda py: _lerp(TILE_TOP, TILE_BOTTOM, min(max((py - inner[1]) / inner[3], 0), 1)))
    for top, face, shade in zip(BAR_TOPS, BAR_FACES, BAR_SHADES):
        fill(_scaled((BAR_X, top, BAR_WIDTH, BAR_HEIGHT, 1.5), scale), lambda _, c=shade: c)
        fill(_scaled((BAR_X, top, BAR_WIDTH - 1, BAR_HEIGHT - 1, 1.5), scale), lambda _, c=face: c)
    if size >= 32:
        # crispEdges: every glyph run snapped to whole pixels.
        for gx, gy, n in _runs(icon_glyph_cells()):
            for py in range(round(gy * scale), round((gy + 1) * scale)):
                for px in range(round(gx * scale), round((gx + n) * scale)):
                    img[py][px] = _over(img[py][px], GLYPH, 1.0)
    else:
        # One line where each bar's digits stand, on the bar's middle row.
        for top, text in zip(BAR_TOPS, BAR_TEXTS):
            width = text_cells(FONT_3X5, text)[1]
            py = int((top + (BAR_HEIGHT - 1) / 2) * scale)
            left = round((TEXT_RIGHT - width) * scale)
            for px in range(left, round(TEXT_RIGHT * scale)):
                img[py][px] = _over(img[py][px], GLYPH, 1.0)
    pixels = [[(round(r), round(g), round(b), round(a * 255)) for r, g, b, a in row] for row in img]
    folder = os.path.join(ICON_THEME_DIR, "%dx%d" % (size, size), "apps")
    os.makedirs(folder, exist_ok=True)
    write_rgba_png(os.path.join(folder, APP_ID + ".png"), pixels)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    draw_icon_16_colours()
    draw_icon_full_colour()
    draw_icon_svg()
    draw_about_bitmap()
    for size in ICON_THEME_SIZES:
        draw_theme_icon(size)


if __name__ == "__main__":
    main()
