# str methods on a 2 MB CSV-like text, as the spreadsheet engine uses them:
# split into lines and fields, strip, search, count, affix tests, replace,
# join, partition, padding, on ASCII rows and on rows with accented letters.
ascii_row = '  alpha,Beta,42,\t gamma ,delta-7  '
wide_row = '  ålpha,Bêta,42,\t gämma ,délta-7  '
text = '\n'.join([ascii_row, wide_row] * 30_000)
fields = 0
stripped = 0
starts = 0
for row in text.splitlines():
    parts = row.strip().split(',')
    fields += len(parts)
    stripped += len(parts[3].strip())
    if parts[0].startswith('al') or row.endswith('7  '):
        starts += 1
print(fields, stripped, starts)
print(text.count('a'), text.count(','), text.find('délta', 1_000_000), text.rfind('alpha'),
      text.index('gämma', 500_000))
print(len(text.replace(',', ';;')), len(text.replace('ä', 'ae')), len(text.split()))
cells = text.split(',')
print(len('|'.join(cells)), len(''.join(c.strip() for c in cells)))
keys = ['Sheet1!A' + str(i) for i in range(200_000)]
total = 0
for k in keys:
    sheet, _, ref = k.partition('!')
    total += len(ref.lstrip('A').zfill(6)) + len(sheet.ljust(8)) + ref.find('9')
print(total, keys[-1].rpartition('A'), keys[12345].rjust(16, '.'))
