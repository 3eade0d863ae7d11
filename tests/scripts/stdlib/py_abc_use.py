import _py_abc, abc
class A(metaclass=_py_abc.ABCMeta):
    @abc.abstractmethod
    def f(self): ...
    @classmethod
    def __subclasshook__(cls, C):
        if cls is A and any("quack" in B.__dict__ for B in C.__mro__):
            return True
        return NotImplemented
class B(A):
    def f(self): return 1
class Duck:
    def quack(self): pass
class Other: pass
print(sorted(A.__abstractmethods__), B.__abstractmethods__, B().f())
try: A()
except TypeError as e: print("TypeError")
print(issubclass(Duck, A), isinstance(Duck(), A), issubclass(Other, A), isinstance(B(), A))
t = _py_abc.get_cache_token()
A.register(int)
print(issubclass(int, A), isinstance(3, A), _py_abc.get_cache_token() == t + 1, issubclass(bool, A))
print(A.register(B) is B)
try: A.register(3)
except TypeError as e: print(e)
A._abc_caches_clear(); A._abc_registry_clear()
print(issubclass(int, A))
class S(A):
    pass
class Reg: pass
S.register(Reg)
print(issubclass(Reg, A), issubclass(Reg, S), isinstance(Reg(), A))
