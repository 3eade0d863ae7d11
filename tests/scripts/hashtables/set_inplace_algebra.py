# In-place set algebra (operators and _update methods) must leave exactly the
# items, in the order, of the binary operator's new set, whichever operand is
# larger, and alias and failure cases must behave as the whole-result forms.
import random

random.seed(5)
for trial in range(300):
    a = set(random.sample(range(40), random.randint(0, 20)))
    b = set(random.sample(range(40), random.randint(0, 20)))
    for op in "|&-^":
        fresh = eval("a " + op + " b")
        x = set(a)
        exec("x " + op + "= b")
        assert list(x) == list(fresh), (op, a, b)
        y = set(a)
        {"|": y.update, "&": y.intersection_update, "-": y.difference_update,
         "^": y.symmetric_difference_update}[op](b)
        assert list(y) == list(fresh), (op, a, b)

s = {1, 2}; s |= s; print(sorted(s))
s = {1, 2}; s -= s; print(sorted(s))
s = {1, 2}; s ^= s; print(sorted(s))
s = {1, 2}; s.difference_update(s); print(sorted(s))
s = {1, 2}; s.symmetric_difference_update(s, {5}); print(sorted(s))
s = {3, 1, 2}; s.difference_update([2], [3]); print(sorted(s))
s = {1, 5}; s -= {1: 2}.keys(); print(sorted(s))
s = {1, 5}; s ^= {1: 2}.keys(); print(sorted(s))
s = {1}
try:
    s.difference_update([1], 5)
except TypeError as e:
    print(e, sorted(s))
t = s
t |= {7}
print(t is s, sorted(s))
print("ok")
