# A second module with a function of the same name as cached_modcall_a's.
def f():
    return "b.f"


def drop():
    global f
    del f
