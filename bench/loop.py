# 10**7 iterations of integer arithmetic in a module-level while loop
# inside a function (locals) and a for loop over range.
def run():
    total = 0
    i = 0
    while i < 6500000:
        total = (total + i * 3) % 1000003
        i += 1
    for j in range(6500000):
        total = (total ^ j) + 1
    return total


print(run())
