"""What a user sees on the X server: a rectangle of the screen as RGB pixels,
taken with XGetImage from the root window (Xlib through ctypes), and saved
as a PNG for a person to look at. Standard library only."""

import ctypes
import ctypes.util
import struct
import zlib

_ALL_PLANES = ~0 & 0xFFFFFFFFFFFFFFFF
_Z_PIXMAP = 2


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]


def _xlib():
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XGetImage.restype = ctypes.POINTER(_XImage)
    lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    lib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return lib


def _shift(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


class Shot:
    """A rectangle of the screen: rows of (r, g, b)."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows

    def pixel(self, x, y):
        return self.rows[y][x]

    def pixels(self):
        return [p for row in self.rows for p in row]

    def differing(self, other):
        """How many pixels differ from the other shot of the same size."""
        return sum(1 for a, b in zip(self.pixels(), other.pixels()) if a != b)

    def save_png(self, path):
        raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in self.rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw)))
            f.write(chunk(b"IEND", b""))


def grab(display, x, y, width, height):
    """The screen's pixels in the rectangle, on the X display (":N")."""
    lib = _xlib()
    connection = lib.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError("cannot open display %s" % display)
    try:
        image = lib.XGetImage(connection, lib.XDefaultRootWindow(connection), x, y, width, height,
                              _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError("XGetImage failed for %dx%d at %d,%d" % (width, height, x, y))
        try:
            im = image.contents
            if im.bits_per_pixel != 32:
                raise RuntimeError("a screen of %d bits per pixel" % im.bits_per_pixel)
            data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
            masks = [(m, _shift(m)) for m in (im.red_mask, im.green_mask, im.blue_mask)]
            order = "<" if im.byte_order == 0 else ">"
            rows = []
            for row in range(im.height):
                words = struct.unpack_from(order + "%dI" % im.width, data, row * im.bytes_per_line)
                rows.append([tuple((w & m) >> s for m, s in masks) for w in words])
            return Shot(im.width, im.height, rows)
        finally:
            lib.XDestroyImage(image)
    finally:
        lib.XCloseDisplay(connection)
