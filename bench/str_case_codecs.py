# str case mapping, character classes and codecs on spreadsheet-like cells:
# mostly ASCII labels and numbers with some accented text, per cell the way
# a workbook normalises headers, tests cell kinds and reads/writes bytes.
cells = []
for i in range(100_000):
    cells.append('Total Revenue Q' + str(i % 4 + 1))
    cells.append(str(i * 7))
    cells.append('Straße Nr. ' + str(i % 90))
    cells.append('  mixed CASE label  ')
upper = lower = title = folded = 0
kinds = [0, 0, 0, 0]
for c in cells:
    upper += len(c.upper())
    lower += len(c.lower())
    title += len(c.title())
    folded += len(c.casefold())
    if c.isdigit():
        kinds[0] += 1
    elif c.isalpha():
        kinds[1] += 1
    elif c.isspace():
        kinds[2] += 1
    if c.isascii() and c.isprintable():
        kinds[3] += 1
print(upper, lower, title, folded, kinds)
size = 0
for c in cells:
    b = c.encode()
    size += len(b.decode())
    size += len(c.encode('latin-1', 'replace'))
    size += len(b.decode('ascii', 'ignore'))
blob = '\n'.join(cells).encode('utf-8')
print(size, len(blob.decode()), len(blob.decode('utf-16-le', 'strict')) > 0, len('\n'.join(cells).encode('utf-16')))
