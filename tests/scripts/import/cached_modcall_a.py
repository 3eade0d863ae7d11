# A module whose functions the cached call sites of cached_modcalls use.
def f():
    return "a.f"


def rebind():
    global f

    def f():
        return "a.f rebound by its own module"


def drop():
    global f
    del f
