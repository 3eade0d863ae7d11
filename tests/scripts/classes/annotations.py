# Annotations are kept as source text; module-level ones are never
# evaluated.

count: int = 3
label: "Later"
pair: tuple[int, str]
print(__annotations__)
print(count)
try:
    label
except NameError as e:
    print("NameError:", e)


def f(a: int, b, *args: str, c: float = 1.0, **kw) -> bool:
    x: int = 1
    return x


print(list(f.__annotations__))
print(f(1, 2))


class Config:
    name: str = "cfg"
    size: int
    plain = 1


print(list(Config.__annotations__), Config.name)


class Sub(Config):
    pass


print(Sub.__annotations__, Sub.__annotations__ is Sub.__annotations__)


class Odd:
    __annotations__ = ["not", "a", "dict"]


print(Odd.__annotations__)


# Class and function annotations are evaluated when read, in the defining
# module: they may name classes defined later.
class Early:
    first: Later
    second: "Later"


def g(x: Later, y) -> "Later":
    return x


class Later:
    pass


ann = Early.__annotations__
print(ann == {"first": Later, "second": "Later"}, ann is Early.__annotations__)
print(g.__annotations__ == {"x": Later, "return": "Later"}, g.__annotations__ is g.__annotations__)


class Broken:
    value: Missing


try:
    Broken.__annotations__
except NameError as e:
    print("NameError:", e)
Missing = int
print(Broken.__annotations__ == {"value": int})
