# Traceback entries give their frame and its namespaces on demand: the same
# objects at every read, and the usual AttributeError for other names.
import traceback


def f(n):
    if n == 0:
        raise ValueError("deep")
    return f(n - 1)


try:
    f(3)
except ValueError as e:
    tb = e.__traceback__.tb_next
    rows = []
    while tb is not None:
        fr = tb.tb_frame
        rows.append((fr.f_code.co_name, tb.tb_lineno, fr.f_lineno, type(fr.f_globals).__name__,
                     fr.f_locals is fr.f_locals, tb.tb_frame is fr))
        tb = tb.tb_next
    print(rows)
    print([(s.name, s.lineno) for s in traceback.extract_tb(e.__traceback__)])
    for read in [lambda: e.__traceback__.nope, lambda: e.__traceback__.tb_frame.nope]:
        try:
            read()
        except AttributeError as a:
            print("AttributeError:", a)
    print(hasattr(e.__traceback__, "tb_frame"), getattr(e.__traceback__, "zz", 5))
