# `x is None` and `x is not None` answer for values of every kind, read
# their operand once, and pass its errors on.
def trace(value):
    print('eval', type(value).__name__)
    return value


class Falsy:
    def __bool__(self):
        raise AssertionError('identity must not ask for truth')

    def __eq__(self, other):
        raise AssertionError('identity must not compare')


values = [None, 0, 0.0, '', (), [], {}, False, True, Falsy(), type(None), NotImplemented, Ellipsis]
print([v is None for v in values])
print([v is not None for v in values])
print([None is v for v in values], [not (v is None) for v in values])


def local_tests(x):
    if x is None:
        return 'none'
    elif x is not None and trace(x) is not None:
        return 'value'


print(local_tests(None), local_tests(0), local_tests(Falsy()) is not None)


def branches(vs):
    out = []
    for v in vs:
        if v is not None:
            out.append('set')
        else:
            out.append('unset')
        if v is None:
            out.append('none')
    return out


print(branches(values))
print(trace(None) is None, trace(1) is not None)


def unbound():
    if later is None:
        pass
    later = 1


try:
    unbound()
except UnboundLocalError:
    print('UnboundLocalError')
try:
    print(missing_name is None)
except NameError as e:
    print('NameError', e)
