# uuid: parsing, the fields, name-based UUIDs and the error texts.
import uuid

def attempt(f, *args, **kw):
    try:
        return f(*args, **kw)
    except Exception as e:
        return f"{type(e).__name__}: {e}"

u = uuid.UUID('{12345678-1234-5678-1234-567812345678}')
print(u, repr(u), u.hex, u.int, u.version, u.variant, u.urn)
print(u.bytes, uuid.UUID(bytes=u.bytes) == u, uuid.UUID(int=u.int) == u, uuid.UUID('urn:uuid:' + u.hex) == u)
print(uuid.NAMESPACE_DNS, uuid.NAMESPACE_URL, uuid.NAMESPACE_OID, uuid.NAMESPACE_X500)
print(uuid.uuid3(uuid.NAMESPACE_DNS, 'python.org'), uuid.uuid5(uuid.NAMESPACE_DNS, 'python.org'))
print(uuid.uuid5(uuid.NAMESPACE_URL, b'http://example.com/'), uuid.uuid5(uuid.NAMESPACE_URL, 'http://example.com/').version)
for n in (0, 1 << 63, 1 << 62, 0b111 << 61):
    print(uuid.UUID(int=n).variant)
v = uuid.UUID(int=0, version=4)
print(v, v.version, v.variant)
print(uuid.UUID(int=1) < uuid.UUID(int=2), uuid.UUID(int=1) == 1, len({uuid.UUID(int=7), uuid.UUID(int=7)}))
for kw in ({}, {'hex': 'ab', 'int': 1}, {'hex': 'abc'}, {'hex': 'g' * 32}, {'bytes': b'short'},
           {'int': -1}, {'int': 1 << 128}, {'int': 0, 'version': 6}):
    print(attempt(uuid.UUID, **kw))
