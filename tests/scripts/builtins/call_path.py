# A builtin runs the same way whoever calls it: call expressions, map,
# filter, sort keys, min/max keys and method-style callers all reach one
# implementation and print where the script prints.
print(list(map(print, [1, 2])))
print(sorted([5], key=print))
try:
    sorted([2, 1], key=print)
except TypeError as e:
    print('TypeError:', e)
print(sorted([3, 1, 2], key=lambda x: print('key', x) or x))
print(min([3, 1], key=str), max(['a', 'bb'], key=len))
print(list(filter(print, ['f1', 'f2'])))
print(sorted(['b', 'a'], key='{}'.format))


def apply(f, *args):
    return f(*args)


print(apply(print, 'via', 'function'))
print(list(map(len, ['ab', 'c'])), list(map(int, ['1', '2'])))
print(list(map(lambda s: print(s, end='!\n'), ['end'])))


class Sink:
    def __init__(self):
        self.lines = []

    def write(self, text):
        self.lines.append(text)


import sys

s = Sink()
saved = sys.stdout
sys.stdout = s
list(map(print, ['x', 'y']))
sys.stdout = saved
print(s.lines)
try:
    list(map(len, [1]))
except TypeError as e:
    print('TypeError:', e)
try:
    sorted([1], key=len)
except TypeError as e:
    print('TypeError:', e)
