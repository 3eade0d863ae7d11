import unicodedata as u
for ch in ["A", "é", "1", "٣", "½", "²", "Ⅻ", " ", "\u0301", "中", "가", "😀", "ｱ", "Ａ", "€", "(", "\u200f", "\ufb01", "\u00a0", "\u2460"]:
    print(repr(ch), u.name(ch, "?"), u.category(ch), u.bidirectional(ch), u.combining(ch), u.east_asian_width(ch),
          u.mirrored(ch), u.decimal(ch, None), u.digit(ch, None), u.numeric(ch, None), repr(u.decomposition(ch)))
print(u.lookup("LATIN SMALL LETTER E WITH ACUTE"), u.lookup("GRINNING FACE"))
try: u.lookup("NO SUCH THING")
except KeyError as e: print("KeyError", e)
try: u.name("\x00")
except ValueError as e: print("ValueError", e)
try: u.decimal("x")
except ValueError as e: print("ValueError", e)
try: u.category("ab")
except TypeError as e: print("TypeError", e)
s = "e\u0301 ﬁ Å ①"
for form in ("NFC", "NFD", "NFKC", "NFKD"):
    print(form, ascii(u.normalize(form, s)), u.is_normalized(form, s))
try: u.normalize("NFX", "a")
except ValueError as e: print("ValueError", e)
print(u.bidirectional("\U000e0080") == "", type(u.unidata_version).__name__)
