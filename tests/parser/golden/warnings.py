if x is 1 or y is not "s":
    pass
assert (x, "message")
call = [1, 2](0)
