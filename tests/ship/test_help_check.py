#!/usr/bin/env python3
"""Shows that check_help_pages.py fails when the help and the program disagree.

Each case copies the data folder and the sources the check reads into a
scratch tree, changes one side and expects the check to fail with a message
naming the difference. Usage: test_help_check.py REPOSITORY_ROOT
"""
import os
import subprocess
import sys
import tempfile

from scratchtree import fresh_tree

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = ['app/localisation/stringtable.h', 'app/shell/traymenu_win.cpp',
           'app/configure/configurecontrols_win.cpp', 'app/settings/settings.cpp']


def replace(path, old, new):
    def edit(root):
        full = os.path.join(root, path)
        text = open(full, encoding='cp1252').read()
        assert old in text, (path, old)
        open(full, 'w', encoding='cp1252', newline='').write(text.replace(old, new, 1))
    return edit


# (what differs, edit of the scratch tree, text the check must print)
CASES = [
    ('a menu item the help leaves out', replace('data/help.htm', '<tr><td>Help...</td><td>Opens this help page.</td></tr>', ''),
     "help.htm: the menu table lists ['Skyloom', 'Settings...'"),
    ('a new menu item in the program', replace('app/shell/traymenu_win.cpp', '{ID_EXIT, "%s", T_EXIT},',
                                              '{ID_EXIT, "%s", T_EXIT},\n    {ID_PAUSE, "%s", T_NEVER},'),
     "'Exit', 'Never']"),
    ('a setting the help leaves out', replace('data/help.htm', '<tr><td>Nebula color</td>', '<tr><td>Nebula colour</td>'),
     'help.htm: the settings table lists'),
    ('a new control on the Settings page', replace('app/configure/configurecontrols_win.cpp', '{IDC_SUNFLARES, T_SUNFLARES},',
                                                   '{IDC_SUNFLARES, T_SUNFLARES},\n    {IDC_SPEED_GROUP, T_EVERYDAY},'),
     "the Settings page shows ['Show sun flares', 'Every day'"),
    ('a new registry value', replace('app/settings/settings.cpp', 'CRegistryInt UCC(',
                                     'CRegistryInt LastChange(SKYLOOM_REGISTRY_KEY, "LastChange", 0);\nCRegistryInt UCC('),
     "help.htm: the privacy table lacks ['LastChange']"),
    ('a value the help lists but the program does not keep', replace('data/help.htm', '<code>UCA</code>, <code>UCC</code>',
                                                                   '<code>UCA</code>, <code>UCC</code>, <code>UCD</code>'),
     "names ['UCD'] the program does not keep"),
]


def main():
    repo = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        for what, edit, expected in [('nothing', lambda r: None, 'help pages checked')] + CASES:
            root = os.path.join(scratch, 'root')
            fresh_tree(repo, root, SOURCES)
            edit(root)
            result = subprocess.run([sys.executable, os.path.join(HERE, 'check_help_pages.py'), root],
                                    capture_output=True, text=True)
            output = result.stdout + result.stderr
            want = 0 if what == 'nothing' else 1
            if result.returncode != want or expected not in output:
                failures += 1
                print(f'FAIL: {what}: exit {result.returncode} (want {want}), no "{expected}" in:\n{output}')
            else:
                print(f'ok: {what}')
    print(f'{len(CASES) + 1 - failures} passed, {failures} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
