class M(type): pass
class A(metaclass=M): pass
class B(A): pass
print(isinstance(A, M), isinstance(B, M), type(B), isinstance(A, type))
