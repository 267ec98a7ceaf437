#!/usr/bin/env python3
"""Checks that a Windows program carries an icon group with the given id and
images of the given sizes, all of 16 colours, as shortcuts show it.
Usage: check_exe_icon.py PROGRAM GROUP_ID SIZE...   e.g. weblaunch.exe 101 32 16
"""
import struct
import sys

RT_ICON, RT_GROUP_ICON = 3, 14


def resources(pe):
    """Returns {(type, name): data} for the resources of a PE file."""
    offset = struct.unpack_from('<I', pe, 0x3C)[0]
    assert pe[offset:offset + 4] == b'PE\0\0', 'not a PE file'
    sections = struct.unpack_from('<H', pe, offset + 6)[0]
    optional_size = struct.unpack_from('<H', pe, offset + 20)[0]
    optional = offset + 24
    magic = struct.unpack_from('<H', pe, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    rsrc_rva = struct.unpack_from('<I', pe, directories + 2 * 8)[0]
    table = optional + optional_size
    for i in range(sections):
        _, vsize, va, rawsize, raw = struct.unpack_from('<8sIIII', pe, table + 40 * i)
        if va <= rsrc_rva < va + max(vsize, rawsize):
            base = raw + (rsrc_rva - va)
            delta = va - raw
            break
    else:
        raise AssertionError('no resource section')

    found = {}

    def walk(dir_offset, path):
        named, ids = struct.unpack_from('<HH', pe, base + dir_offset + 12)
        for n in range(named + ids):
            name, target = struct.unpack_from('<II', pe, base + dir_offset + 16 + 8 * n)
            if target & 0x80000000:
                walk(target & 0x7FFFFFFF, path + [name])
            else:
                data_rva, size = struct.unpack_from('<II', pe, base + target)
                found[(path[0], path[1])] = pe[data_rva - delta:data_rva - delta + size]

    walk(0, [])
    return found


def main():
    pe = open(sys.argv[1], 'rb').read()
    group_id = int(sys.argv[2])
    sizes = sorted(int(s) for s in sys.argv[3:])
    res = resources(pe)
    group = res.get((RT_GROUP_ICON, group_id))
    if group is None:
        print(f'FAIL: no icon group {group_id}; groups: {[k[1] for k in res if k[0] == RT_GROUP_ICON]}')
        return 1
    _, kind, count = struct.unpack_from('<HHH', group, 0)
    images = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, icon_id = struct.unpack_from('<BBBBHHIH', group, 6 + 14 * i)
        image = res.get((RT_ICON, icon_id))
        assert image is not None, f'icon image {icon_id} missing'
        header_w, header_h2, header_planes, header_bits = struct.unpack_from('<iiHH', image, 4)
        images.append((w or 256, h or 256, header_bits))
        if header_w != (w or 256) or header_h2 != 2 * (h or 256) or header_bits != 4:
            print(f'FAIL: image {icon_id} is {header_w}x{header_h2 // 2} at {header_bits} bits')
            return 1
    got = sorted(w for w, h, _ in images)
    if got != sizes or any(w != h for w, h, _ in images):
        print(f'FAIL: icon {group_id} has images {images}, wanted {sizes} square')
        return 1
    print(f'icon {group_id}: {images}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
