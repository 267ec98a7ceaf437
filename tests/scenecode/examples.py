#!/usr/bin/env python3
"""The scene codes that the help page and the README show are real: each is
drawn by the command-line renderer, which prints the same code back, and the
README's example is seed 42 at 13 h.

Usage: examples.py RENDERER WORK_DIR
"""
import os
import re
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
CODE = r'[0-9A-HJKMNP-TV-Z]{5}(?:-[0-9A-HJKMNP-TV-Z]{5}){5}'


def main():
    renderer, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    help_page = open(os.path.join(ROOT, 'data', 'help.htm'), encoding='cp1252').read()
    readme = open(os.path.join(ROOT, 'README.md'), encoding='utf-8').read()
    shown = {('help.htm', c) for c in re.findall(r'<code class="scene-code">(' + CODE + ')</code>', help_page)}
    shown |= {('help.htm -CODE', c) for c in re.findall(r'-CODE\s+(' + CODE + ')', help_page)}
    shown |= {('README', c) for c in re.findall(r'`(' + CODE + ')`', readme)}
    errors = []
    if not any(w == 'help.htm' for w, _ in shown) or not any(w == 'README' for w, _ in shown):
        errors.append(f'no example code found in the help page and the README: {sorted(shown)}')
    for where, code in sorted(shown):
        out = os.path.join(work, code + '.png')
        result = subprocess.run([renderer, '--code', code, '--size', '64x36', '--print-code', '--quiet',
                                 '--out', out], capture_output=True, text=True, timeout=120)
        if result.returncode != 0 or result.stdout != f'code {code}\n' or not os.path.getsize(out):
            errors.append(f'{where}: {code} does not draw: exit {result.returncode}, {result.stdout!r} {result.stderr!r}')
        else:
            print(f'ok: {where} shows {code}')
    readme_codes = [c for w, c in shown if w == 'README']
    for code in readme_codes:
        result = subprocess.run([renderer, '--seed', '42', '--hour', '13', '--size', '8x8', '--print-code',
                                 '--quiet', '--out', os.path.join(work, 'seed42.bmp')],
                                capture_output=True, text=True, timeout=120)
        if result.stdout != f'code {code}\n':
            errors.append(f'README: {code} is not seed 42 at 13 h with the defaults ({result.stdout!r})')
    for e in errors:
        print('FAIL:', e)
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
