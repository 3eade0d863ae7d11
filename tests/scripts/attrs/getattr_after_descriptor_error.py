# An AttributeError raised while a class attribute is read (a property's
# getter, a descriptor's __get__) ends in the class's __getattr__, as a
# miss does; other errors and classes without __getattr__ are unchanged.
class Desc:
    def __get__(self, obj, owner):
        if obj is None:
            return self
        raise AttributeError("from descriptor")


class WithFallback:
    def __getattr__(self, name):
        return "fallback:" + name

    @property
    def missing(self):
        raise AttributeError("from getter")

    @property
    def broken(self):
        raise ValueError("not an attribute error")

    @property
    def fine(self):
        return "getter"

    desc = Desc()


class WithoutFallback:
    @property
    def missing(self):
        raise AttributeError("from getter")


class Strict(WithFallback):
    def __getattr__(self, name):
        raise AttributeError(f"strict: {name}")


def show(label, fn):
    try:
        print(label, repr(fn()))
    except Exception as e:
        print(label, f"{type(e).__name__}: {e}")


w = WithFallback()
for name in ["missing", "broken", "fine", "desc", "other"]:
    show(name, lambda: getattr(w, name))
    show(name + " dotted", lambda: eval("w." + name))
show("hasattr missing", lambda: hasattr(w, "missing"))
show("without", lambda: WithoutFallback().missing)
show("strict", lambda: Strict().missing)


def loop():
    out = []
    for _ in range(3):
        out.append(w.missing)
        out.append(w.fine)
    return out


show("loop", loop)
