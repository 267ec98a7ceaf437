#!/usr/bin/env python3
"""Whether a picture continues across a vertical line: the steps between the
columns either side of x (rows y0 to y1) against the steps beside it, on each
side. Prints the ratio; exits 1 when it is above the limit (default 1.5).
Usage: seam.py PICTURE X Y0 Y1 [LIMIT]
"""
import subprocess
import sys


def main(path, x, y0, y1, limit=1.5):
    size = subprocess.run(['identify', '-format', '%w %h', path], capture_output=True, check=True).stdout
    width, height = (int(v) for v in size.split())
    pixels = subprocess.run(['convert', path, '-depth', '8', 'rgb:-'], capture_output=True, check=True).stdout

    def lum(cx, cy):
        i = (cy * width + cx) * 3
        return 0.2126 * pixels[i] + 0.7152 * pixels[i + 1] + 0.0722 * pixels[i + 2]

    across = inside = 0.0
    for y in range(y0, y1):
        across += abs(lum(x - 1, y) - lum(x, y))
        inside += 0.5 * (abs(lum(x - 2, y) - lum(x - 1, y)) + abs(lum(x, y) - lum(x + 1, y)))
    ratio = across / max(inside, 1e-9)
    print(f'{ratio:.3f}')
    return 0 if ratio <= limit else 1


if __name__ == '__main__':
    args = sys.argv[1:]
    sys.exit(main(args[0], int(args[1]), int(args[2]), int(args[3]), *(float(a) for a in args[4:5])))
