# zipfile over in-memory file objects: the layout, reading back, and the
# checks that refuse damaged or hostile archives.
import zipfile, zlib

class Buffer:
    """A minimal file object: read() gives everything, write() replaces it."""
    def __init__(self, data=b''):
        self.data = data
    def read(self):
        return self.data
    def write(self, data):
        self.data = bytes(data)

def attempt(f, *args, **kw):
    try:
        return f(*args, **kw)
    except Exception as e:
        return f"{type(e).__name__}: {e}"

def archive(members, compression=zipfile.ZIP_DEFLATED):
    buf = Buffer()
    with zipfile.ZipFile(buf, 'w', compression) as z:
        for name, data in members:
            z.writestr(name, data)
    return buf.data

# A workbook-shaped archive reads back name for name, byte for byte.
xml = '<?xml version="1.0"?><Types>' + '<Default Extension="xml"/>' * 40 + '</Types>'
data = archive([('[Content_Types].xml', xml), ('xl/workbook.xml', b'<workbook/>'), ('docs/é.txt', 'naïve')])
z = zipfile.ZipFile(Buffer(data))
print(z.namelist())
print(z.read('[Content_Types].xml') == xml.encode(), z.read('xl/workbook.xml'), z.read('docs/é.txt').decode())
for info in z.infolist():
    print(info, info.CRC == zlib.crc32(z.read(info)), info.compress_size, info.header_offset)
print(zipfile.ZipInfo('a.txt'), zipfile.ZipInfo().date_time)
print(zipfile.BadZipfile is zipfile.BadZipFile is zipfile.error, issubclass(zipfile.LargeZipFile, Exception))

# Exact bytes: the empty archive is the 22-byte end record; a stored member.
print(archive([]).hex())
stored = archive([('a.txt', b'hi')], zipfile.ZIP_STORED)
print(stored.hex())
print(zipfile.ZipFile(Buffer(stored)).read('a.txt'), zipfile.is_zipfile(Buffer(stored)), zipfile.is_zipfile(Buffer(b'plain text')))

# Mode "a" keeps the members already there.
buf = Buffer(data)
with zipfile.ZipFile(buf, 'a', zipfile.ZIP_STORED) as z:
    z.writestr(zipfile.ZipInfo('added.txt'), b'new')
z = zipfile.ZipFile(Buffer(buf.data))
print(z.namelist(), z.read('added.txt'), z.read('xl/workbook.xml'))

# Damage is reported, never returned as data.
print(attempt(zipfile.ZipFile, Buffer(b'no archive here')))
print(attempt(z.read, 'missing.xml'), '|', attempt(z.getinfo, 'missing.xml'))
crc_at = stored.index(b'PK\x01\x02') + 16
bad_crc = stored[:14] + b'\0\0\0\0' + stored[18:crc_at] + b'\0\0\0\0' + stored[crc_at + 4:]
print(attempt(zipfile.ZipFile(Buffer(bad_crc)).read, 'a.txt'))
flipped = bytearray(data)
flipped[60] ^= 0xFF
print(attempt(zipfile.ZipFile(Buffer(bytes(flipped))).read, '[Content_Types].xml'))
print(attempt(zipfile.ZipFile, Buffer(data[:-30] + data[-22:])))
print(attempt(zipfile.ZipFile, Buffer(data[data.index(b'PK\x01\x02'):])))

# A member that declares far more than it holds, and a deflate bomb that
# declares far less than it inflates to, both stop at the declared size.
def forge(name, payload, method, crc, size):
    n = name.encode()
    local = b'PK\x03\x04\x14\0\0\0' + method.to_bytes(2, 'little') + b'\0\0\0\0' + crc.to_bytes(4, 'little')
    local += len(payload).to_bytes(4, 'little') + size.to_bytes(4, 'little') + len(n).to_bytes(2, 'little') + b'\0\0' + n
    central = b'PK\x01\x02\x14\0\x14\0\0\0' + method.to_bytes(2, 'little') + b'\0\0\0\0' + crc.to_bytes(4, 'little')
    central += len(payload).to_bytes(4, 'little') + size.to_bytes(4, 'little') + len(n).to_bytes(2, 'little')
    central += b'\0' * 12 + (0).to_bytes(4, 'little') + n
    end = b'PK\x05\x06\0\0\0\0\x01\0\x01\0' + len(central).to_bytes(4, 'little') + (len(local) + len(payload)).to_bytes(4, 'little') + b'\0\0'
    return local + payload + central + end

bomb = zlib._raw_compress(b'\0' * 5000000)
print(len(bomb) < 10000, len(zipfile.ZipFile(Buffer(forge('bomb', bomb, 8, zlib.crc32(b'\0' * 1000), 1000))).read('bomb')))
print(attempt(zipfile.ZipFile(Buffer(forge('bomb', bomb, 8, 0, 1000))).read, 'bomb'))
print(attempt(zipfile.ZipFile(Buffer(forge('big', b'tiny', 0, zlib.crc32(b'tiny'), 4000000000))).read, 'big'))
print(attempt(zipfile.ZipFile(Buffer(forge('big', zlib._raw_compress(b'tiny'), 8, zlib.crc32(b'tiny'), 4000000000))).read, 'big'))
print(attempt(zipfile.ZipFile(Buffer(forge('odd', b'data', 12, 0, 4))).read, 'odd'))
hostile = zipfile.ZipFile(Buffer(forge('../../etc/passwd', b'x', 0, zlib.crc32(b'x'), 1)))
print(hostile.namelist(), hostile.read('../../etc/passwd'), zipfile._safe_arcname('../../etc/passwd'), zipfile._safe_arcname('/abs/./a/../b'))

# What the 32-bit fields cannot hold is refused, not wrapped.
saved = zipfile._ZIP_FILECOUNT_LIMIT
zipfile._ZIP_FILECOUNT_LIMIT = 3
z = zipfile.ZipFile(Buffer(), 'w')
for i in range(4):
    print(attempt(z.writestr, 'm%d' % i, b'x'))
zipfile._ZIP_FILECOUNT_LIMIT = saved
saved = zipfile._ZIP32_LIMIT
zipfile._ZIP32_LIMIT = 100
z = zipfile.ZipFile(Buffer(), 'w')
print(attempt(z.writestr, 'big', b'x' * 101), '|', attempt(z.writestr, 'a', b'x' * 60), '|', attempt(z.writestr, 'b', b'x' * 60), '|', attempt(z.writestr, 'c', b'x'))
print(attempt(z.close))
zipfile._ZIP32_LIMIT = saved

# Usage errors.
print(attempt(zipfile.ZipFile, Buffer(), 'x'), '|', attempt(zipfile.ZipFile, Buffer(), 'w', 12))
print(attempt(zipfile.ZipFile(Buffer(stored)).writestr, 'n', b''))
