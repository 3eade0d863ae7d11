# Implicit context never closes a cycle (the handled exception keeps the
# context it has), and a cause must be an exception or None.
class A(Exception): pass
class B(Exception): pass
# Order 1: raising the outer handled exception again inside the inner handler.
try:
    try:
        raise A('a')
    except A as a:
        try:
            raise B('b')
        except B as b:
            raise a
except A as e:
    print(repr(e.__context__), repr(e.__context__.__context__) if e.__context__ else None)
# Order 2: the inner one raised inside a handler of the outer.
try:
    try:
        raise A('a')
    except A as a:
        try:
            raise B('b')
        except B as b:
            saved = b
        raise saved
except B as e:
    print(repr(e.__context__), repr(e.__context__.__context__))
try:
    raise ValueError from 5
except TypeError as e:
    print('TypeError:', e)
try:
    raise ValueError('x') from None
except ValueError as e:
    print(e.__cause__, e.__suppress_context__)
try:
    try:
        1 / 0
    except ZeroDivisionError:
        raise KeyError('k')
except KeyError as e:
    print(type(e.__context__).__name__, e.__cause__, e.__suppress_context__)

