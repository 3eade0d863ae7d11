# hmac: RFC vectors, HMAC objects, designations, messages and compare_digest.
import hashlib, hmac

def attempt(f, *args, **kw):
    try:
        return f(*args, **kw)
    except Exception as e:
        return f"{type(e).__name__}: {e}"

print(hmac.new(b'k', b'm', 'sha1').hexdigest())
# RFC 4231 cases 1 and 2, RFC 2202 case 2 (MD5 and SHA-1).
for key, msg in ((b'\x0b' * 20, b'Hi There'), (b'Jefe', b'what do ya want for nothing?')):
    for name in ('sha224', 'sha256', 'sha384', 'sha512'):
        print(name, hmac.new(key, msg, name).hexdigest() == hmac.digest(key, msg, name).hex(), hmac.digest(key, msg, name).hex()[:32])
print(hmac.new(b'Jefe', b'what do ya want for nothing?', 'md5').hexdigest())
print(hmac.new(b'Jefe', b'what do ya want for nothing?', 'sha1').hexdigest())
# A key longer than the block size is hashed first.
print(hmac.new(b'\xaa' * 131, b'Test Using Larger Than Block-Size Key - Hash Key First', 'sha256').hexdigest())

h = hmac.new(b'key', digestmod='md5')
print(h.name, h.digest_size, h.block_size, type(h).__name__)
h.update(b'part one ')
c = h.copy()
c.update(b'part two')
print(h.hexdigest() == hmac.new(b'key', b'part one ', 'md5').hexdigest(), c.hexdigest() == hmac.new(b'key', b'part one part two', 'md5').hexdigest())
print(hmac.new(b'k', b'm', hashlib.sha1).digest() == hmac.new(key=b'k', msg=b'm', digestmod='sha1').digest() == hmac.new(b'k', b'm', digestmod='sha1').digest())
print(hmac.new(bytearray(b'k'), memoryview(b'm'), 'sha256').hexdigest() == hmac.new(b'k', b'm', 'sha256').hexdigest())
print(hmac.new(b'', b'', 'sha256').hexdigest())
print(hmac.new(b'k', None, 'sha1').hexdigest() == hmac.new(b'k', b'', 'sha1').hexdigest())

cases = [
    (hmac.new, 'k', b'm', 'sha1'), (hmac.new, b'k', b'm'), (hmac.new, b'k', b'm', 'SHA1'),
    (hmac.new, b'k', b'm', hashlib.new), (hmac.new, b'k', b'm', lambda: 0), (hmac.new, b'k', b'm', None),
    # A message that is not bytes would otherwise be MACed as nothing.
    (hmac.new, b'k', 'text', 'sha1'), (hmac.new, b'k', 5, 'sha1'),
    (hmac.new(b'k', b'', 'sha1').update, 'text'),
    (hmac.digest, 'k', b'm', 'sha1'), (hmac.digest, b'k', 'm', 'sha1'), (hmac.digest, b'k'),
    (hmac.digest, b'k', b'm', 'nope'), (hmac.digest, b'k', b'm'),
]
for f, *args in cases:
    print(attempt(f, *args))
print(attempt(hmac.new, b'k', msg='text', digestmod='sha1'), '|', attempt(hmac.new, key='k', digestmod='sha1'))
print(hmac.new(b'k', digestmod='sha1', key=b'other').hexdigest() == hmac.new(b'other', b'', 'sha1').hexdigest())

for a, b in ((b'abc', b'abc'), (b'abc', b'abd'), (b'abc', b'ab'), ('abc', 'abc'), ('é', 'é'),
             (b'abc', bytearray(b'abc')), (b'', b''), ('abc', b'abc'), (bytearray(b'x'), 'x'), (None, b'x'), (1, 1)):
    print(attempt(hmac.compare_digest, a, b))
print(attempt(hmac.compare_digest, b'a'), '|', attempt(hmac.digest, b'k', b'm', digest='sha1'))
