#!/usr/bin/env python3
"""Shows that check_language_files.py fails on each kind of broken file.

Each case copies the shipped language files and the two sources the check
reads into a scratch tree, breaks one file and expects the check to fail
with a message naming the fault. Usage: test_language_check.py REPOSITORY_ROOT
"""
import os
import shutil
import sys

from scratchtree import run_fault_cases

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = ['app/localisation/stringtable.h', 'app/localisation/languagename.cpp']


def replace(name, old, new):
    def edit(data):
        path = os.path.join(data, name)
        raw = open(path, 'rb').read()
        assert old in raw, (name, old)
        open(path, 'wb').write(raw.replace(old, new, 1))
    return edit


def write(name, raw):
    def edit(data):
        open(os.path.join(data, name), 'wb').write(raw)
    return edit


def as_utf8(name):
    def edit(data):
        path = os.path.join(data, name)
        text = open(path, 'rb').read().decode('cp1252')
        open(path, 'wb').write(text.encode('utf-8'))
    return edit


def as_cp1252(name):
    def edit(data):
        path = os.path.join(data, name)
        text = open(path, 'rb').read().decode('cp1250')
        open(path, 'wb').write(text.encode('cp1252', errors='replace'))
    return edit


# (what is broken, edit of the data folder, text the check must print)
CASES = [
    ('a line ends with LF only', replace('text_german.ini', b'T_NONE=Keine\r\n', b'T_NONE=Keine\n'),
     "text_german.ini:7: line ends with b'\\n', not CR LF"),
    ('every line ends with LF only', lambda d: write('text_french.ini', open(
        os.path.join(d, 'text_french.ini'), 'rb').read().replace(b'\r\n', b'\n'))(d),
     "text_french.ini:1: line ends with b'\\n', not CR LF"),
    ('a line ends with CR only', replace('text_dutch.ini', b'T_HELP=Help\r\n', b'T_HELP=Help\r'),
     "text_dutch.ini:32: line ends with b'\\r', not CR LF"),
    ('the last line is unterminated', lambda d: write('text_english.ini', open(
        os.path.join(d, 'text_english.ini'), 'rb').read().rstrip(b'\r\n'))(d),
     'text_english.ini: the last line has no CR LF'),
    ('saved as UTF-8', as_utf8('text_german.ini'), 'text_german.ini: saved as UTF-8, not in cp1252'),
    ('Polish saved in the Western code page', as_cp1252('text_polish.ini'), 'text_polish.ini: T_LANGUAGE has a stray "?"'),
    ('an empty file', write('text_norwegian.ini', b''), 'text_norwegian.ini: missing T_LANGUAGE'),
    ('a key is missing', replace('text_swedish.ini', b'T_EXIT=Avsluta\r\n', b''),
     'text_swedish.ini: missing T_EXIT'),
    ('a key is misspelt', replace('text_danish.ini', b'T_EXIT=', b'T_EXTI='),
     'text_danish.ini: unknown keys T_EXTI'),
    ('a key appears twice', replace('text_finnish.ini', b'T_HELP=Ohje\r\n', b'T_HELP=Ohje\r\nT_HELP=Apua\r\n'),
     'T_HELP appears twice'),
    ('a byte order mark', lambda d: write('text_italian.ini', b'\xef\xbb\xbf' + open(
        os.path.join(d, 'text_italian.ini'), 'rb').read())(d),
     'text_italian.ini: starts with a UTF-8 byte order mark'),
    ('a code page key that names another code page', replace('text_russian.ini', b'CODEPAGE=1251', b'CODEPAGE=1252'),
     'text_russian.ini: CODEPAGE=1252, but a russian file is in code page 1251'),
    ('a code page key below the texts', lambda d: write('text_greek.ini', open(
        os.path.join(d, 'text_greek.ini'), 'rb').read().replace(b'CODEPAGE=1253\r\n', b'') + b'CODEPAGE=1253\r\n')(d),
     'text_greek.ini: CODEPAGE is not the first line after [Text]'),
    ('Japanese saved in the Western code page', lambda d: write('text_japanese.ini', open(
        os.path.join(d, 'text_japanese.ini'), 'rb').read().decode('cp932').encode('cp1252', errors='replace'))(d),
     'text_japanese.ini: T_LANGUAGE has a stray "?"'),
    ('an untranslated file', lambda d: shutil.copy(os.path.join(d, 'text_english.ini'),
                                                   os.path.join(d, 'text_spanish.ini')),
     'text_spanish.ini: not translated'),
]


def main():
    cases = [('nothing', lambda d: None, ' language files checked: ')] + CASES
    # The cases edit the data folder.
    cases = [(what, lambda root, edit=edit: edit(os.path.join(root, 'data')), expected)
             for what, edit, expected in cases]
    return run_fault_cases(os.path.join(HERE, 'check_language_files.py'), sys.argv[1], SOURCES, cases)

if __name__ == '__main__':
    sys.exit(main())
