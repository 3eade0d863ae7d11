# sha256 and md5 of 200 MB, fed in one call and in 1 MB updates.
import hashlib

data = b'\x5a' * (100 << 20)
print(hashlib.sha256(data).hexdigest())
h = hashlib.md5()
chunk = b'\xa5' * (1 << 20)
for _ in range(100):
    h.update(chunk)
print(h.hexdigest())
h = hashlib.sha256()
for _ in range(100):
    h.update(chunk)
print(h.hexdigest(), hashlib.md5(data).hexdigest())
