# Subscription, slicing and augmented assignment: a histogram filled through
# `h[k] += 1`, a sliding-window sum over slices and in-place list growth.
h = [0] * 256
i = 0
while i < 2_700_000:
    h[(i * 7) & 255] += 1
    i += 1
data = list(range(2000))
total = 0
j = 0
while j < 1900:
    w = data[j:j + 100]
    total += w[0] + w[-1] + len(w[::2])
    j += 1
acc = []
k = 0
while k < 540_000:
    acc += [k]
    k += 1
acc[10:20] = acc[::-50000]
del acc[::1000]
print(h[0], h[255], total, len(acc))
