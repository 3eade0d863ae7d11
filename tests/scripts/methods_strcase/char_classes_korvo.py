# Predicates where the language's classes are plain general categories and
# simple mappings: no Other_Lowercase, Other_ID_Start or numeric values.
preds = ['isalpha', 'isdigit', 'isnumeric', 'isspace', 'isprintable', 'istitle',
         'isupper', 'islower', 'isidentifier']
texts = [
    'ß',       # Ll without a simple uppercase: neither upper nor lower
    'ﬁ',
    'ª',       # Lo: not cased, not lower
    'ⓐ',       # So with case mappings
    'Ⓐ',
    'Ⓐb',
    '一',      # Lo with a numeric value: not numeric
    '\x1c',    # no White_Space
    '\x1f',
    'a·b',     # U+00B7 continues no identifier
    '℘',
    '℮',
    'ǅ',
]
for t in texts:
    print(ascii(t), [p for p in preds if getattr(t, p)()])

print('abc'.isalpha(1, 2), ''.isascii(None), ''.isprintable([]))
bad = str(b'a\x80', 'utf-8')
print(bad.isascii(), bad.isprintable(), bad.isalpha(), bad.isidentifier())
print(str.isdigit('٣'), str.isspace('\u2000\u200a'), str.isupper('ABC'))
