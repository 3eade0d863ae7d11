# datetime_native.py's checks on datetime's own script text: with
# _datetime blocked the reference text keeps its script classes, and every
# line is the one the native classes print, but for three: a float field
# (date(2000.0, 1, 1), time(1.0)) passes the text's operator.index, since
# floats have __index__ in this language, and date.fromordinal(2.5) meets
# the float `>>` error of this language instead of CPython's TypeError.
import sys

sys.modules["_datetime"] = None
import datetime

print("script classes:", hasattr(datetime.date, "_getstate"))
with open("datetime_native.py") as f:
    exec(compile(f.read(), "datetime_native.py", "exec"))
