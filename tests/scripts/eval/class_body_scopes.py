# Names in class bodies: comprehensions, lambdas and methods defined there
# do not see the class's names (except the outermost iterable, evaluated in
# the class body itself); nonlocal/global and closures over class bodies.
x = "global x"

class A:
    x = "class x"
    n = 3
    firsts = [i for i in range(n)]            # outermost iterable sees n
    try:
        seen = [x for _ in range(1)]          # the element sees the global x
    except NameError as e:
        seen = str(e)
    try:
        inner = [i for i in range(2) if n]    # n is not visible inside
    except NameError as e:
        inner = "NameError: " + str(e)
    f = lambda: x                             # the global, not the class x
    def method(self):
        return x

print(A.firsts, A.seen, A.inner)
print(A.f(), A().method())

def outer():
    y = "outer y"
    class B:
        y = "class y"
        def get(self):
            return y          # the enclosing function's y
        z = [y for _ in range(1)]
        w = y
    return B

B = outer()
print(B().get(), B.z, B.w)

# Code running directly in a class body looks a name up in the class
# namespace, then in the enclosing namespaces: an enclosing function's name
# is visible until the class body binds its own.
def shadow():
    v = "function v"
    class C:
        print("before assignment:", v)
        v = "class v"
        print("after assignment:", v)
    return C

shadow()

# super() in methods of a class defined inside a function.
def factory():
    class Base:
        def who(self):
            return "Base"
    class Derived(Base):
        def who(self):
            return "Derived>" + super().who()
    return Derived

d = factory()()
print(d.who())

# Class attributes assigned through a walrus in a comprehension are not
# allowed in a class body.
try:
    exec("class D:\n    ys = [(t := i) for i in range(3)]\n")
except SyntaxError as e:
    print("SyntaxError", e)
