# Stores through one attribute site (`obj.rngs = v`) on instances of many
# kinds in turn, several times each, with classes changed between rounds:
# whatever the site remembers from one store must not decide a later store
# that a property, a descriptor, __setattr__ or __slots__ now takes over.
# The messages for a store of an undeclared name on a slotted class and for
# a property without a setter are this language's wording (CPython 3.11
# words both differently); everything else prints as CPython 3.11 does.


def put(obj, v):
    try:
        obj.rngs = v
    except AttributeError as e:
        return "AttributeError: " + str(e)
    try:
        return obj.rngs
    except AttributeError as e:
        return "read AttributeError: " + str(e)


class Ranges(set):
    __slots__ = ("rngs",)


class Plain:
    pass


class Slotted:
    __slots__ = ("rngs", "other")


class Narrow:
    __slots__ = ("other",)


class Prop:
    def __init__(self):
        self._r = None

    @property
    def rngs(self):
        return ("prop", self._r)

    @rngs.setter
    def rngs(self, v):
        self._r = v


class ReadOnly:
    @property
    def rngs(self):
        return "fixed"


class Doubling:
    def __set_name__(self, owner, name):
        self.name = "_" + name

    def __get__(self, obj, owner=None):
        return getattr(obj, self.name)

    def __set__(self, obj, v):
        setattr(obj, self.name, v * 2)


class WithDesc:
    rngs = Doubling()


class Logged:
    def __setattr__(self, name, v):
        object.__setattr__(self, name, ("logged", v))


KINDS = [Ranges, Plain, Slotted, Narrow, Prop, ReadOnly, WithDesc, Logged]

for rnd in range(3):
    print(rnd, [put(k(), rnd) for k in KINDS])

# The same instances again and again: the cached slot answers each time.
objs = [Ranges(), Slotted(), Plain()]
for i in range(3):
    print([put(o, (i, i)) for o in objs])

# A set subclass keeps working as a set around its slot.
r = Ranges([3, 1])
put(r, (1, 2))
r.add(2)
print(sorted(r), r.rngs, len(r))

# A slot never stored reads as missing; a deleted one too.
s = Slotted()
try:
    s.other
except AttributeError as e:
    print("unset:", e)
put(s, 5)
del s.rngs
try:
    s.rngs
except AttributeError as e:
    print("deleted:", e)
print("stored again:", put(s, 6))

# Classes changed after the site has stored into their instances: a new
# property, a new __setattr__, and their removal.
def noisy(self, name, v):
    object.__setattr__(self, name, ("noisy", v))


Plain.__setattr__ = noisy
Ranges.__setattr__ = noisy
print("setattr added", put(Plain(), 7), put(Ranges(), 7))
del Plain.__setattr__
del Ranges.__setattr__
print("setattr removed", put(Plain(), 8), put(Ranges(), 8))
Plain.rngs = property(lambda self: "shadowed")
print("read-only property added", put(Plain(), 9))
del Plain.rngs
print("property removed", put(Plain(), 10))


# A store on a local not bound yet.
def unbound():
    try:
        late.rngs = 1
    except UnboundLocalError as e:
        return str(e)
    late = Plain()


print(unbound())
