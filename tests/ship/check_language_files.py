#!/usr/bin/env python3
"""Checks every shipped language file data/text_<language>.ini.

Each file must be named after a language the program can pick from the
Windows locale, be in that language's ANSI code page (not UTF-8), hold exactly
the section "Text" with every key of the string table once and no other key,
end every line with CR LF (the translation guide sends translators to Notepad),
and be translated. Usage: check_language_files.py REPOSITORY_ROOT
"""
import os
import re
import sys

# The ANSI code page Windows uses for each language.
CODE_PAGES = {
    'cp1250': 'albanian czech hungarian polish romanian slovak slovenian',
    'cp1251': 'belarusian bulgarian kazak macedonian russian serbian tatar ukrainian',
    'cp1252': ('afrikaans basque catalan danish dutch english faeroese finnish french german '
               'icelandic indonesian italian malay norwegian portuguese spanish swahili swedish'),
    'cp1253': 'greek',
    'cp1254': 'azeri turkish uzbek',
    'cp1255': 'hebrew',
    'cp1256': 'arabic farsi urdu',
    'cp1257': 'estonian latvian lithuanian',
    'cp1258': 'vietnamese',
    'cp874': 'thai',
    'cp932': 'japanese',
    'cp936': 'chinese',
    'cp949': 'korean',
}
CODE_PAGE_OF = {lang: cp for cp, langs in CODE_PAGES.items() for lang in langs.split()}

MAX_TEXT = 999          # a slot holds 999 characters and a terminator
MAX_BUSY = 63 - len('Skyloom ()')  # the busy tip "Skyloom (%s)" has 63 characters
MAX_SAME_AS_ENGLISH = 5  # words like "Version" or "E-mail:" may stay as they are


def text_keys(root):
    header = open(os.path.join(root, 'app/localisation/stringtable.h')).read()
    body = re.search(r'enum ETextKey \{(.*?)T_COUNT', header, re.S).group(1)
    return re.findall(r'\b(T_[A-Z0-9_]+)\b', body)


def language_names(root):
    source = open(os.path.join(root, 'app/localisation/languagename.cpp')).read()
    return {name.lower() for name in re.findall(r'\{0x[0-9A-Fa-f]+, "([A-Z]+)"\}', source)}


def read_texts(path, code_page, errors):
    raw = open(path, 'rb').read()
    name = os.path.basename(path)
    if raw.startswith(b'\xef\xbb\xbf'):
        errors.append(f'{name}: starts with a UTF-8 byte order mark')
        return None
    if any(b >= 0x80 for b in raw):
        try:
            raw.decode('utf-8')
            errors.append(f'{name}: saved as UTF-8, not in {code_page}')
            return None
        except UnicodeDecodeError:
            pass
    bare = re.search(rb'(?<!\r)\n|\r(?!\n)', raw)
    if bare:
        line = raw[:bare.start()].count(b'\n') + 1
        errors.append(f'{name}:{line}: line ends with {bare.group()!r}, not CR LF')
    elif raw and not raw.endswith(b'\r\n'):
        errors.append(f'{name}: the last line has no CR LF')
    try:
        text = raw.decode(code_page)
    except UnicodeDecodeError as e:
        errors.append(f'{name}: not in {code_page}: {e}')
        return None

    texts = {}
    section = None
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.lstrip().startswith(';'):
            continue
        m = re.fullmatch(r'\[(.*)\]', line.strip())
        if m:
            if section is not None or m.group(1) != 'Text':
                errors.append(f'{name}:{number}: section [{m.group(1)}]; only one section "Text" belongs here')
            section = m.group(1)
            continue
        if section != 'Text':
            errors.append(f'{name}:{number}: text outside the section "Text"')
            continue
        key, sep, value = line.partition('=')
        if not sep:
            errors.append(f'{name}:{number}: no "=" in "{line}"')
            continue
        if key in texts:
            errors.append(f'{name}:{number}: {key} appears twice')
        texts[key] = value
    return texts


def check_values(name, lang, texts, english, errors):
    for key, value in texts.items():
        if not value.strip():
            errors.append(f'{name}: {key} is empty')
        if value != value.strip():
            errors.append(f'{name}: {key} has spaces at its ends, which the profile reader drops')
        if len(value.encode(CODE_PAGE_OF[lang])) > MAX_TEXT:
            errors.append(f'{name}: {key} is longer than {MAX_TEXT} characters and would be cut')
        if '&' in value:
            errors.append(f'{name}: {key} contains "&", which menus and dialogs show as an underline')
        # A lossy conversion leaves "?" where letters were.
        if '?' in value and (key != 'T_CONFIRMEXIT' or re.search(r'\?(?=\S)', value)):
            errors.append(f'{name}: {key} has a stray "?": {value}')
    busy = texts.get('T_BUSY', '')
    if len(busy) > MAX_BUSY:
        errors.append(f'{name}: T_BUSY has {len(busy)} characters; the tray tip shows only {MAX_BUSY}')
    if lang != 'english' and english:
        same = [k for k, v in texts.items() if english.get(k) == v]
        if len(same) > MAX_SAME_AS_ENGLISH or 'T_TRANSLATOR' in same:
            errors.append(f'{name}: not translated: {", ".join(same)} as in English')


def main():
    root = sys.argv[1]
    data = os.path.join(root, 'data')
    keys = text_keys(root)
    names = language_names(root)
    errors = []
    if len(keys) != 56:
        errors.append(f'stringtable.h lists {len(keys)} keys, not 56')

    files = sorted(f for f in os.listdir(data) if f.lower().startswith('text_'))
    english = {}
    parsed = {}
    for f in files:
        m = re.fullmatch(r'text_([a-z]+)\.ini', f)
        if not m:
            errors.append(f'{f}: a language file is named text_<language>.ini in lower case')
            continue
        lang = m.group(1)
        if lang not in names:
            errors.append(f'{f}: "{lang}" is no language name the program knows')
            continue
        if lang not in CODE_PAGE_OF:
            errors.append(f'{f}: no code page known for {lang}; add it here')
            continue
        texts = read_texts(os.path.join(data, f), CODE_PAGE_OF[lang], errors)
        if texts is None:
            continue
        missing = [k for k in keys if k not in texts]
        unknown = [k for k in texts if k not in keys]
        if missing:
            errors.append(f'{f}: missing {", ".join(missing)}')
        if unknown:
            errors.append(f'{f}: unknown keys {", ".join(unknown)}')
        parsed[f] = (lang, texts)
        if lang == 'english':
            english = texts
    if 'text_english.ini' not in parsed:
        errors.append('text_english.ini is missing')
    for f, (lang, texts) in parsed.items():
        check_values(f, lang, texts, english, errors)

    for e in errors:
        print('FAIL:', e)
    print(f'{len(parsed)} language files checked: {", ".join(l for l, _ in parsed.values())}')
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
