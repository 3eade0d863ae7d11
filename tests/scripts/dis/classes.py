# Class bodies: the building sequence around the body function, keywords,
# metaclass, bases, decorators, annotations, deleted names and closures.
import dis

dis.dis("""class C:
    x = 1
""")

dis.dis("""class D(B1, B2, metaclass=M, flag=V, other=W):
    a: int
    b: str = 'q'
    x = 0
    y = x + 1
    x = 2
    z = 3
    del z
    def m(self):
        return super().m(y)
""")

dis.dis("""@deco
class E(metaclass=M):
    'doc'
""")


def outer(v):
    class Inner(Base):
        def get(self):
            return v

    return Inner


dis.dis(outer)
