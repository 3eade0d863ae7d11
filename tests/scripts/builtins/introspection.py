# The root class is the value of the name `object`; iterators answer the
# iterator protocol and the length hint as attributes; code objects carry
# their co_ attributes; format's !a escapes like ascii().
class A:
    pass


class B(A):
    pass


print(A.__bases__ == (object,), A.__bases__[0] is object, B.__mro__[-1] is object)
print(object in A.__mro__, hash(A.__bases__[0]) == hash(object), {object: 1}[A.__bases__[0]])
print(type(object()) is object, A.mro()[-1] == object)

it = iter([1, 2, 3])
print(it.__length_hint__(), next(it), it.__length_hint__(), it.__next__(), it.__iter__() is it)
print(reversed([1, 2]).__length_hint__())
try:
    iter([]).__next__()
except StopIteration:
    print('StopIteration')


def f(a, b=2, *args, c, d=3, **kw):
    x = 1
    return x


def g():
    yield 1


c = f.__code__
print(c.co_name, c.co_qualname, c.co_argcount, c.co_posonlyargcount, c.co_kwonlyargcount)
print(c.co_varnames, c.co_nlocals, hex(c.co_flags), hex(g.__code__.co_flags))
print(c.co_filename, c.co_stacksize, c.co_firstlineno)

print('{!a}'.format('é'), '{0!a:>8}|'.format('ü€'), '{!a}'.format(['ß']), f'{"é"!a}')
