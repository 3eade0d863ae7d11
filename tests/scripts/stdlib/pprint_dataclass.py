# pprint lays out dataclass instances field by field, and a generated
# __repr__ shows an instance already being shown as "...".
import dataclasses
import pprint


@dataclasses.dataclass
class P:
    name: str
    items: list
    hidden: int = dataclasses.field(default=0, repr=False)


@dataclasses.dataclass
class Node:
    value: int
    next: object = None


@dataclasses.dataclass(repr=False)
class Plain:
    x: int


pprint.pprint([P("a" * 30, list(range(12))), {"z": 1, "a": {"nested": (1, 2, 3) * 6}}], width=60)
pprint.pprint(P("short", [1]), width=60)
n = Node(1)
n.next = n
print(repr(n), pprint.pformat(Node(2, Node(3)), width=20))
print(pprint.pformat(Plain(1)).startswith("<"), P.__repr__.__name__, P.__repr__.__qualname__)
