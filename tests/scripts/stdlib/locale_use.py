import locale
print(locale.setlocale(locale.LC_ALL, "C"), locale.setlocale(locale.LC_NUMERIC), locale.getlocale())
print(locale.localeconv())
print(locale.format_string("%d items, %.2f each", (1234567, 3.14159)), locale.format_string("%.3f", 2.5, grouping=True))
print(locale.str(3.14159265358979), locale.atof("1234.5"), locale.atoi("42"), locale.delocalize("1.5"))
print(locale.getpreferredencoding(), locale.getencoding(), locale.strcoll("a", "b"), locale.strxfrm("x"))
try:
    locale.setlocale(locale.LC_ALL, "xx_NOPE.UTF-8")
except locale.Error as e:
    print("Error:", e)
try:
    locale.currency(1.5)
except ValueError as e:
    print(e)
print(locale.setlocale(locale.LC_ALL, "POSIX"), locale.setlocale(locale.LC_ALL, "C.UTF-8"), locale.getlocale(locale.LC_NUMERIC))
print(locale.normalize("C"), locale.LC_ALL, locale.LC_CTYPE, locale.CHAR_MAX, issubclass(locale.Error, Exception))
print(locale.setlocale(locale.LC_ALL, ("C", None)))
