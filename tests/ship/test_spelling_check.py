#!/usr/bin/env python3
"""Shows that check_spelling.py fails on a misspelt word in each kind of check.

Each case copies the shipped language files into a scratch tree, plants one
misspelling (or an unknown name) in one file, written back in that file's code
page, and expects the check to fail naming the word and its key.
Usage: test_spelling_check.py REPOSITORY_ROOT
"""
import os
import re
import sys

from check_language_files import CODE_PAGE_OF
from scratchtree import run_fault_cases

HERE = os.path.dirname(os.path.abspath(__file__))


def plant(lang, old, new):
    def edit(root):
        path = os.path.join(root, 'data', f'text_{lang}.ini')
        code_page = CODE_PAGE_OF[lang]
        text = open(path, 'rb').read().decode(code_page)
        assert old in text, (lang, old)
        open(path, 'wb').write(text.replace(old, new, 1).encode(code_page))
    return edit


# (what is planted, edit of the data folder, text the check must print); the
# check reads only the language of the case, so the dictionaries load once each.
CASES = [
    ('the Czech misspelling this check was made for', plant('czech', 'Barva sluncí', 'Barva slunců'),
     'text_czech.ini: T_SUNSCOLOR: unknown word "slunců"'),
    ('a German typo', plant('german', 'T_HELP=Hilfe', 'T_HELP=Hilfee'),
     'text_german.ini: T_HELP: unknown word "Hilfee"'),
    ('a Russian typo, in code page 1251', plant('russian', 'T_HELP=Справка', 'T_HELP=Спраавка'),
     'text_russian.ini: T_HELP: unknown word "Спраавка"'),
    ('a Korean typo, in code page 949', plant('korean', 'T_HELP=도움말', 'T_HELP=도음말'),
     'text_korean.ini: T_HELP: unknown word "도음말"'),
    ('a Romanian typo among cedilla letters', plant('romanian', 'Ieşire', 'Ieşiire'),
     'text_romanian.ini: T_EXIT: unknown word "Ieșiire"'),
    ('a Finnish typo (Voikko)', plant('finnish', 'Vaihda taustakuva', 'Vaihda taustakuwa'),
     'text_finnish.ini: T_CHANGEWALLPAPER: unknown word "taustakuwa"'),
    ('a Japanese typo (MeCab)', plant('japanese', 'ダウンロード', 'ダウンロウド'),
     'text_japanese.ini: T_DOWNLOADFREETRIAL: unknown word "ダウンロウド"'),
    ('a traditional character in Simplified Chinese', plant('chinese', 'T_CHANGEWALLPAPER=更换壁纸', 'T_CHANGEWALLPAPER=更换壁紙'),
     'text_chinese.ini: T_CHANGEWALLPAPER: unknown word "紙"'),
    ('a misspelt product name', plant('english', 'exit Skyloom?', 'exit Skyloon?'),
     'text_english.ini: T_CONFIRMEXIT: unknown word "Skyloon"'),
    ('a misspelt name before a Turkish suffix', plant('turkish', "Skyloom'dan", "Skyloon'dan"),
     'text_turkish.ini: T_CONFIRMEXIT: unknown word "Skyloon'),
    ('a misspelt name before a Korean particle', plant('korean', 'Skyloom을 끝내', 'Skyloon을 끝내'),
     'text_korean.ini: T_CONFIRMEXIT: unknown word "Skyloon'),
]


def main():
    cases = [('nothing', lambda root: None, '1 language files spell-checked: korean')] + CASES
    return run_fault_cases(os.path.join(HERE, 'check_spelling.py'), sys.argv[1], [], cases,
                           lambda expected: [re.search(r'text_(\w+)\.ini|$', expected).group(1) or 'korean'])


if __name__ == '__main__':
    sys.exit(main())
