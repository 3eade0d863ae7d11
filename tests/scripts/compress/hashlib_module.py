# hashlib: the six digests, hash objects, new(), pbkdf2_hmac and errors.
import hashlib

def attempt(f, *args, **kw):
    try:
        return f(*args, **kw)
    except Exception as e:
        return f"{type(e).__name__}: {e}"

for name in ('md5', 'sha1', 'sha224', 'sha256', 'sha384', 'sha512'):
    ctor = getattr(hashlib, name)
    h = ctor(b'abc')
    print(name, h.name, h.digest_size, h.block_size, ctor().hexdigest()[:16], h.hexdigest())

h = hashlib.sha256()
h.update(b'a')
h.update(b'bc')
print(h.hexdigest() == hashlib.sha256(b'abc').hexdigest(), h.digest() == h.digest())
h.update(b'd')
print(h.hexdigest() == hashlib.sha256(b'abcd').hexdigest())
a = hashlib.sha1(b'a')
b = a.copy()
b.update(b'b')
print(a.hexdigest() == hashlib.sha1(b'a').hexdigest(), b.hexdigest() == hashlib.sha1(b'ab').hexdigest())
print(hashlib.sha256(bytearray(b'xyz')).digest() == hashlib.sha256(memoryview(b'xyz')).digest() == hashlib.sha256(b'xyz').digest())
print(hashlib.new('sha512', b'data').hexdigest() == hashlib.sha512(b'data').hexdigest(), hashlib.new('md5').hexdigest())
print(type(a).__name__, repr(a))
print(sorted(hashlib.algorithms_guaranteed), type(hashlib.algorithms_available).__name__)

# RFC 6070 PBKDF2-HMAC-SHA1 vectors, then the argument rules.
print(hashlib.pbkdf2_hmac('sha1', b'password', b'salt', 1, 20).hex())
print(hashlib.pbkdf2_hmac('sha1', b'password', b'salt', 2, 20).hex())
print(hashlib.pbkdf2_hmac('sha1', b'password', b'salt', 4096, 20).hex())
print(hashlib.pbkdf2_hmac('sha1', b'passwordPASSWORDpassword', b'saltSALTsaltSALTsaltSALTsaltSALTsalt', 4096, 25).hex())
print(len(hashlib.pbkdf2_hmac('sha256', b'p', b's')), hashlib.pbkdf2_hmac('sha256', b'p', b's', 1, None) == hashlib.pbkdf2_hmac('sha256', b'p', b's'))
print(hashlib.pbkdf2_hmac('sha1', b'p', b's', 1, 25)[:20] == hashlib.pbkdf2_hmac('sha1', b'p', b's', 1, 20))

cases = [
    (hashlib.new, 'SHA512'), (hashlib.new, 'sha3_256'), (hashlib.new, 'sha-256'), (hashlib.new, b'sha1'),
    (hashlib.new, 'sha256', None), (hashlib.new, 'sha256', 'text'), (hashlib.new,),
    (hashlib.sha256, 'text'), (hashlib.md5, 12), (hashlib.sha256().update, 'text'), (hashlib.sha256().update,),
    (hashlib.pbkdf2_hmac, 'sha1', 'password', b'salt'), (hashlib.pbkdf2_hmac, 'sha1', b'password', 'salt'),
    (hashlib.pbkdf2_hmac, 'sha1', b'p', b's', 0), (hashlib.pbkdf2_hmac, 'sha1', b'p', b's', 1, 0),
    (hashlib.pbkdf2_hmac, 'sha1', b'p', b's', 1000.0), (hashlib.pbkdf2_hmac, 'sha1', b'p', b's', '5'),
    (hashlib.pbkdf2_hmac, 'sha1', b'p', b's', 2 ** 40), (hashlib.pbkdf2_hmac, 'md4', b'p', b's'),
    (hashlib.pbkdf2_hmac, 7, b'p', b's'),
]
for f, *args in cases:
    print(attempt(f, *args))
print(attempt(hashlib.sha256, data=b'x'), '|', attempt(hashlib.sha256, b'x', usedforsecurity=False))

class P:
    def __fspath__(self):
        return 'md5'
print(hashlib.new(P(), b'').hexdigest() == hashlib.md5().hexdigest())
