# lzma: the names load, every operation refuses.
import lzma, _lzma

def attempt(f, *args, **kw):
    try:
        return f(*args, **kw)
    except NotImplementedError as e:
        return f"NotImplementedError({isinstance(e, RuntimeError)}): {e}"
    except Exception as e:
        return f"{type(e).__name__}: {e}"

print(lzma.FORMAT_XZ, lzma.CHECK_SHA256, lzma.PRESET_EXTREME, lzma.PRESET_DEFAULT, lzma.FORMAT_AUTO, lzma.CHECK_CRC64)
for call in ((lzma.compress, b'x'), (lzma.decompress, b''), (_lzma.compress,), (_lzma.decompress, 1, 2, 3),
             (lzma.open, 'f.xz'), (lzma.LZMAFile, 'f.xz', 'rb')):
    print(attempt(*call))
print(attempt(lzma.compress, b'x', preset=9))
print(attempt(_lzma.compress, data=b'x'))
try:
    lzma.compress()
except TypeError:
    print('TypeError before _lzma')
