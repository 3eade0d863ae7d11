a = 'single' "double" '''triple
with "quotes" and ''two'' '''
b = b'\x00\xff\101' rb'\d' Rb"x"
c = r'\n' u'\u00e9\N{DEGREE SIGN}' U"\t"
d = f'{x!r:>{width}} {{literal}} {d["}"]}' rf'\{y}'
e = 'joined \
line'
g = f"{'''a"b'''}" f'{"""}"""}'
