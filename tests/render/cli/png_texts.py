#!/usr/bin/env python3
"""Prints the tEXt chunks of a PNG file as KEY=VALUE lines (Latin-1 as UTF-8).

Checks the container on the way: the signature, every chunk's CRC, IHDR first
and IEND last. Exits 1 with a reason when any of it is wrong.
Usage: png_texts.py FILE.png
"""
import struct
import sys
import zlib


def main(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: no PNG signature')
    at, kinds, texts = 8, [], []
    while at < len(data):
        if at + 12 > len(data):
            sys.exit(f'{path}: truncated chunk at {at}')
        length, kind = struct.unpack_from('>I4s', data, at)
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack_from('>I', data, at + 8 + length)
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            sys.exit(f'{path}: bad CRC in {kind!r}')
        kinds.append(kind)
        if kind == b'tEXt':
            key, _, value = body.partition(b'\0')
            texts.append((key.decode('latin-1'), value.decode('latin-1')))
        at += 12 + length
    if not kinds or kinds[0] != b'IHDR' or kinds[-1] != b'IEND':
        sys.exit(f'{path}: chunks {kinds}')
    for key, value in texts:
        print(f'{key}={value}')


if __name__ == '__main__':
    main(sys.argv[1])
