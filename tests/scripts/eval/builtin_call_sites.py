# Calls of type and isinstance, and subscripts of a dict by an int or a str,
# answer as the builtins and the subscript protocol do: when the names are
# rebound, for values of every kind, in order of evaluation and with the
# errors the general path raises.
class Meta(type):
    def __instancecheck__(cls, obj):
        print('instancecheck', type(obj).__name__)
        return obj == 7


class Seven(metaclass=Meta):
    pass


class Base:
    pass


class Derived(Base):
    pass


class MyInt(int):
    pass


class Counted(dict):
    def __missing__(self, key):
        return 'missing ' + repr(key)


def trace(label, value):
    print('eval', label)
    return value


values = [1, True, 2.5, 'x', b'y', None, [1], (1,), {1: 2}, {3}, Derived(), MyInt(4), Seven, len, type]
for v in values:
    print(type(v).__name__, type(v) is int, isinstance(v, int), isinstance(v, (str, Base)),
          isinstance(v, object), isinstance(v, type))

print(isinstance(7, Seven), isinstance(8, Seven))
print(type(Derived()) is Derived, type(Derived) is type, type(type) is type)
try:
    type()
except TypeError as e:
    print('TypeError:', e)
print(type('T', (Base,), {'k': 1}).k)

# The callee is read first, then the arguments left to right.
isinstance(trace('a', 1), trace('b', int))
type(trace('c', 1))


def shadowed():
    def type(x):
        return 'local type of ' + repr(x)

    def isinstance(a, b):
        return 'local isinstance ' + repr((a, b))

    return type(1), isinstance(1, int)


print(shadowed())


def late():
    return type(1), isinstance(1, int)


print(late())
type = lambda x: 'global type'
print(late())
del type
print(late())

d = {'a': 1, 2: 'two', 1.5: 'float', (1, 'b'): 'tuple', None: 'none'}
print(d['a'], d[2], d[1.5], d[(1, 'b')], d[None])
d[1] = 'one'
print(d[True], d[1], d[1.0])
for key in ['zz', 99, 2.0, ('x',)]:
    try:
        print(d[key])
    except KeyError as e:
        print('KeyError', repr(e.args[0]))
for key in [[1], {}, slice(1, 2)]:
    try:
        d[key]
    except TypeError as e:
        print('TypeError for', type(key).__name__)
c = Counted(a=1)
print(c['a'], c['b'], c[5])
key = 'a'
print(d[key], c[key])
k2 = 2
print(d[k2])
big = {i: i * i for i in range(100)}
big.update({str(i): i for i in range(100)})
print(sum(big[i] for i in range(100)), sum(big[str(i)] for i in range(100)))
del big[3]
try:
    big[3]
except KeyError as e:
    print('KeyError', e)


def local_reads(d, c, keys):
    out = []
    for key in keys:
        try:
            out.append((d[key], c[key]))
        except KeyError as e:
            out.append(('KeyError', e.args[0]))
    return out


print(local_reads(d, c, ['a', 2, 1, True, 'nope', 7, (1, 'b')]))
