# List and dict comprehensions of 9 * 10**5 elements.
def run():
    squares = [i * i for i in range(900000)]
    evens = [x for x in squares if x % 2 == 0]
    index = {i: i + 1 for i in range(900000)}
    pairs = {k: v for k, v in zip(range(900000), squares)}
    return len(squares) + len(evens) + len(index) + len(pairs)


print(run())
