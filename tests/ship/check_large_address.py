#!/usr/bin/env python3
"""Checks that 32-bit Windows programs are linked large-address-aware (the PE
file header's characteristic 0x0020). Exits 77 (skipped) when a program is
not built.
Usage: check_large_address.py PROGRAM...
"""
import os
import struct
import sys

LARGE_ADDRESS_AWARE = 0x0020
I386 = 0x014C


def main():
    status = 0
    for path in sys.argv[1:]:
        if not os.path.exists(path):
            print(f"skipped: {path} is not built")
            return 77
        pe = open(path, 'rb').read()
        offset = struct.unpack_from('<I', pe, 0x3C)[0]
        assert pe[offset:offset + 4] == b'PE\0\0', f'{path}: not a PE file'
        machine, = struct.unpack_from('<H', pe, offset + 4)
        characteristics, = struct.unpack_from('<H', pe, offset + 22)
        if machine != I386:
            print(f"FAIL: {path} is not a 32-bit program (machine {machine:#x})")
            status = 1
        elif not characteristics & LARGE_ADDRESS_AWARE:
            print(f"FAIL: {path} is not large-address-aware ({characteristics:#06x})")
            status = 1
        else:
            print(f"ok: {path} is large-address-aware")
    return status


if __name__ == '__main__':
    sys.exit(main())
