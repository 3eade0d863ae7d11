# list.sort: stability, key and reverse, and failures that leave the list.
def attempt(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__ + ":", e)

l = [3, 1, 2]
print(l.sort(), l)
words = ["bb", "a", "dd", "c", "ccc"]
words.sort(key=len)
print(words)
words = ["bb", "a", "dd", "c", "ccc"]
words.sort(key=len, reverse=True)
print(words)
nums = [-3, 2, -1, 3, 1]
nums.sort(key=abs)
print(nums)
nums.sort(reverse=1)
print(nums)
nums.sort(reverse=[])
print(nums)
l = [2, 1]
attempt("positional", lambda: l.sort(1))
l.sort(foo=1)
print(l)
l.sort(key=None)
print(l)
mixed = [1, "a"]
attempt("mixed", lambda: mixed.sort())
print(mixed)
seen = []
def key(x):
    seen.append(x)
    if len(seen) == 3:
        raise ValueError("third")
    return x
l = [4, 3, 2, 1]
attempt("key raises", lambda: l.sort(key=key))
print(seen, l)
grow = [3, 1, 2]
def appender(x):
    grow.append(0)
    return x
grow.sort(key=appender)
print(grow)
