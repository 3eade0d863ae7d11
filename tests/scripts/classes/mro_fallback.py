# A hierarchy that C3 cannot order gets the depth-first order, silently.

class X:
    def f(self):
        return "X"


class Y(X):
    def f(self):
        return "Y"


class Z(X, Y):
    pass


print([k.__name__ for k in Z.__mro__])
print(Z().f())
