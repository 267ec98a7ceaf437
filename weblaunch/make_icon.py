#!/usr/bin/env python3
"""Draws weblaunch.ico: a blue globe with a bright star, 32x32 and 16x16, 16 colours.

Run from this folder to make the icon again: python3 make_icon.py
"""
import math
import struct

# The standard 16-colour palette (index: B, G, R).
PALETTE = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128),
    (128, 128, 0), (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0),
    (0, 255, 255), (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255)]
# Indices as BGR above: 4 dark blue, 12 blue, 14 cyan, 11 yellow, 15 white, 0 black.
DARK_BLUE, BLUE, CYAN, YELLOW, WHITE, BLACK = 4, 12, 14, 11, 15, 0


def draw(size):
    """Returns rows top to bottom of palette indices, None for transparent."""
    c = (size - 1) / 2.0
    r = size / 2.0 - 0.5
    pixels = [[None] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            dx, dy = x - c, y - c
            d = math.hypot(dx, dy)
            if d > r + 0.01:
                continue
            if d > r - 1.0:
                pixels[y][x] = BLACK
                continue
            # Shade: lighter towards the upper left.
            light = (-dx - dy) / (2 * r)
            colour = BLUE if light > -0.25 else DARK_BLUE
            # Meridian and equator lines of the globe.
            u = dx / math.sqrt(max(r * r - dy * dy, 1e-9))
            step = 2.0 / (3 if size >= 32 else 2)
            if size >= 32 and (abs(dy) <= 0.5 or abs(((u + 1) % step) - step / 2) < 0.09):
                colour = CYAN
            if size < 32 and abs(dy) <= 0.5:
                colour = CYAN
            pixels[y][x] = colour
    # A four-pointed star at the upper right, over the globe's edge.
    sx, sy = (size * 3) // 4, size // 4
    arm = size // 4
    for y in range(size):
        for x in range(size):
            dx, dy = abs(x - sx), abs(y - sy)
            if (dx == 0 and dy <= arm) or (dy == 0 and dx <= arm) or (dx + dy <= max(1, size // 16)):
                pixels[y][x] = WHITE if dx + dy <= size // 16 else YELLOW
    return pixels


def image(size):
    pixels = draw(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b''.join(struct.pack('BBBB', b, g, r, 0) for (b, g, r) in PALETTE)
    xor_rows, and_rows = [], []
    for row in reversed(pixels):  # bottom-up
        nibbles = [0 if p is None else p for p in row]
        xor = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
        xor_rows.append(xor + b'\0' * (-len(xor) % 4))
        bits = 0
        mask = bytearray()
        for i, p in enumerate(row):
            bits = (bits << 1) | (1 if p is None else 0)
            if i % 8 == 7:
                mask.append(bits)
                bits = 0
        and_rows.append(bytes(mask) + b'\0' * (-len(mask) % 4))
    return header + palette + b''.join(xor_rows) + b''.join(and_rows)


def main():
    images = [(32, image(32)), (16, image(16))]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    out += b''.join(data for _, data in images)
    with open('weblaunch.ico', 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main()
