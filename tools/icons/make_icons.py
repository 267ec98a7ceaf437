#!/usr/bin/env python3
"""Draws the tray icons as 16-colour .ico files: a shaded sphere with a sparkle,
blue for idle (108: 32x32 and 16x16) and red for busy (135: 16x16).

The sphere has a dark rim so it stands out on light and dark taskbars alike; at
16x16 every pixel is placed by supersampling and snapping to the palette.

usage: make_icons.py OUT_DIR   (writes idle.ico and busy.ico)
"""
import math
import struct
import sys

SUPERSAMPLE = 8

# Dark rim to light highlight; index 0 is unused (transparent pixels use the mask).
def ramp(hue_rgb):
    r, g, b = hue_rgb
    colours = [(0, 0, 0)]
    steps = 13
    for i in range(steps):
        t = i / (steps - 1)
        if t < 0.7:
            k = 0.15 + 0.85 * t / 0.7
            colours.append((int(r * k), int(g * k), int(b * k)))
        else:
            k = (t - 0.7) / 0.3
            colours.append((int(r + (255 - r) * k * 0.8), int(g + (255 - g) * k * 0.8),
                            int(b + (255 - b) * k * 0.8)))
    colours.append((255, 255, 255))   # sparkle
    colours.append((255, 255, 200))   # sparkle glow
    while len(colours) < 16:
        colours.append((0, 0, 0))
    return colours


def shade(x, y, size):
    """Colour level 0..1 of the sphere at (x, y), or None outside it; 'rim' on the edge."""
    c = size / 2.0
    radius = size * 0.44
    dx, dy = (x - c) / radius, (y - c - size * 0.02) / radius
    d2 = dx * dx + dy * dy
    if d2 > 1.0:
        return None
    if d2 > (1.0 - 1.6 / radius) ** 2:
        return 'rim'
    dz = math.sqrt(1.0 - d2)
    lx, ly, lz = -0.5, -0.6, 0.62
    n = math.sqrt(lx * lx + ly * ly + lz * lz)
    light = max(0.0, (dx * lx + dy * ly + dz * lz) / n)
    return 0.12 + 0.88 * light ** 1.2


def sparkle(x, y, size):
    """A four-pointed star at the upper right: 1 core, 0.5 glow, 0 none."""
    sx, sy = size * 0.80, size * 0.19
    arm = size * 0.17
    ax, ay = abs(x - sx), abs(y - sy)
    width = max(0.5, size / 32.0)
    if ax < width and ay < arm or ay < width and ax < arm:
        return 1.0
    if ax + ay < size * 0.12:
        return 0.5
    return 0.0


def render(size, hue):
    palette = ramp(hue)
    rim_index, white, glow = 1, 14, 15
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            inside = 0
            level = 0.0
            rim = 0
            star = 0.0
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    x = px + (sx + 0.5) / SUPERSAMPLE
                    y = py + (sy + 0.5) / SUPERSAMPLE
                    s = shade(x, y, size)
                    star = max(star, sparkle(x, y, size))
                    if s is None:
                        continue
                    inside += 1
                    if s == 'rim':
                        rim += 1
                    else:
                        level += s
            n = SUPERSAMPLE * SUPERSAMPLE
            if star >= 1.0:
                row.append(white)
            elif star > 0 and inside < n // 2:
                row.append(glow)
            elif inside < n // 2:
                row.append(None)
            elif rim * 2 > inside:
                row.append(rim_index)
            else:
                lit = level / max(1, inside - rim)
                row.append(2 + min(11, int(lit * 12)))
        pixels.append(row)
    return palette, pixels


def icon_image(size, hue):
    palette, pixels = render(size, hue)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in palette)
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor = b''
    mask = b''
    for row in reversed(pixels):   # bottom-up
        nibbles = [0 if p is None else p for p in row]
        line = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
        xor += line + b'\0' * (xor_stride - len(line))
        bits = 0
        mline = bytearray(and_stride)
        for i, p in enumerate(row):
            if p is None:
                mline[i // 8] |= 0x80 >> (i % 8)
        mask += bytes(mline)
    return header + pal + xor + mask


def write_ico(path, images):
    count = len(images)
    offset = 6 + 16 * count
    directory = b''
    data = b''
    for size, blob in images:
        directory += struct.pack('<BBBBHHII', size % 256, size % 256, 16, 0, 1, 4, len(blob), offset + len(data))
        data += blob
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 1, count) + directory + data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else '.'
    blue = (40, 110, 255)
    red = (255, 40, 30)
    write_ico(f'{out}/idle.ico', [(32, icon_image(32, blue)), (16, icon_image(16, blue))])
    write_ico(f'{out}/busy.ico', [(16, icon_image(16, red))])


if __name__ == '__main__':
    main()
