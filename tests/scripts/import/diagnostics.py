# traceback formatting and the warnings filter (warnings go to sys.stderr,
# so this script records them or makes them errors).
import traceback
import warnings

print(repr(traceback.format_exc()))
print(traceback.format_exception_only(ValueError()), traceback.format_exception_only(ValueError("m")))
try:
    raise KeyError("b") from ValueError("a")
except KeyError as e:
    print(traceback.format_exception(e))
try:
    try:
        1 / 0
    except ZeroDivisionError:
        raise TypeError("second")
except TypeError as e:
    print("".join(traceback.format_exception(e)))
print(traceback.format_list([traceback.FrameSummary("/no/such/file", 3, "f")]))

with warnings.catch_warnings(record=True) as w:
    warnings.warn("recorded")
    warnings.warn("recorded")
    warnings.warn("other", DeprecationWarning)
print(len(w), [str(m.message) for m in w], [m.category.__name__ for m in w])
warnings.simplefilter("error")
try:
    warnings.warn("boom")
except UserWarning as e:
    print("raised", repr(e))
warnings.resetwarnings()
with warnings.catch_warnings(record=True) as w:
    warnings.simplefilter("ignore")
    warnings.warn("ignored")
print(w)
