# Case-changing methods of str: full mappings (one code point may become
# several), title and capitalize with titlecase letters, no context rules.
methods = ['upper', 'lower', 'casefold', 'title', 'capitalize', 'swapcase']
texts = [
    '',
    'hello WORLD',
    "they're 2nd",
    'mIxEd 123 caSe',
    'A long ASCII line, [Mixed] case: @ABCXYZ` abcxyz{} 0123456789 ~\x7f\x00!',
    'ß',
    'ẞ',
    'straße',
    'ﬁ ﬃ',
    'İ',
    'ıI',
    'ς',
    'µ',
    'ſ',
    'ǆ',
    'ǅ',
    'Ǆ',
    'ǆemal',
    '\u1fb3',
    '\u0149',
    '\u0390',
    'ꭰ Ꭰ ᏸ',
    'ⓐⒶ',
    'ªb',
    '\u0345',
    'ǉ-ǋ',
    'αβγ ΑΒΓ',
    'ä1ö_ü',
    '😀x',
    'e\u0301',
]
for t in texts:
    print(ascii(t), *[ascii(getattr(t, m)()) for m in methods])
