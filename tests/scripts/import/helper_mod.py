print("helper_mod body runs, __name__ =", __name__)
value = 42


def twice(n):
    return 2 * n


def divide(a, b):
    return a // b
