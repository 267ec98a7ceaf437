#!/usr/bin/env python3
"""Shows that check_help_pages.py fails when the help and the program disagree.

Each case copies the data folder and the sources the check reads into a
scratch tree, changes one side and expects the check to fail with a message
naming the difference. Usage: test_help_check.py REPOSITORY_ROOT
"""
import os
import re
import sys

from scratchtree import run_fault_cases

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = ['app/localisation/stringtable.h', 'app/shell/traymenu_win.cpp',
           'app/configure/configurecontrols_win.cpp', 'app/settings/settings.cpp',
           'app/localisation/firstlanguage_win.cpp', 'app/shell/main_win.cpp',
           'app/configure/configure_win.cpp', 'app/configure/configureintro_win.cpp',
           'app/configure/makerinfo.cpp', 'resources/configure.rc', 'resources/skyloom.rc',
           'installer/skyloom.nsi', 'app/shell/historywindow_win.cpp']


def key_count(repo):
    header = open(os.path.join(repo, 'app/localisation/stringtable.h')).read()
    return len(re.findall(r'\b(T_[A-Z0-9_]+)\b', re.search(r'enum ETextKey \{(.*?)T_COUNT', header, re.S).group(1)))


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
    ('a new menu item in the program', replace('app/shell/traymenu_win.cpp', '{ID_EXIT, L"", L"", T_EXIT},',
                                              '{ID_EXIT, L"", L"", T_EXIT},\n    {ID_PAUSE, L"", L"", T_NEVER},'),
     "'Exit', 'Never']"),
    ('a setting the help leaves out', replace('data/help.htm', '<tr><td>Nebula color</td>', '<tr><td>Nebula colour</td>'),
     'help.htm: the settings table lists'),
    ('a new control on the Settings page', replace('app/configure/configurecontrols_win.cpp', '{IDC_SUNFLARES, T_SUNFLARES},',
                                                   '{IDC_SUNFLARES, T_SUNFLARES},\n    {IDC_SPEED_GROUP, T_EVERYDAY},'),
     "the Settings page shows ['Show sun flares', 'Every day'"),
    ('a new registry value', replace('app/settings/settings.cpp', 'CRegistryInt UCC(',
                                     'CRegistryInt LastChange(SKYLOOM_REGISTRY_KEY, "LastChange", 0);\nCRegistryInt UCC('),
     "help.htm: the privacy table lacks ['LastChange']"),
    ("a window's own value the help leaves out",
     replace('data/help.htm', '<tr><td><code>HistoryWindowPlace</code></td>', '<tr><td>'),
     "help.htm: the privacy table lacks ['HistoryWindowPlace']"),
    ('a value the help lists but the program does not keep', replace('data/help.htm', '<code>UCA</code>, <code>UCC</code>',
                                                                   '<code>UCA</code>, <code>UCC</code>, <code>UCD</code>'),
     "names ['UCD'] the program does not keep"),
    ('a new fixed English text in a dialog', replace('resources/configure.rc', '  CTEXT "", IDC_TRANSLATOR,',
                                                   '  LTEXT "Made in the stars.", -1, 7, 7, 50, 8\n  CTEXT "", IDC_TRANSLATOR,'),
     'sky_translations.htm: the fixed English text "Made in the stars." is not in its list'),
    ('a fixed English text the program no longer has', replace('app/shell/main_win.cpp', 'Thank you for installing Skyloom by Quillon !',
                                                              'Welcome to Skyloom by Quillon!'),
     'lists "Thank you for installing Skyloom by Quillon !" as fixed English, but the program has no such text'),
    ('the product texts left out of the fixed English', replace('data/sky_translations.htm', 'the product descriptions and prices',
                                                               'the product names'),
     'the list of fixed English texts lacks the product descriptions and prices'),
    ('the old first-language statement', replace('data/sky_translations.htm', 'it looks for the file of the\nlanguage of your regional format,',
                                                 'it looks for the file of the\nWindows language it runs on,'),
     'sky_translations.htm: the first language comes from the regional format'),
    ('a program that follows the display language', replace('app/localisation/firstlanguage_win.cpp', 'GetThreadLocale()',
                                                           'GetUserDefaultUILanguage()'),
     'help.htm: the first language does not come from the regional format'),
    ('an uninstall section silent on the history', replace('data/help.htm', '<code>%LOCALAPPDATA%\\Skyloom\\History</code> (see',
                                                           '<code>%LOCALAPPDATA%\\Skyloom</code> (see'),
     'help.htm: the uninstall section does not say that the history'),
    ('an uninstaller that removes the history', replace('installer/skyloom.nsi', '  RMDir "$LOCALAPPDATA\\Skyloom"',
                                                        '  RMDir /r "$LOCALAPPDATA\\Skyloom"'),
     'help.htm: the uninstall section names the history, which the uninstaller removes'),
]


def main():
    repo = sys.argv[1]
    keys = key_count(repo)
    cases = CASES + [
        ('a key count that is not the string table\'s',
         replace('data/sky_translations.htm', f'all of these {keys} keys', f'all of these {keys - 3} keys'),
         f'sky_translations.htm: says {keys - 3} keys, the string table has {keys}'),
        ('a new key the pages do not count', replace('app/localisation/stringtable.h', '  T_COUNT', '  T_NEWKEY,\n  T_COUNT'),
         f'sky_translations.htm: says {keys} keys, the string table has {keys + 1}'),
    ]
    return run_fault_cases(os.path.join(HERE, 'check_help_pages.py'), repo, SOURCES,
                           [('nothing', lambda r: None, 'help pages checked')] + cases)

if __name__ == '__main__':
    sys.exit(main())
