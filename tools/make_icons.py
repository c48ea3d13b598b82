#!/usr/bin/env python3
"""Makes the program's icons from its vector icon, host/resources/skyreckon.svg.

Writes host/resources/skyreckon.ico, the Windows icon group: 256 x 256 at 32 bits (PNG-compressed,
as Windows expects at that size) and 48, 32 and 16 pixels at 4, 8 and 32 bits per pixel, and
host/resources/skyreckon.png (256 x 256), the window icon on other systems, and
host/resources/hicolor/skyreckon-<size>.png, the icon theme's pictures that the Linux install puts
into share/icons/hicolor/<size>x<size>/apps (beside the SVG itself under scalable/apps).

Needs rsvg-convert (Debian: librsvg2-bin) to draw the SVG at each size, and ImageMagick's convert
to reduce the small pictures to 16 and 256 colours. Run it again after changing the SVG and commit
what it writes:  python3 tools/make_icons.py
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(ROOT, "host", "resources")
SVG = os.path.join(RESOURCES, "skyreckon.svg")
ICO = os.path.join(RESOURCES, "skyreckon.ico")
PNG = os.path.join(RESOURCES, "skyreckon.png")
HICOLOR = os.path.join(RESOURCES, "hicolor")

# The freedesktop icon theme's sizes up to 256; desktops scale between them.
HICOLOR_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# (size, bits per pixel), in the order of the icon group's directory.
IMAGES = [(256, 32)] + [(size, bits) for size in (48, 32, 16) for bits in (32, 8, 4)]

# Behind the half-transparent edge pixels of the palette images (which have no alpha channel):
# the tile's own dark blue, so the edge does not glow.
PALETTE_BACKGROUND = "#17244A"


def run(*command):
    return subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout


def render(size, folder):
    """The SVG drawn at size x size pixels, as a PNG file."""
    path = os.path.join(folder, f"icon{size}.png")
    run("rsvg-convert", "-w", str(size), "-h", str(size), "-o", path, SVG)
    return path


def rgba_pixels(png, size):
    """Rows of (r, g, b, a) tuples, top row first."""
    raw = run("convert", png, "-depth", "8", "rgba:-")
    assert len(raw) == size * size * 4, png
    return [[tuple(raw[(y * size + x) * 4:(y * size + x) * 4 + 4]) for x in range(size)]
            for y in range(size)]


def quantised_pixels(png, size, colours):
    """Rows of (r, g, b) tuples reduced to at most `colours` colours, top row first."""
    raw = run("convert", png, "-background", PALETTE_BACKGROUND, "-alpha", "remove",
              "-dither", "None", "-colors", str(colours), "-depth", "8", "rgb:-")
    assert len(raw) == size * size * 3, png
    return [[tuple(raw[(y * size + x) * 3:(y * size + x) * 3 + 3]) for x in range(size)]
            for y in range(size)]


def row_stride(width, bits):
    """Bytes per bitmap row, padded to a multiple of four."""
    return ((width * bits + 31) // 32) * 4


def and_mask(alpha_rows, size):
    """The 1-bit transparency mask, bottom row first: 1 where the pixel is transparent."""
    stride = row_stride(size, 1)
    data = bytearray()
    for row in reversed(alpha_rows):
        line = bytearray(stride)
        for x, alpha in enumerate(row):
            if alpha < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        data += line
    return bytes(data)


def bitmap_header(size, bits, image_bytes, colours_used):
    # BITMAPINFOHEADER; the height counts the colour bitmap and the mask together.
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, image_bytes, 0, 0,
                       colours_used, 0)


def bitmap_32(rgba, size):
    colour = bytearray()
    for row in reversed(rgba):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    mask = and_mask([[p[3] for p in row] for row in rgba], size)
    return bitmap_header(size, 32, len(colour) + len(mask), 0) + bytes(colour) + mask


def bitmap_palette(rgba, rgb, size, bits):
    palette = sorted(set(p for row in rgb for p in row))
    limit = 1 << bits
    assert len(palette) <= limit, (size, bits, len(palette))
    index = {colour: i for i, colour in enumerate(palette)}
    palette_bytes = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    palette_bytes += bytes(4 * (limit - len(palette)))
    stride = row_stride(size, bits)
    colour = bytearray()
    for row in reversed(rgb):
        line = bytearray(stride)
        for x, pixel in enumerate(row):
            i = index[pixel]
            if bits == 8:
                line[x] = i
            else:
                line[x // 2] |= i << (4 if x % 2 == 0 else 0)
        colour += line
    mask = and_mask([[p[3] for p in row] for row in rgba], size)
    return (bitmap_header(size, bits, len(colour) + len(mask), limit) + palette_bytes +
            bytes(colour) + mask)


def main():
    for tool in ("rsvg-convert", "convert"):
        if shutil.which(tool) is None:
            sys.exit(f"make_icons.py: {tool} is missing (apt-get install librsvg2-bin imagemagick)")
    with tempfile.TemporaryDirectory() as folder:
        pngs = {size: render(size, folder)
                for size in sorted({s for s, _ in IMAGES} | set(HICOLOR_SIZES))}
        entries = []
        for size, bits in IMAGES:
            if size == 256:
                with open(pngs[size], "rb") as f:
                    data = f.read()
            else:
                rgba = rgba_pixels(pngs[size], size)
                if bits == 32:
                    data = bitmap_32(rgba, size)
                else:
                    rgb = quantised_pixels(pngs[size], size, 1 << bits)
                    data = bitmap_palette(rgba, rgb, size, bits)
            entries.append((size, bits, data))

        # ICONDIR, then one ICONDIRENTRY per image, then the images.
        out = bytearray(struct.pack("<HHH", 0, 1, len(entries)))
        offset = 6 + 16 * len(entries)
        for size, bits, data in entries:
            colour_count = 16 if bits == 4 else 0
            out += struct.pack("<BBBBHHII", size % 256, size % 256, colour_count, 0, 1, bits,
                               len(data), offset)
            offset += len(data)
        for _, _, data in entries:
            out += data
        with open(ICO, "wb") as f:
            f.write(out)
        shutil.copyfile(pngs[256], PNG)
        os.makedirs(HICOLOR, exist_ok=True)
        for size in HICOLOR_SIZES:
            shutil.copyfile(pngs[size], os.path.join(HICOLOR, f"skyreckon-{size}.png"))
    print(f"wrote {os.path.relpath(ICO, ROOT)} ({len(entries)} images), "
          f"{os.path.relpath(PNG, ROOT)} and {len(HICOLOR_SIZES)} pictures in "
          f"{os.path.relpath(HICOLOR, ROOT)}")


if __name__ == "__main__":
    main()
