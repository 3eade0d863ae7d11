def f():
        a
    b
