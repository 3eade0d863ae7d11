# Float kernel: a polynomial and a running sum over 4*10^6 steps.
acc = 0.0
x = 0.0
step = 1.0 / 4_000_000
i = 0
while i < 4_000_000:
    acc += ((0.5 * x - 1.25) * x + 3.0) * x - 0.75
    x += step
    i += 1
print(round(acc, 6))
