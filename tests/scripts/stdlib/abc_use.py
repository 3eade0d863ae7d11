import abc
from abc import ABC, abstractmethod
class Shape(ABC):
    @abstractmethod
    def area(self): ...
    @property
    @abstractmethod
    def name(self): ...
class Sq(Shape):
    def __init__(self, s): self.s = s
    def area(self): return self.s ** 2
    @property
    def name(self): return "sq"
try:
    Shape()
except TypeError as e: print(e)
print(Sq(3).area(), Sq(2).name, isinstance(Sq(1), Shape))
class Half(Shape):
    def area(self): return 0
try:
    Half()
except TypeError as e: print(e)
print(sorted(Shape.__abstractmethods__), Half.__abstractmethods__)
class MyIter(ABC):
    @classmethod
    def __subclasshook__(cls, C):
        if hasattr(C, "__iter__"): return True
        return NotImplemented
Shape.register(int)
print(isinstance(3, Shape), issubclass(int, Shape), isinstance("x", Shape))
class K: 
    def __iter__(self): return iter([])
print(issubclass(K, MyIter), isinstance(K(), MyIter), isinstance(3, MyIter))
print(type(Shape).__name__, abc.ABCMeta.__name__)
