# Results that would outgrow the bound on built byte strings (2**31 bytes)
# fail with MemoryError before they are built; the process goes on.
big_sep = b'x' * 2 ** 20
cases = [
    ('ljust(2**62)', lambda: b'a'.ljust(2 ** 62)),
    ('bytearray center(2**40)', lambda: bytearray(b'a').center(2 ** 40, b'*')),
    ('rjust(2**31 + 2)', lambda: b'a'.rjust(2 ** 31 + 2)),
    ('zfill(2**62)', lambda: b'-1'.zfill(2 ** 62)),
    ('expandtabs(2**40) of three tabs', lambda: (b'\t' * 3).expandtabs(2 ** 40)),
    ('expandtabs(2**62) of two tabs', lambda: b'\t\t'.expandtabs(2 ** 62 + 1)),
    ('replace by 2 MB, 1025 times', lambda: (b'a' * 1025).replace(b'a', b'x' * 2 ** 21)),
    ('replace of empty by 1 MB, 2049 places', lambda: (b'a' * 2048).replace(b'', big_sep)),
    ('join with a 1 MB separator, 2049 times', lambda: big_sep.join([b''] * 2050)),
    ('hex with a 2 MB separator, 1024 times', lambda: (b'\x00' * 1025).hex('-' * 2 ** 21)),
]
for label, thunk in cases:
    try:
        r = thunk()
        print(label, '->', len(r))
    except Exception as e:
        print(label, '->', type(e).__name__, e)

# Below the bound the same methods work.
print(len(b'a'.ljust(2 ** 20)), len((b'\t' * 3).expandtabs(2 ** 10)), len((b'a' * 1024).replace(b'a', b'xy')),
      len(big_sep.join([b'', b''])), len((b'\x00' * 3).hex('-' * 2 ** 10)))
