# Cold import, in one process, of every embedded library module that
# CPython 3.11's standard library also has (123 of them: our own module
# texts, the reference texts and the native modules; the embedded modules
# of this system's own, such as table or ostrel, and the third-party ones,
# such as requests or bs4, are left out).
import importlib

NAMES = """__future__ _bz2 _collections _collections_abc _compat_pickle _datetime _heapq _json _lzma _operator
_py_abc _pydecimal _random _strptime _thread abc argparse array ast asyncio atexit base64 binascii
bisect builtins bz2 calendar cmath codecs collections collections.abc colorsys configparser
contextlib contextvars copy copyreg csv ctypes dataclasses datetime decimal difflib dis enum
errno fnmatch fractions functools gc gettext gzip hashlib heapq hmac html html.entities
importlib importlib.metadata importlib.util inspect io ipaddress itertools json keyword locale
logging lzma math ntpath numbers operator os pathlib pickle platform posix posixpath pprint
queue random re secrets shutil signal sqlite3 stat statistics string struct subprocess sys tempfile
textwrap threading time tokenize tomllib tomllib._parser tomllib._re tomllib._types traceback
types typing unicodedata unittest unittest._log unittest.case unittest.loader unittest.main
unittest.result unittest.runner unittest.signals unittest.suite unittest.util urllib
urllib.parse uuid warnings weakref zipfile zlib""".split()
loaded = 0
for name in NAMES:
    try:
        importlib.import_module(name)
        loaded += 1
    except Exception as e:
        print("skip", name, type(e).__name__)
print(len(NAMES), loaded)
