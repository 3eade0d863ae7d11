import ctypes
import gettext

print(ctypes.sizeof(ctypes.c_long), ctypes.sizeof(ctypes.c_int(5)), ctypes.c_int(5).value)
print(ctypes.alignment(ctypes.c_double), ctypes.sizeof(ctypes.c_char), ctypes.sizeof(ctypes.c_longdouble))
try:
    ctypes.sizeof(5)
except TypeError as e:
    print("TypeError:", e)
print(ctypes.c_ulong.__name__, issubclass(ctypes.c_bool, ctypes._SimpleCData))

print(gettext.ngettext("file", "files", 1), gettext.ngettext("file", "files", 2))
print(gettext.translation("app", fallback=True).gettext("x"), gettext.textdomain())
print(gettext.gettext("hello"), gettext.dgettext("d", "m"), gettext.pgettext("c", "m"))
print(gettext.bindtextdomain("app", "/tmp/locale"))
