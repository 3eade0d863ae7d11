# Abstract methods wrapped by classmethod, staticmethod and property, and
# the old abstractclassmethod/abstractstaticmethod/abstractproperty
# spellings: all count as abstract until a subclass overrides them.
import abc


class Base(abc.ABC):
    @property
    @abc.abstractmethod
    def prop(self): ...

    @classmethod
    @abc.abstractmethod
    def cm(cls): ...

    @staticmethod
    @abc.abstractmethod
    def sm(): ...

    @abc.abstractclassmethod
    def old_cm(cls): ...

    @abc.abstractstaticmethod
    def old_sm(): ...

    @abc.abstractproperty
    def old_prop(self): ...


class Half(Base):
    @classmethod
    def cm(cls): return "cm of " + cls.__name__

    @staticmethod
    def sm(): return "sm"


class Full(Half):
    prop = property(lambda self: "prop")
    old_prop = property(lambda self: "old_prop")

    @classmethod
    def old_cm(cls): return "old_cm"

    @staticmethod
    def old_sm(): return "old_sm"


def show(label, fn):
    try:
        print(label, "->", fn())
    except Exception as e:
        print(label, "!!", type(e).__name__ + ":", e)


cases = [
    ("abstract names", lambda: sorted(Base.__abstractmethods__)),
    ("left after Half", lambda: sorted(Half.__abstractmethods__)),
    ("Full has none", lambda: sorted(Full.__abstractmethods__)),
    ("Half() refused", lambda: type(Half()).__name__),
    ("Full() made", lambda: type(Full()).__name__),
    ("Full methods", lambda: (Full.cm(), Full.sm(), Full().prop, Full.old_cm(), Full.old_sm(), Full().old_prop)),
    ("update after removal", lambda: (delattr(Full, "old_sm"), sorted(abc.update_abstractmethods(Full).__abstractmethods__))[1]),
]
for label, fn in cases:
    show(label, fn)
