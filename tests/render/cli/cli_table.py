#!/usr/bin/env python3
"""The command line of skyloom_render, case by case: exit code, message, files.

Usage: cli_table.py EXE WORK_DIR [--wine]
With --wine the Windows program runs through wine (the caller has started the
Wine environment); the cases are the same, only the system's error texts differ
(Windows' own wording or Wine's).
"""
import os
import re
import shutil
import subprocess
import sys

EXE, WORK = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
WINE = '--wine' in sys.argv[3:]
USAGE_ERROR, FAILED, DONE = 2, 1, 0


def bmp_size(width, height):
    return 54 + ((width * 3 + 3) & ~3) * height


def run(args, env=None):
    command = ([os.environ.get('WINE', '/usr/lib/wine/wine64')] if WINE else []) + [EXE] + args
    result = subprocess.run(command, cwd=WORK, stdin=subprocess.DEVNULL, capture_output=True,
                            env=dict(os.environ, **(env or {})), timeout=300)
    return result.returncode, result.stdout, result.stderr.decode('latin-1').replace('\r', '')


def text(raw):
    return raw.decode('latin-1').replace('\r', '')


def is_bmp(path, width, height):
    raw = open(os.path.join(WORK, path), 'rb').read()
    return raw[:2] == b'BM' and len(raw) == bmp_size(width, height) and \
        int.from_bytes(raw[18:22], 'little') == width and int.from_bytes(raw[22:26], 'little') == height


def is_png_with(path, texts):
    raw = open(os.path.join(WORK, path), 'rb').read()
    return raw[:8] == b'\x89PNG\r\n\x1a\n' and all(b'tEXt' + t in raw for t in texts)


def usage_error(message):
    """Exit 2 with exactly this one line on stderr, nothing on stdout."""
    def check(code, out, err):
        want = f'skyloom_render: {message}; try --help\n'
        return code == USAGE_ERROR and err == want and not out, f'want exit 2 and {want!r}'
    return check


def done_with_file(path, width, height):
    def check(code, out, err):
        return code == DONE and not err and is_bmp(path, width, height), \
            f'want exit 0, no stderr and a {width}x{height} BMP {path}'
    return check


SMALL = ['--width', '24', '--height', '16']
# Seed 42 at 13 h with the default settings; the README shows it.
CODE_42 = '10000-02MT9-CNWDR-JRBZZ-ZZR00-1KC4P'
# A well-checked code whose first symbol says format version 2.
NEWER_CODE = '20000-00000-00000-00000-00000-0000J-G'

# (what, arguments, check(code, stdout, stderr) -> (good, what was wanted))
CASES = [
    ('--help lists the options and the exit codes', ['--help'], lambda c, o, e: (
        c == DONE and all(s in text(o) for s in [
            '--size WxH', '--count N', '--quiet', '--version', '--option=VALUE', '#RRGGBB',
            '- for standard output', '0..1', '--hour H', '.png', '"Render" text', '--code CODE', '--print-code',
            'Exit codes: 0 done, 1 could not render or write, 2 wrong command line.']),
        'exit 0 and every option and exit code in the text')),
    ('--version', ['--version'], lambda c, o, e: (
        c == DONE and re.fullmatch(r'skyloom_render \d+\.\d+\n', text(o)) is not None and not e,
        'exit 0 and "skyloom_render X.Y"')),
    ('an unknown option', ['--bogus', '1'], usage_error('unknown option "--bogus"')),
    ('an unknown option with =', ['--colour=red'], usage_error('unknown option "--colour"')),
    ('a single-dash option', ['-w', '5'], usage_error('unknown option "-w"')),
    ('a stray argument', ['wallpaper.bmp'], usage_error('unexpected argument "wallpaper.bmp"')),
    ('a value missing at the end', ['--width'], usage_error('--width needs a value')),
    ('a value missing before the next option', ['--seed', '--quiet'], usage_error('--seed needs a value')),
    ('a value given to a flag', ['--quiet=yes'], usage_error('--quiet takes no value')),
    ('width 0', ['--width', '0'], usage_error('--width: "0" is not a whole number from 1 to 16384')),
    ('width above the limit, joined', ['--width=16385'],
     usage_error('--width: "16385" is not a whole number from 1 to 16384')),
    ('height not a number', ['--height', '12px'],
     usage_error('--height: "12px" is not a whole number from 1 to 16384')),
    ('size without a height', ['--size', '64x'],
     usage_error('--size: "64x" is not WIDTHxHEIGHT with sides from 1 to 16384')),
    ('size with a zero side', ['--size=0x10'],
     usage_error('--size: "0x10" is not WIDTHxHEIGHT with sides from 1 to 16384')),
    ('a layout edited into nonsense', ['--layout', '30x20+0+0:1:1,30x20+10+10:2:2'],
     usage_error('--layout: "30x20+0+0:1:1,30x20+10+10:2:2": "30x20+10+10:2:2" overlaps an earlier scene')),
    ('a layout with an hour of 24', ['--layout=30x20+0+0:1:24'],
     usage_error('--layout: "30x20+0+0:1:24": "30x20+0+0:1:24" is not WIDTHxHEIGHT+LEFT+TOP:SEED:HOUR '
                 '(sides 1 to 16384, corner from 0, hour 0 to 23)')),
    ('a layout with a seed of its own', ['--layout', '30x20+0+0:1:1', '--seed', '4'],
     usage_error('--layout gives the size and each scene\'s seed and hour; leave out --seed, --hour, '
                 '--count, --width, --height and --size')),
    ('a layout of two scenes: their bounding box',
     ['--layout', '16x12+0+4:7:3,8x16+16+0:9:14', '--out', 'layout.bmp', '--quiet'],
     done_with_file('layout.bmp', 24, 16)),
    ('a projection that does not exist', ['--projection', 'foo'],
     usage_error('--projection: "foo" is not view, cube or equirect')),
    ('a cube of faces that are not square', ['--projection', 'cube', '--size', '64x32'],
     usage_error('--projection cube has square faces: --size N, not 64x32')),
    ('a cube of faces larger than the largest', ['--projection=CUBE', '--size', '4097'],
     usage_error('--projection cube: a face of 4097 is larger than the largest, 4096')),
    ('a panorama that is not 2:1', ['--projection', 'equirect', '--size', '300x200'],
     usage_error('--projection equirect is twice as wide as high (e.g. 4096x2048), not 300x200')),
    ('a panorama of one side', ['--projection', 'equirect', '--size', '300'],
     usage_error('--projection equirect is twice as wide as high (e.g. 4096x2048), not 300')),
    ('one side for the view', ['--size', '300'],
     usage_error('--size N (one side) is for --projection cube; give WIDTHxHEIGHT')),
    ('a field of 0 degrees', ['--fov', '0'],
     usage_error('--fov: "0" is not a number of degrees above 0 and below 180')),
    ('a field of 180 degrees', ['--fov=180'],
     usage_error('--fov: "180" is not a number of degrees above 0 and below 180')),
    ('a field that is no number', ['--fov', 'wide'],
     usage_error('--fov: "wide" is not a number of degrees above 0 and below 180')),
    ('a field for a cube', ['--projection', 'cube', '--size', '64', '--fov', '90'],
     usage_error("--fov sets the view's field; a cube or a panorama sees every direction")),
    ('one sky without a layout', ['--one-sky'],
     usage_error("--one-sky needs --layout: it spreads one sky over the layout's rectangles")),
    ('one sky with the classic look', ['--layout', '16x12+0+0:7:3,8x16+16+0:7:3', '--one-sky'],
     usage_error('--one-sky needs the telescope look (--style telescope), whose sky is a function of '
                 'direction')),
    ('one sky as a cube', ['--layout', '16x12+0+0:7:3', '--one-sky', '--projection', 'cube'],
     usage_error('--one-sky is a view of the desk; it cannot go with --projection cube')),
    ('a cube in the classic look: refused, never a wrong picture',
     ['--projection', 'cube', '--size', '64', '--out', 'classic.png'],
     usage_error('--projection cube needs the telescope look (--style telescope), whose sky is a '
                 'function of direction')),
    ('a panorama in the deep look', ['--style', 'deep', '--projection', 'equirect', '--size', '128x64'],
     usage_error('--projection equirect needs the telescope look (--style telescope), whose sky is a '
                 'function of direction')),
    ('light of the classic look', SMALL + ['--out', 'light.HDR'],
     usage_error('--out .hdr needs the telescope look (--style telescope), whose sky is a function of '
                 'direction; the other looks have no light beyond their bytes')),
    ('seed above 32 bits', ['--seed', '4294967296'],
     usage_error('--seed: "4294967296" is not a whole number from 0 to 4294967295')),
    ('negative seed', ['--seed', '-1'], usage_error('--seed: "-1" is not a whole number from 0 to 4294967295')),
    ('hour 24', ['--hour', '24'], usage_error('--hour: "24" is not a whole number from 0 to 23')),
    ('count 0', ['--count', '0'], usage_error('--count: "0" is not a whole number from 1 to 100000')),
    ('several pictures to standard output', ['--count', '2', '--out', '-'],
     usage_error('--count above 1 needs a file name for --out, not -')),
    ('empty file name', ['--out='], usage_error('--out: the file name is empty')),
    ('factor above 1', ['--suns', '1.5'], usage_error('--suns: "1.5" is not a number from 0 to 1')),
    ('factor below 0, joined', ['--stars=-0.1'], usage_error('--stars: "-0.1" is not a number from 0 to 1')),
    ('factor not a number', ['--nebulae', 'many'], usage_error('--nebulae: "many" is not a number from 0 to 1')),
    ('scheme 3', ['--sun-scheme', '3'],
     usage_error('--sun-scheme: "3" is not 0 (chosen), 1 (random) or 2 (mixture)')),
    ('colour by name', ['--sun-color', 'red'],
     usage_error('--sun-color: "red" is not a colour RRGGBB or #RRGGBB (hexadecimal)')),
    ('colour with five digits', ['--nebula-color=#12345'],
     usage_error('--nebula-color: "#12345" is not a colour RRGGBB or #RRGGBB (hexadecimal)')),
    ('flares neither on nor off', ['--flares', 'yes'], usage_error('--flares: "yes" is not on or off')),
    ('every value form at once', SMALL + ['--quiet', '--seed=3', '--sun-color', '#FF8000',
                                          '--nebula-color=00ff66', '--flares', 'ON', '--dark-patches=Off',
                                          '--suns', '1', '--stars=0', '--nebulae', '0.5', '--out', 'forms.bmp'],
     done_with_file('forms.bmp', 24, 16)),
    ('a name ending in .png writes a PNG with its texts',
     SMALL + ['--quiet', '--seed=11', '--hour=6', '--out', 'picture.PNG'], lambda c, o, e: (
         c == DONE and not e and is_png_with('picture.PNG', [b'Seed\x0011', b'Hour\x006', b'Width\x0024']),
         'exit 0 and a PNG with the texts Seed, Hour and Width')),
    ('--size sets both sides', ['--size', '40x30', '--seed', '1', '--quiet', '--out=size.bmp'],
     done_with_file('size.bmp', 40, 30)),
    ('reports without --quiet', SMALL + ['--seed', '9', '--out', 'report.bmp'], lambda c, o, e: (
        c == DONE and not e and re.fullmatch(r'size 24x16\nseed 9\ntime [0-9.]+ ms\nwrote report\.bmp\n', text(o))
        is not None, 'exit 0 and the lines size, seed, time, wrote')),
    ('--out - writes the picture to standard output', SMALL + ['--seed', '7', '--out', '-'], lambda c, o, e: (
        c == DONE and o[:2] == b'BM' and len(o) == bmp_size(24, 16) and 'seed 7\n' in e,
        'exit 0, exactly the BMP on stdout and the reports on stderr')),
    ('--out - with --quiet', SMALL + ['--seed', '7', '--out', '-', '--quiet'], lambda c, o, e: (
        c == DONE and len(o) == bmp_size(24, 16) and not e, 'exit 0, the BMP on stdout, nothing on stderr')),
    ('--code with another scene option', SMALL + ['--code', CODE_42, '--suns', '0.5'],
     usage_error('--code holds the whole scene; it cannot go with --suns')),
    ('--code with --seed before it', SMALL + ['--seed', '3', '--code', CODE_42],
     usage_error('--code holds the whole scene; it cannot go with --seed')),
    ('--code with --count', SMALL + ['--code', CODE_42, '--count', '2'],
     usage_error('--code holds the whole scene; it cannot go with --count')),
    ('--code with a mistyped character', SMALL + ['--code', CODE_42.replace('MT9', 'MT8')],
     usage_error(f'--code: "{CODE_42.replace("MT9", "MT8")}" does not check out: '
                 'a character is mistyped or two are swapped')),
    ('--code with a character no code has', SMALL + ['--code=10000-02MU9'],
     usage_error('--code: "10000-02MU9" has a character that no code has at 10 ("U")')),
    ('--code too short', SMALL + ['--code', '1000'], usage_error('--code: "1000" has 4 characters; a code has 30')),
    ('--code of a newer format', SMALL + ['--code', NEWER_CODE],
     usage_error(f'--code: "{NEWER_CODE}" is of format version 2, made by a newer Skyloom; this one reads version 1')),
    ('--code empty', SMALL + ['--code='], usage_error('--code: "" is empty')),
    ('--code draws its scene, --print-code prints it back in any case',
     SMALL + ['--code', CODE_42.lower(), '--print-code', '--out', 'code.png'], lambda c, o, e: (
         c == DONE and not e and re.fullmatch(
             f'size 24x16\nseed 42\ncode {CODE_42}\ntime [0-9.]+ ms\nwrote code\.png\n', text(o)) is not None
         and is_png_with('code.png', [b'Seed\x0042', b'Hour\x0013', b'Code\x00' + CODE_42.encode()]),
         'exit 0, the code printed and its texts in the PNG')),
    ('--print-code with --quiet prints only the codes',
     SMALL + ['--seed', '42', '--hour', '13', '--print-code', '--quiet', '--out', 'q.bmp'],
     lambda c, o, e: (c == DONE and not e and text(o) == f'code {CODE_42}\n', 'exit 0 and one line "code ..."')),
    ('a missing folder', SMALL + ['--quiet', '--out', 'no/such/folder/x.bmp'], lambda c, o, e: (
        c == FAILED and not o and re.fullmatch(
            'skyloom_render: cannot write no/such/folder/x.bmp: ' +
            ('(The system cannot find the path specified|Path not found)\n' if WINE
             else 'No such file or directory\n'), e)
        is not None, 'exit 1 and the system\'s reason')),
    ('a folder in the way of the file', SMALL + ['--quiet', '--out', 'in_the_way'], lambda c, o, e: (
        c == FAILED and re.fullmatch(
            'skyloom_render: cannot write in_the_way: ' + ('(Access (is )?denied|(The d|D)irectory name (is )?invalid[.]?)\n' if WINE
             else 'Is a directory\n'), e)
        is not None, 'exit 1 and the system\'s reason')),
]


def check_count():
    """--count renders seeds S, S+1, ... into name-<seed>.ext, each the same
    picture as a single run with that seed."""
    problems = []
    MID = ['--size', '64x48']  # big enough that two seeds differ
    code, out, err = run(MID + ['--seed', '4294967294', '--count', '3', '--out', 'many.bmp'])
    names = ['many-4294967294.bmp', 'many-4294967295.bmp', 'many-0.bmp']
    seeds = re.findall(r'^seed (\d+)$', text(out), re.M)
    if code != DONE or seeds != ['4294967294', '4294967295', '0'] or \
            not all(is_bmp(n, 64, 48) for n in names) or os.path.exists(os.path.join(WORK, 'many.bmp')):
        problems.append(f'--count 3 from 4294967294: exit {code}, seeds {seeds}, files {sorted(os.listdir(WORK))}')
    code, _, _ = run(MID + ['--seed', '4294967295', '--quiet', '--out', 'single.bmp'])
    if code != DONE or open(os.path.join(WORK, 'single.bmp'), 'rb').read() != \
            open(os.path.join(WORK, 'many-4294967295.bmp'), 'rb').read():
        problems.append('the second picture of a run differs from a single run with its seed')
    if open(os.path.join(WORK, 'many-0.bmp'), 'rb').read() == open(os.path.join(WORK, 'single.bmp'), 'rb').read():
        problems.append('two seeds gave the same picture')
    code, _, _ = run(MID + ['--seed', '5', '--count', '2', '--quiet', '--out', 'dir.d/pic'])
    if code != DONE or not is_bmp('dir.d/pic-5', 64, 48) or not is_bmp('dir.d/pic-6', 64, 48):
        problems.append(f'--count 2 without extension: exit {code}, {sorted(os.listdir(os.path.join(WORK, "dir.d")))}')
    code, _, _ = run(MID + ['--seed', '5', '--count', '1', '--quiet', '--out', 'kept.bmp'])
    if code != DONE or not is_bmp('kept.bmp', 64, 48):
        problems.append('--count 1 did not keep the name as given')
    return problems


def check_no_opengl():
    """Without an OpenGL driver: one line that says what is missing, exit 1."""
    if WINE:
        return []  # Wine's opengl32 needs its X11 driver; the native run shows the message
    code, out, err = run(SMALL + ['--out', 'nogl.bmp'], env={'__EGL_VENDOR_LIBRARY_FILENAMES': '/nonexistent.json'})
    if code != FAILED or err.count('\n') != 1 or not err.startswith('skyloom_render: no OpenGL: ') or \
            'apt-get install' not in err or 'Assert' in err:
        return [f'without OpenGL: exit {code}, stderr {err!r}']
    return []


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(os.path.join(WORK, 'in_the_way'))
    os.makedirs(os.path.join(WORK, 'dir.d'))
    failures = []
    failed = 0
    for what, args, check in CASES:
        code, out, err = run(args)
        good, wanted = check(code, out, err)
        print(f'{"ok" if good else "FAIL"}: {what}')
        if not good:
            failed += 1
            failures.append(f'{what}: {args}: exit {code}, stdout {out[:200]!r}, stderr {err!r}; {wanted}')
    for check in (check_count, check_no_opengl):
        problems = check()
        print(f'{"ok" if not problems else "FAIL"}: {check.__doc__.splitlines()[0]}')
        failed += 1 if problems else 0
        failures += problems
    for f in failures:
        print('FAIL:', f)
    print(f'{len(CASES) + 2 - failed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
