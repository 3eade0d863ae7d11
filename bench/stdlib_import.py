# Cold import, in one process, of every embedded library module that both
# interpreters have (the evaluator's own modules and those of the standard
# library that exist so far).
import importlib

NAMES = """__future__ _collections_abc _compat_pickle _operator _pydecimal abc bisect
collections collections.abc colorsys contextlib copyreg ctypes dataclasses enum fnmatch
fractions functools gettext heapq html html.entities inspect io ipaddress itertools keyword
numbers operator random stat statistics string textwrap types typing warnings""".split()
loaded = 0
for name in NAMES:
    try:
        importlib.import_module(name)
        loaded += 1
    except Exception as e:
        print("skip", name, type(e).__name__)
print(loaded)
