# Imports from the search path (the script's folder), packages with relative
# imports, cycles, failing bodies and the embedded library.
import sys

import helper_mod
import helper_mod as again

print(again is helper_mod, helper_mod.__name__)
from helper_mod import value, twice

print(value, twice(4))

import pkg.sub

print(pkg.sub.NAME, pkg.sub.SEES, pkg.sub.__package__)
from pkg import sub

print(sub is pkg.sub, "pkg.sub" in sys.modules)

import cyc_a

print(cyc_a.done, cyc_a.b_saw)

for attempt in range(2):
    try:
        import failing_mod
    except ZeroDivisionError as e:
        print("failed:", e, "failing_mod" in sys.modules)

try:
    import no_such_module_here
except ModuleNotFoundError as e:
    print(type(e).__name__, e)

try:
    from helper_mod import missing_name
except ImportError as e:
    print(type(e).__name__)

sys.modules.pop("helper_mod")
import helper_mod as fresh

print(fresh is helper_mod)
