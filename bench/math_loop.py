# A tight loop over math.sqrt and math.sin.
import math

acc = 0.0
for i in range(3000000):
    acc += math.sqrt(i) + math.sin(i)
print(round(acc, 3))
