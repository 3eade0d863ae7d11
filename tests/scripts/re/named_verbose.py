# \N{name} escapes and verbose mode scoped to a group.
import re
print(re.findall('(?x: a b # c (\n)c', 'abc ab'))
print(re.findall(r'(?x:a b)c d', 'abc d'))
print(re.findall(r'(?x)(?-x:a b)c d', 'a bcd'))
print(re.findall(r'a(?x: [ ] )b', 'a b'))
print(re.findall(r'(?x:a\ b)', 'a b'))
print(re.findall(r'(?x:a (?-x: b) c)', 'a bc'))
print(re.findall(r'(?x:a{2 })', 'aa{2 }'))
print(re.findall(r'(?x:(a) * )', 'aaa'))
print(re.findall('(?x:a # )\n)', 'a'))
for p in [r'\N{LATIN SMALL LETTER A}', r'[\N{DIGIT ONE}-\N{DIGIT THREE}]', r'\N', r'\N{', r'\N{}', r'\N{NOPE}', r'\N{DIGIT ONE', r'\Nx', r'[\N{NOPE}]', r'\N{LATIN SMALL LETTER A}+', r'\N{EM DASH}']:
  try: print(repr(p), re.findall(p, 'a123Naa\u2014'))
  except re.error as e: print(repr(p), 'error:', e)
try: re.compile(rb'\N{DIGIT ONE}')
except re.error as e: print('bytes', e)
