# Each traceback entry names the file of the module whose code it ran, also
# for functions imported from another file and for generators defined there.
import helper_mod


def entries(e):
    out = []
    tb = e.__traceback__
    while tb is not None:
        code = tb.tb_frame.f_code
        where = "helper_mod" if code.co_filename == helper_mod.__file__ else (
            "this script" if code.co_filename == __file__ else code.co_filename)
        out.append((where, code.co_name))
        tb = tb.tb_next
    return out


def calls_helper():
    return helper_mod.divide(1, 0)


try:
    calls_helper()
except ZeroDivisionError as e:
    print(entries(e))

try:
    list(map(helper_mod.divide, [1], [0]))
except ZeroDivisionError as e:
    print(entries(e))
