# bytes and bytearray methods on a 6 MB CSV-like buffer: split into lines
# and fields, search, count, replace, strip, case change, join, translate,
# hex, and a bytearray grown byte by byte and in slices.
line = b'  alpha,Beta,42,\t gamma ,delta-7  '
data = b'\n'.join([line] * 180_000)
fields = 0
stripped = 0
for row in data.split(b'\n'):
    parts = row.strip().split(b',')
    fields += len(parts)
    stripped += len(parts[3].strip())
print(fields, stripped)
print(data.count(b'a'), data.count(b','), data.find(b'delta', 1_000_000), data.rfind(b'alpha'))
print(len(data.replace(b',', b';;')), len(data.upper()), len(data.title()), data.split()[5])
table = bytes(range(255, -1, -1))
print(len(data.translate(table, b' ')), data[:4].hex(':'))
print(len(b'|'.join(data.split(b','))))
ba = bytearray()
for i in range(1_000_000):
    ba.append(i & 255)
for i in range(20_000):
    ba.extend(line)
while len(ba) > 1_500_000:
    ba.pop()
print(len(ba), ba.count(0), ba.startswith(b'\x00\x01'), ba.endswith(b'a', 0, 97))
