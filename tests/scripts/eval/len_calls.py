# len(x) in function bodies: sizes of the built-in containers, a class's
# __len__, errors, and a rebound name `len` called as what it is.


class Sized:
    def __len__(self):
        return 7


class MyList(list):
    pass


def sizes():
    print(len([1, 2, 3]), len(()), len((1,)), len("h\u00e9llo\U0001F600"), len({"a": 1}),
          len({1, 2}), len(b"ab"), len(range(0, 10, 3)), len(Sized()), len(MyList([1, 2])))
    d = {}
    for i in range(3):
        d[i] = i
        print("dict", len(d))
    for bad in (5, None):
        try:
            len(bad)
        except TypeError as e:
            print("TypeError", e)


def local_len():
    len = lambda x: "mine"
    return len([1])


def global_len():
    return len([1, 2])


sizes()
print(local_len())
len = lambda x: -1
print(global_len())
del len
print(global_len())
