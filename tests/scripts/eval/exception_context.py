# Exceptions raised inside attribute machinery (properties, __getattr__,
# __setattr__, descriptors) while another is being handled carry it as
# __context__; `from` sets __cause__; handlers restore the outer exception.

def chain(e):
    out = ""
    while e is not None:
        out += (" <- " if out else "") + type(e).__name__ + ":" + str(e)
        e = e.__cause__ or e.__context__
    return out

class Lazy:
    @property
    def value(self):
        try:
            return self._value
        except AttributeError:
            raise LookupError("no value yet")

    def __getattr__(self, name):
        if name[:1] == "_":
            raise AttributeError(name)
        raise KeyError(name)

try:
    Lazy().value
except LookupError as e:
    print(chain(e))

try:
    Lazy().missing
except KeyError as e:
    print(chain(e), e.__context__)

class Guarded:
    def __setattr__(self, name, value):
        try:
            int(value)
        except ValueError as inner:
            raise TypeError("bad " + name) from inner
        object.__setattr__(self, name, value)

g = Guarded()
g.x = "3"
try:
    g.y = "three"
except TypeError as e:
    print(chain(e), e.__suppress_context__)

class Checked:
    def __set_name__(self, owner, name):
        self.name = name
    def __get__(self, obj, owner=None):
        if obj is None:
            return self
        try:
            return obj.__dict__[self.name]
        except KeyError:
            raise AttributeError("unset " + self.name) from None
    def __set__(self, obj, value):
        obj.__dict__[self.name] = value

class Holder:
    field = Checked()

h = Holder()
try:
    h.field
except AttributeError as e:
    print(chain(e), e.__suppress_context__, type(e.__context__).__name__)
h.field = 5
print(h.field, getattr(Holder(), "field", "default"))

# An exception raised in a handler while reading an attribute of the handled
# exception keeps the handled one as its context.
try:
    try:
        raise ValueError("first")
    except ValueError as e:
        e.nonexistent
except AttributeError as e:
    print(chain(e))

# After a handler ends, the outer handled exception is current again.
import sys
try:
    raise OSError("outer")
except OSError:
    try:
        Lazy().value
    except LookupError:
        pass
    print(repr(sys.exc_info()[1]))
print(sys.exc_info())
