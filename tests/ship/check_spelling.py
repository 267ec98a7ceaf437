#!/usr/bin/env python3
"""Checks every word of every shipped language file against a dictionary.

Each file data/text_<language>.ini is decoded with its language's code page and
every text is checked word by word: with the distribution's hunspell dictionary
of the language, with Voikko for Finnish (hunspell has no Finnish dictionary
here) and with MeCab's IPADIC for Japanese. Chinese has no word dictionary of
this kind: its words are not spelt letter by letter, and the fault a Simplified
Chinese file really shows is a character from another script (a traditional
form left from a Traditional source, a Japanese variant, a wrong conversion),
so every Han character there must be one of GB 2312's simplified characters.

A word the dictionary does not know fails, unless it is on the short list of
accepted words below: the product's and maker's names everywhere, and per
language the few correct words the dictionary lacks. Each dictionary must also
reject a probe word made from the file's own longest word, so a dictionary that
accepts everything fails too. Usage: check_spelling.py REPOSITORY_ROOT [LANGUAGE...] (all languages by default)
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_language_files import CODE_PAGE_OF, read_texts  # noqa: E402

HUNSPELL_DIR = '/usr/share/hunspell'

# language: (checker, dictionary, the Debian package that holds it)
DICTIONARIES = {
    'chinese': ('gb2312', None, None),
    'czech': ('hunspell', 'cs_CZ', 'hunspell-cs'),
    'danish': ('hunspell', 'da_DK', 'hunspell-da'),
    'dutch': ('hunspell', 'nl_NL', 'hunspell-nl'),
    'english': ('hunspell', 'en_US', 'hunspell-en-us'),
    'finnish': ('voikko', 'fi', 'python3-libvoikko voikko-fi'),
    'french': ('hunspell', 'fr_FR', 'hunspell-fr'),
    'german': ('hunspell', 'de_DE', 'hunspell-de-de'),
    'greek': ('hunspell', 'el_GR', 'hunspell-el'),
    'hungarian': ('hunspell', 'hu_HU', 'hunspell-hu'),
    'italian': ('hunspell', 'it_IT', 'hunspell-it'),
    'japanese': ('mecab', None, 'mecab mecab-ipadic-utf8'),
    'korean': ('hunspell', 'ko_KR', 'hunspell-ko'),
    'norwegian': ('hunspell', 'nb_NO', 'hunspell-no'),
    'polish': ('hunspell', 'pl_PL', 'hunspell-pl'),
    # The file is Brazilian Portuguese, as its translator line says.
    'portuguese': ('hunspell', 'pt_BR', 'hunspell-pt-br'),
    'romanian': ('hunspell', 'ro_RO', 'hunspell-ro'),
    'russian': ('hunspell', 'ru_RU', 'hunspell-ru'),
    'serbian': ('hunspell', 'sr_Latn_RS', 'hunspell-sr'),
    'slovak': ('hunspell', 'sk_SK', 'hunspell-sk'),
    'slovenian': ('hunspell', 'sl_SI', 'hunspell-sl'),
    'spanish': ('hunspell', 'es_ES', 'hunspell-es'),
    'swedish': ('hunspell', 'sv_SE', 'hunspell-sv'),
    'turkish': ('hunspell', 'tr_TR', 'hunspell-tr'),
    'ukrainian': ('hunspell', 'uk_UA', 'hunspell-uk'),
}

# Names: the product, its maker, the system, and the keys as their caps read.
ACCEPTED_EVERYWHERE = ['Skyloom', 'Quillon', 'Windows', 'Enter', 'Esc']
# Correct words the dictionaries lack; keep this short and say why.
ACCEPTED = {
    # The dictionaries split at the hyphen and know no lone "E".
    'czech': ['E-mail'],
    'greek': ['E-mail'],  # the short label Greek software writes in Latin letters
    'finnish': ['Skyloomin', 'Enterillä'],  # the name's genitive; Enter with its case ending
    'portuguese': ['E-mail'],
    'slovenian': ['E-pošta'],
    'romanian': ['Clipboard'],  # the word Romanian Windows uses
    'spanish': ['Intro'],  # the Enter key as Spanish keyboards name it
    # A compound the dictionary does not build (both halves are in it).
    'swedish': ['scenkod', 'scenkoden', 'scenkoder'],
    'german': ['Szenencode'],
    'dutch': ['pijltoetsen'],
    # The keys as French and Finnish keyboards and Windows name them.
    'french': ['Échap'],
    # The same, and compounds the Bokmål dictionary does not build (both halves are in it).
    'norwegian': ['E-post', 'bakgrunnsbilde', 'bakgrunnsbildet', 'bakgrunnsbilder', 'solrefleksjoner'],
    'russian': ['Эл.'],  # "Эл. почта", the usual short form of the mail label
    'turkish': ['Web'],  # "Web sitesi", as Windows writes it
    'japanese': ['Web'],  # "Web サイト", as Windows writes it
    'korean': ['기본값', '평가판'],  # Windows' own words for "default" and "trial version"
}

# Letters the language's code page lacks, mapped to the ones the dictionary
# spells: cp1250 has s and t with a cedilla, not with the comma below.
SPELT_AS = {'romanian': str.maketrans('şţŞŢ', 'șțȘȚ')}

# Suffixes a language writes after a name: Turkish after an apostrophe
# (Skyloom'dan), Korean particles straight after it (Skyloom을).
NAME_SUFFIX = r"(?:['\u2019][^\W\d_]+|[\uac00-\ud7a3]{1,2})?"

# Languages in another script, whose dictionaries pass Latin letters unchecked:
# a Latin word there must be an accepted one.
NON_LATIN = {'chinese', 'greek', 'japanese', 'korean', 'russian', 'ukrainian'}

HAN = re.compile(r'[\u3400-\u9fff\uf900-\ufaff]')


def accepted_pattern(lang):
    words = ACCEPTED_EVERYWHERE + ACCEPTED.get(lang, [])
    forms = set()
    for w in words:
        forms.update({w, w[:1].upper() + w[1:]})
    alternatives = '|'.join(re.escape(w) for w in sorted(forms, key=len, reverse=True))
    return re.compile(r'(?<![\w-])(?:' + alternatives + r')' + NAME_SUFFIX + r'(?![\w-])')


def words_to_check(lang, text):
    """The text without accepted words and numbers, in the dictionary's letters."""
    text = accepted_pattern(lang).sub(' ', text)
    # A scene code given as an example: six groups of five letters and digits.
    text = re.sub(r'\b[0-9A-Z]{5}(?:-[0-9A-Z]{5}){5}\b', ' ', text)
    # Numbers, with the ordinal ending Swedish writes after a colon (15:e).
    text = re.sub(r'\d+(?::[^\W\d_]+)?', ' ', text)
    return text.translate(SPELT_AS.get(lang, {}))


def probe_word(texts):
    """A word that is no word: the file's longest word, backwards."""
    words = [w for t in texts.values() for w in re.findall(r'[^\W\d_]+', t)]
    longest = max(words, key=len, default='')
    return longest[::-1] if len(longest) > 3 else None


def hunspell_unknown(dictionary, lines, errors):
    """The unknown words of each line, in hunspell's pipe mode."""
    path = os.path.join(HUNSPELL_DIR, dictionary)
    if not os.path.exists(path + '.dic'):
        return None
    try:
        result = subprocess.run(['hunspell', '-a', '-i', 'UTF-8', '-d', path],
                                input=''.join('^' + l + '\n' for l in lines),
                                capture_output=True, text=True, encoding='utf-8')
    except FileNotFoundError:
        return None
    if result.returncode != 0:
        errors.append(f'hunspell {dictionary}: {result.stderr.strip()}')
        return [[] for _ in lines]
    # The banner, then per line one result per word and an empty line.
    unknown = [[]]
    for row in result.stdout.split('\n')[1:]:
        if not row:
            unknown.append([])
        elif row.startswith(('&', '#')):
            unknown[-1].append(row.split()[1])
    if len(unknown) < len(lines):
        errors.append(f'hunspell {dictionary}: answered {len(unknown)} of {len(lines)} lines')
    return unknown[:len(lines)]


def voikko_unknown(lines):
    try:
        from libvoikko import Token, Voikko
    except ImportError:
        # Debian's module lies outside a non-system interpreter's path.
        sys.path.append('/usr/lib/python3/dist-packages')
        try:
            from libvoikko import Token, Voikko
        except ImportError:
            return None
    try:
        voikko = Voikko('fi')
    except Exception:  # no Finnish morphology installed
        return None
    unknown = [[t.tokenText for t in voikko.tokens(l)
                if t.tokenType == Token.WORD and not voikko.spell(t.tokenText)] for l in lines]
    voikko.terminate()
    return unknown


def mecab_unknown(lines):
    """Words IPADIC does not know: MeCab marks them with status 1."""
    try:
        result = subprocess.run(['mecab', '-F', '%m\\t%s\\n', '-E', 'EOS\\n'],
                                input=''.join(l + '\n' for l in lines),
                                capture_output=True, text=True, encoding='utf-8')
    except FileNotFoundError:
        return None
    if result.returncode != 0:
        return None
    unknown = []
    for sentence in result.stdout.split('EOS\n')[:len(lines)]:
        nodes = [n.rsplit('\t', 1) for n in sentence.splitlines() if '\t' in n]
        # Punctuation is unknown to IPADIC too; only words count.
        unknown.append([word for word, status in nodes if status == '1' and re.search(r'[^\W\d_]', word)])
    return unknown


def gb2312_unknown(lines):
    """Han characters outside GB 2312, and Latin words (all names are accepted ones)."""
    unknown = []
    for line in lines:
        unknown.append([c for c in HAN.findall(line) if not can_encode(c, 'gb2312')])
    return unknown


def can_encode(char, encoding):
    try:
        char.encode(encoding)
        return True
    except UnicodeEncodeError:
        return False


def check_language(name, lang, texts, errors):
    checker, dictionary, package = DICTIONARIES[lang]
    keys = [k for k in texts if k.startswith('T_')]
    lines = [words_to_check(lang, texts[k]) for k in keys]
    probe = probe_word({k: lines[i] for i, k in enumerate(keys)})
    if checker == 'mecab':
        probe = 'ダウンロウド'  # a misspelt katakana word: ダウンロード
    if checker == 'gb2312':
        probe = '紙'  # the traditional form of 纸
    run = {'hunspell': lambda: hunspell_unknown(dictionary, lines + [probe or ''], errors),
           'voikko': lambda: voikko_unknown(lines + [probe or '']),
           'mecab': lambda: mecab_unknown(lines + [probe]),
           'gb2312': lambda: gb2312_unknown(lines + [probe])}[checker]
    unknown = run()
    if unknown is None:
        errors.append(f'{name}: no {checker} dictionary for {lang}; install {package} (scripts/setup.sh)')
        return 0
    if lang in NON_LATIN:
        for found, line in zip(unknown, lines):
            found += [w for w in re.findall(r'[A-Za-z]+', line) if w not in found]
    if probe and not unknown[-1]:
        errors.append(f'{name}: the {checker} check accepts the non-word "{probe}"; it checks nothing')
    for key, words in zip(keys, unknown):
        for word in words:
            errors.append(f'{name}: {key}: unknown word "{word}" in: {texts[key]}')
    return sum(len(re.findall(r'[^\W\d_]+', l)) for l in lines)


def main():
    root = sys.argv[1]
    only = set(sys.argv[2:])
    data = os.path.join(root, 'data')
    errors = []
    checked = []
    for f in sorted(os.listdir(data)):
        m = re.fullmatch(r'text_([a-z]+)\.ini', f)
        if not m:
            continue
        lang = m.group(1)
        if only and lang not in only:
            continue
        if lang not in DICTIONARIES:
            errors.append(f'{f}: no dictionary chosen for {lang}; add it to this check')
            continue
        texts = read_texts(os.path.join(data, f), CODE_PAGE_OF[lang], errors)
        if texts is None:
            continue
        words = check_language(f, lang, texts, errors)
        checked.append(f'{lang} ({words} words)')
    for e in errors:
        print('FAIL:', e)
    print(f'{len(checked)} language files spell-checked: {", ".join(checked)}')
    return 1 if errors or not checked else 0


if __name__ == '__main__':
    sys.exit(main())
