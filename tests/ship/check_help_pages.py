#!/usr/bin/env python3
"""Checks the help pages data/help.htm and data/sky_translations.htm.

Both must be well-formed, their links must lead somewhere, and they must agree
with the program: the key table of the translations page with the string table
and the English texts, the help page with the menu and setting labels, with the
program's menu items, Settings page and registry values, and with the languages
shipped. Usage: check_help_pages.py REPOSITORY_ROOT
"""
import html
import html.parser
import os
import re
import sys

VOID = {'meta', 'br', 'hr', 'img', 'input', 'link'}
# Elements whose end tag may be left out in HTML.
OPTIONAL_END = {'li', 'p', 'td', 'th', 'tr'}


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.errors = []
        self.ids = set()
        self.links = []
        self.text = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if 'id' in attrs:
            self.ids.add(attrs['id'])
        if tag == 'a' and 'href' in attrs:
            self.links.append(attrs['href'])
        if tag not in VOID:
            self.stack.append((tag, self.getpos()[0]))

    def handle_endtag(self, tag):
        while self.stack and self.stack[-1][0] != tag and self.stack[-1][0] in OPTIONAL_END:
            self.stack.pop()
        if not self.stack or self.stack[-1][0] != tag:
            self.errors.append(f'line {self.getpos()[0]}: </{tag}> does not close '
                               f'{self.stack[-1] if self.stack else "anything"}')
            return
        self.stack.pop()

    def handle_data(self, data):
        self.text.append(data)


def read_page(path, errors):
    name = os.path.basename(path)
    raw = open(path, 'rb').read()
    if b'charset="windows-1252"' not in raw[:400]:
        errors.append(f'{name}: does not declare its character set')
    page = Page()
    page.feed(raw.decode('cp1252'))
    page.close()
    errors.extend(f'{name}: {e}' for e in page.errors)
    if page.stack:
        errors.append(f'{name}: unclosed {page.stack}')
    page.plain = re.sub(r'\s+', ' ', ''.join(page.text))
    return page


def check_links(name, page, data, errors):
    for href in page.links:
        if href.startswith('#'):
            if href[1:] not in page.ids:
                errors.append(f'{name}: link to missing section {href}')
        elif href.startswith('mailto:') or href.startswith('https://'):
            host = re.sub(r'^(mailto:[^@]*@|https://)', '', href).split('/')[0]
            if not re.search(r'(^|\.)example\.(com|net|org)$', host):
                errors.append(f'{name}: {href} is not on a reserved example domain')
        elif not os.path.exists(os.path.join(data, href)):
            errors.append(f'{name}: link to missing file {href}')


def english_texts(data):
    texts = {}
    for line in open(os.path.join(data, 'text_english.ini'), encoding='cp1252').read().splitlines():
        key, sep, value = line.partition('=')
        if sep:
            texts[key] = value
    return texts


def source_help(data):
    return open(os.path.join(data, 'help.htm'), encoding='cp1252').read()


def first_cells(page_source, table_id):
    """The first cell of each body row of the table with this id, as plain text."""
    m = re.search(r'<table id="' + table_id + r'">(.*?)</table>', page_source, re.S)
    if not m:
        return None
    cells = re.findall(r'<tr><td>(.*?)</td>', m.group(1), re.S)
    return [re.sub(r'\s+', ' ', html.unescape(re.sub(r'<[^>]*>', '', c))).strip() for c in cells]


def check_against_program(root, page_source, english, errors):
    """The help's lists of menu items, settings and stored values are the program's."""
    # The tray menu: the items the program builds, in order, as it labels them in English.
    menu_source = open(os.path.join(root, 'app/shell/traymenu_win.cpp')).read()
    menu = []
    # Each item reads: before, the text, after.
    for command, before, after, key in re.findall(r'\{(ID_\w+), L"([^"]*)", L"([^"]*)", (T_\w+|-1)\}',
                                                   menu_source):
        text = 'Skyloom' if key == '-1' else english.get(key, key)
        menu.append((before + text + after).replace('&', ''))
    shown = first_cells(page_source, 'menu-items')
    if not menu:
        errors.append('app/shell/traymenu_win.cpp: no menu items found')
    elif shown != menu:
        errors.append(f'help.htm: the menu table lists {shown}, the program\'s menu is {menu}')

    # The Settings page: the title of each section and group, and the check box.
    page_source_code = open(os.path.join(root, 'app/configure/configurecontrols_win.cpp')).read()
    titles = [english.get(key, key) for control, key in
              re.findall(r'\{(IDC_\w+), (T_\w+)\}', page_source_code)
              if control.endswith(('_TITLE', '_GROUP')) or control in ('IDC_SUNFLARES', 'IDC_LOOK_LABEL', 'IDC_ONESKY')]
    shown = first_cells(page_source, 'settings-table')
    if not titles:
        errors.append('app/configure/configurecontrols_win.cpp: no page texts found')
    elif shown is None or sorted(shown) != sorted(titles):
        errors.append(f'help.htm: the settings table lists {shown}, the Settings page shows {titles}')

    # Privacy: every value the program keeps in the registry, and no other.
    catalogue = re.findall(r'CRegistry\w+ \w+\(SKYLOOM_REGISTRY_KEY, "(\w+)"',
                           open(os.path.join(root, 'app/settings/settings.cpp')).read())
    # Values a window keeps for itself outside the catalogue (its place), named
    # as constants ending in _VALUE beside the code that writes them.
    for folder, _, files in os.walk(os.path.join(root, 'app')):
        for file in files:
            if file.endswith('.cpp'):
                source = open(os.path.join(folder, file), encoding='utf-8', errors='replace').read()
                catalogue += re.findall(r'const char\* const \w+_VALUE = "(\w+)";', source)
    m = re.search(r'<table id="privacy-registry">(.*?)</table>', page_source, re.S)
    listed = re.findall(r'<code>(\w+)</code>', m.group(1)) if m else []
    if not catalogue:
        errors.append('app/settings/settings.cpp: no settings found')
    elif sorted(listed) != sorted(catalogue):
        missing = sorted(set(catalogue) - set(listed))
        extra = sorted(set(listed) - set(catalogue))
        errors.append(f'help.htm: the privacy table lacks {missing} and names {extra} the program does not keep')


def section_text(page_source, element_id):
    """The plain text of the element with this id, up to the next heading."""
    m = re.search(r'<(\w+)[^>]*\bid="' + element_id + r'"[^>]*>(.*?)(?=<h2|\Z)', page_source, re.S)
    if not m:
        return None
    return re.sub(r'\s+', ' ', html.unescape(re.sub(r'<[^>]*>', '', m.group(2)))).strip()


def fixed_english_texts(root):
    """Texts the program shows in English whatever the language: the dialogs'
    own texts and the named phrases of the sources."""
    texts = set()
    for rc in sorted(os.listdir(os.path.join(root, 'resources'))):
        if not rc.endswith('.rc'):
            continue
        source = open(os.path.join(root, 'resources', rc), encoding='cp1252').read()
        # Dialog controls; the pages' captions are tab titles from the language file.
        for text in re.findall(r'^\s*(?:LTEXT|CTEXT|RTEXT|PUSHBUTTON|DEFPUSHBUTTON|GROUPBOX|'
                               r'CHECKBOX|AUTOCHECKBOX|RADIOBUTTON|AUTORADIOBUTTON)\s+"([^"]*)"',
                               source, re.M):
            if re.search(r'[A-Za-z]{2}', text):
                texts.add(text.strip())
    for folder, _, files in os.walk(os.path.join(root, 'app')):
        for name in files:
            if not name.endswith('.cpp'):
                continue
            source = open(os.path.join(folder, name), encoding='utf-8', errors='replace').read()
            for text in re.findall(r'const (?:char|wchar_t)\* const \w+_(?:CAPTION|TEXT|ENTRY) =\s*L?"([^"]*)"', source):
                text = text.split('\\n')[0].strip()
                # Phrases only: an address or a name stays as it is in every language.
                if ' ' in text and re.search(r'[A-Za-z]', text):
                    texts.add(text)
    return texts


def check_fixed_english(root, translations_source, errors):
    """The translators' page names exactly the texts that are fixed English."""
    m = re.search(r'<ul id="fixed-english">(.*?)</ul>', translations_source, re.S)
    if not m:
        errors.append('sky_translations.htm: no list of the fixed English texts (ul id="fixed-english")')
        return
    quoted = {html.unescape(re.sub(r'\s+', ' ', q)).strip() for q in re.findall(r'<q>(.*?)</q>', m.group(1), re.S)}
    fixed = fixed_english_texts(root)
    for text in sorted(fixed - quoted):
        errors.append(f'sky_translations.htm: the fixed English text "{text}" is not in its list')
    for text in sorted(quoted - fixed):
        errors.append(f'sky_translations.htm: lists "{text}" as fixed English, but the program has no such text')
    maker = os.path.join(root, 'app/configure/makerinfo.cpp')
    if os.path.exists(maker) and '"Price:' in open(maker).read():
        if 'descriptions and prices' not in re.sub(r'\s+', ' ', m.group(1)):
            errors.append('sky_translations.htm: the list of fixed English texts lacks the product '
                          'descriptions and prices')


def check_first_language(root, pages, errors):
    """Both pages give the rule the program follows for the first language."""
    source = open(os.path.join(root, 'app/localisation/firstlanguage_win.cpp')).read()
    if re.search(r'\b(GetThreadLocale|GetUserDefaultLCID|GetUserDefaultLocaleName)\b', source):
        rule, other = 'regional format', 'display language'
    elif re.search(r'\bGet(User|System)DefaultUILanguage\b', source):
        rule, other = 'display language', 'regional format'
    else:
        errors.append('app/localisation/firstlanguage_win.cpp: no known locale call found')
        return
    for name, page_source in pages:
        text = section_text(page_source, 'first-language')
        if text is None:
            errors.append(f'{name}: no paragraph id="first-language" on the first start\'s language')
            continue
        if rule not in text:
            errors.append(f'{name}: the first language comes from the {rule}, the page says: {text}')
        for sentence in re.split(r'(?<=[.;])\s', text):
            if other in sentence and not re.search(r'\bnot\b', sentence):
                errors.append(f'{name}: the first language does not come from the {other}: {sentence}')


def check_key_count(keys, pages, errors):
    for name, page_source in pages:
        plain = re.sub(r'\s+', ' ', re.sub(r'<[^>]*>', '', page_source))
        for count in re.findall(r'(\d+) keys', plain):
            if int(count) != len(keys):
                errors.append(f'{name}: says {count} keys, the string table has {len(keys)}')


def check_uninstall(root, page_source, errors):
    """The uninstall section says what the uninstaller leaves behind."""
    nsi = open(os.path.join(root, 'installer/skyloom.nsi'), encoding='utf-8').read()
    uninstall = nsi[nsi.find('Section "Uninstall"'):]
    text = section_text(page_source, 'uninstall') or ''
    history_removed = re.search(r'RMDir /r[^\n]*(LOCALAPPDATA|History)', uninstall)
    if not history_removed and '%LOCALAPPDATA%\\Skyloom\\History' not in text:
        errors.append('help.htm: the uninstall section does not say that the history '
                      '(%LOCALAPPDATA%\\Skyloom\\History) stays behind')
    if history_removed and 'History' in text:
        errors.append('help.htm: the uninstall section names the history, which the uninstaller removes')


def main():
    root = sys.argv[1]
    data = os.path.join(root, 'data')
    errors = []
    header = open(os.path.join(root, 'app/localisation/stringtable.h')).read()
    keys = re.findall(r'\b(T_[A-Z0-9_]+)\b',
                      re.search(r'enum ETextKey \{(.*?)T_COUNT', header, re.S).group(1))
    english = english_texts(data)

    help_page = read_page(os.path.join(data, 'help.htm'), errors)
    translations = read_page(os.path.join(data, 'sky_translations.htm'), errors)
    check_links('help.htm', help_page, data, errors)
    check_links('sky_translations.htm', translations, data, errors)

    # The key table: every key in order, with its English text.
    source = open(os.path.join(data, 'sky_translations.htm'), encoding='cp1252').read()
    rows = re.findall(r'<tr><td><code>(T_[A-Z0-9_]+)</code></td><td>(.*?)</td>', source)
    if [k for k, _ in rows] != keys:
        errors.append(f'sky_translations.htm: key table is not the string table\'s keys in order')
    for key, shown in rows:
        shown = html.unescape(shown)
        wanted = english.get(key, '')
        if shown != wanted and not (shown.endswith(' ...') and wanted.startswith(shown[:-4])):
            errors.append(f'sky_translations.htm: {key} shows "{shown}", the English text is "{wanted}"')

    # The help page names the menu items and settings as the program labels them.
    labels = [english[k] + '...' for k in ('T_HELP', 'T_SETTINGS')]
    labels += [english[k] for k in (
        'T_CHANGEWALLPAPER', 'T_EXIT', 'T_SUNS', 'T_STARS', 'T_NEBULAE', 'T_SUNFLARES', 'T_SUNSCOLOR',
        'T_NEBULAECOLOR', 'T_CHOOSE', 'T_RANDOM', 'T_MIXTURE', 'T_RESTOREDEFAULTS', 'T_EVERY15MINUTES',
        'T_EVERY30MINUTES', 'T_EVERYHOUR', 'T_EVERYDAY', 'T_NEVER', 'T_INTRODUCTION', 'T_OTHERPRODUCTS',
        'T_VISIT', 'T_LANGUAGE', 'T_NONE', 'T_MANY', 'T_KEEPWALLPAPER', 'T_PREVIOUSWALLPAPER',
        'T_OPENKEPTWALLPAPERS')]
    for label in labels:
        if label.lower() not in help_page.plain.lower():
            errors.append(f'help.htm: does not mention "{label}"')
    # ... and every language that ships.
    for f in sorted(os.listdir(data)):
        m = re.fullmatch(r'text_([a-z]+)\.ini', f)
        if m and m.group(1).capitalize() not in help_page.plain:
            errors.append(f'help.htm: the language list lacks {m.group(1).capitalize()}')

    check_against_program(root, source_help(data), english, errors)
    pages = [('help.htm', source_help(data)), ('sky_translations.htm', source)]
    check_key_count(keys, pages, errors)
    check_fixed_english(root, source, errors)
    check_first_language(root, pages, errors)
    check_uninstall(root, source_help(data), errors)

    for e in errors:
        print('FAIL:', e)
    print(f'help pages checked: {len(help_page.links)} and {len(translations.links)} links, {len(rows)} keys')
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
