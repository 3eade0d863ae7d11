# A container whose size is known to be too large fails with MemoryError
# before anything is built; the interpreter goes on afterwards.
for make in (list, tuple, sorted):
    try:
        make(range(10 ** 10))
        print(make.__name__, "built")
    except MemoryError as e:
        print(make.__name__, "MemoryError", repr(e))
try:
    list(range(10 ** 20))
except (MemoryError, OverflowError):
    print("too large")
print(len(list(range(3 * 10 ** 6))), tuple(range(2, 5)))
