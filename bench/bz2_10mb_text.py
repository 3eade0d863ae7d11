# bz2.compress of 10 MB of text at level 9 (CPython calls libbz2, the code
# of `bzip2 -9`; korvo runs its own encoder, whose single-table coding makes
# about 23% more bytes, so the exact size is not printed: the stream header
# and a bound on the size are, which both interpreters agree on).
import bz2

data = ''.join(f'line {i} of the test text, with some words {i * 7919 % 1000}\n' for i in range(200000)).encode()
packed = bz2.compress(data, 9)
print(len(data), packed[:4], len(packed) < len(data) // 20)
