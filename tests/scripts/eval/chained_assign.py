# A chained assignment evaluates its value once, then binds the targets
# left to right, whatever kind each target is; an error stops it at the
# target that raised, with the earlier targets bound.
class Loud:
    def __init__(self):
        self.__dict__['log'] = []

    def __setattr__(self, name, value):
        print('setattr', name, value)
        self.__dict__[name] = value

    def __setitem__(self, key, value):
        print('setitem', key, value)
        if key == 'bad':
            raise KeyError('refused ' + key)


def trace(label, value):
    print('eval', label)
    return value


def locals_and_more():
    box = Loud()
    d = {}
    a = b = trace('value', [1])
    print(a is b, a)
    x = box.attr = d[trace('key', 'k')] = y, z = trace('pair', (3, 4))
    print(x, box.attr, d, y, z)
    p = q = r = s = None
    print(p, q, r, s)
    try:
        m = box['bad'] = n = trace('v', 7)
    except KeyError as e:
        print('KeyError', e, m)
        try:
            print(n)
        except NameError:
            print('n unbound')
    try:
        u = (v, w) = 5
    except TypeError as e:
        print('TypeError', e)
        print(u)
    return a


glob1 = glob2 = trace('module value', {'g': 1})
print(glob1 is glob2)
print(locals_and_more())


def closure():
    inner_a = inner_b = 10

    def read():
        return inner_a + inner_b

    return read


print(closure()())


class Body:
    first = second = 'class attr'


print(Body.first, Body.second)


def gen():
    a = b = yield 'paused'
    print('resumed with', a, b)
    c = d = (yield 'again')
    yield c, d


g = gen()
print(next(g), g.send('sent'), g.send('second'))
for i in range(3):
    total = last = i * 2
print(total, last)


def failing():
    first = 0
    try:
        first = second = 1 // 0
    except ZeroDivisionError as e:
        print('ZeroDivisionError', e, first)
    return first


print(failing())
