# Case mapping where the language keeps it simple: no final-sigma or
# language rules, extra arguments ignored, a stored text that is not valid
# UTF-8 maps its bad byte to U+FFFD.
for t in ['ΣΑΣ', 'ΟΔΟΣ ΟΔΟΣ', 'ὈΔΥΣΣΕΎΣ']:
    print(ascii(t.lower()), ascii(t.title()), ascii(t.capitalize()), ascii(t.swapcase()))

print('abc'.upper(1, 2), 'ABC'.lower(None), 'ab cd'.title([]), 'ab'.capitalize(1), 'aB'.swapcase(1, 2, 3), 'SS'.casefold(0))
try:
    'ab'.upper(x=1)
except TypeError as e:
    print(type(e).__name__, e)

bad = str(b'a\xffB\xc3', 'utf-8')
print(ascii(bad.upper()), ascii(bad.lower()), ascii(bad.casefold()))
print(ascii(bad.title()), ascii(bad.capitalize()), ascii(bad.swapcase()))
print(ascii(str(b'\xe2\x82x', 'utf-8').capitalize()))
print(bad.isupper(), bad.islower(), str(b'AB\xff', 'utf-8').isupper(), str(b'ab\xff', 'utf-8').islower())

# Subclass receivers give plain str results.
class S(str):
    pass

print(type(S('ab').upper()).__name__, S('Ab').swapcase())
