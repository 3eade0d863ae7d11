# binascii and base64: hexadecimal, base64, quoted-printable, CRC-32 and
# the RFC 4648 codings of the base64 module.
import base64
import binascii


def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__ + ":", e)


class ToBytes:
    def tobytes(self):
        return b"\x01\xff"


class BadToBytes:
    def tobytes(self):
        raise RuntimeError("hidden")


class StrToBytes:
    def tobytes(self):
        return "x"


cases = [
    ("b2a_base64(b'abc')", lambda: binascii.b2a_base64(b"abc")),
    ("b2a_base64(b'ab', newline=False)", lambda: binascii.b2a_base64(b"ab", newline=False)),
    ("b2a_base64(b'ab', False)", lambda: binascii.b2a_base64(b"ab", False)),
    ("b2a_base64(b'')", lambda: binascii.b2a_base64(b"")),
    ("b2a_base64(b'\\xff\\xfe', newline=0)", lambda: binascii.b2a_base64(b"\xff\xfe", newline=0)),
    ("b2a_base64(b'ab', True, newline=False)", lambda: binascii.b2a_base64(b"ab", True, newline=False)),
    ("b2a_base64(bytes(60))", lambda: binascii.b2a_base64(bytes(60))),
    ("b2a_base64('abc')", lambda: binascii.b2a_base64("abc")),
    ("a2b_base64(b'YWJj\\n')", lambda: binascii.a2b_base64(b"YWJj\n")),
    ("a2b_base64('YW Jj')", lambda: binascii.a2b_base64("YW Jj")),
    ("a2b_base64(b'YQ==')", lambda: binascii.a2b_base64(b"YQ==")),
    ("a2b_base64(b'YR==')", lambda: binascii.a2b_base64(b"YR==")),
    ("a2b_base64(b'')", lambda: binascii.a2b_base64(b"")),
    ("a2b_base64(b'YQ')", lambda: binascii.a2b_base64(b"YQ")),
    ("a2b_base64(b'YWJ')", lambda: binascii.a2b_base64(b"YWJ")),
    ("a2b_base64(b'YQ==YQ==')", lambda: binascii.a2b_base64(b"YQ==YQ==")),
    ("a2b_base64(b'Y===')", lambda: binascii.a2b_base64(b"Y===")),
    ("a2b_base64(b'-_8=')", lambda: binascii.a2b_base64(b"-_8=")),
    ("a2b_base64(5)", lambda: binascii.a2b_base64(5)),
    ("hexlify(b'\\x01\\xab')", lambda: binascii.hexlify(b"\x01\xab")),
    ("hexlify(b'\\x01\\xab', '-')", lambda: binascii.hexlify(b"\x01\xab", "-")),
    ("hexlify(bytearray)", lambda: binascii.hexlify(bytearray(b"\x01\xff"))),
    ("hexlify(memoryview)", lambda: binascii.hexlify(memoryview(b"\x01\xff"))),
    ("hexlify(ToBytes())", lambda: binascii.hexlify(ToBytes())),
    ("hexlify(BadToBytes())", lambda: binascii.hexlify(BadToBytes())),
    ("hexlify(StrToBytes())", lambda: binascii.hexlify(StrToBytes())),
    ("hexlify('ab')", lambda: binascii.hexlify("ab")),
    ("unhexlify(b'01AB')", lambda: binascii.unhexlify(b"01AB")),
    ("unhexlify('01ab')", lambda: binascii.unhexlify("01ab")),
    ("unhexlify(b'1')", lambda: binascii.unhexlify(b"1")),
    ("unhexlify(b'zz')", lambda: binascii.unhexlify(b"zz")),
    ("unhexlify(b'01 ab')", lambda: binascii.unhexlify(b"01 ab")),
    ("a2b_qp(b'a=3Db')", lambda: binascii.a2b_qp(b"a=3Db")),
    ("a2b_qp(b'a=3db')", lambda: binascii.a2b_qp(b"a=3db")),
    ("a2b_qp(b'a=\\nb')", lambda: binascii.a2b_qp(b"a=\nb")),
    ("a2b_qp(b'a=\\r\\nb')", lambda: binascii.a2b_qp(b"a=\r\nb")),
    ("a2b_qp(b'=4')", lambda: binascii.a2b_qp(b"=4")),
    ("a2b_qp(b'=zz')", lambda: binascii.a2b_qp(b"=zz")),
    ("a2b_qp(b'a=')", lambda: binascii.a2b_qp(b"a=")),
    ("a2b_qp(b'a_b')", lambda: binascii.a2b_qp(b"a_b")),
    ("b2a_qp(b'a=b\\tc\\r\\n')", lambda: binascii.b2a_qp(b"a=b\tc\r\n")),
    ("b2a_qp(b'\\xe9')", lambda: binascii.b2a_qp(b"\xe9")),
    ("b2a_qp(b'\\t', quotetabs=True)", lambda: binascii.b2a_qp(b"\t", quotetabs=True)),
    ("b2a_qp(b'x' * 100) unchanged", lambda: binascii.b2a_qp(b"x" * 100) == b"x" * 100),
    ("crc32(b'')", lambda: binascii.crc32(b"")),
    ("crc32(b'123456789')", lambda: binascii.crc32(b"123456789")),
    ("crc32 continued", lambda: binascii.crc32(b"6789", binascii.crc32(b"12345"))),
    ("crc32(b'a', -1)", lambda: binascii.crc32(b"a", -1)),
    ("crc32(b'abc', 'x')", lambda: binascii.crc32(b"abc", "x")),
    ("crc32('abc')", lambda: binascii.crc32("abc")),
    ("b2a_hex is hexlify", lambda: binascii.b2a_hex is binascii.hexlify),
    ("b2a_hex", lambda: binascii.b2a_hex),
    ("Error", lambda: (issubclass(binascii.Error, ValueError), issubclass(binascii.Incomplete, ValueError),
                       issubclass(binascii.Incomplete, Exception))),
    # base64
    ("b64encode(b'abc')", lambda: base64.b64encode(b"abc")),
    ("b64encode('abc')", lambda: base64.b64encode("abc")),
    ("b64encode(b'\\xfb\\xff')", lambda: base64.b64encode(b"\xfb\xff")),
    ("b64encode altchars", lambda: base64.b64encode(b"\xfb\xff", altchars=b"*.")),
    ("b64encode bad altchars", lambda: base64.b64encode(b"\xfb\xff", b"*")),
    ("urlsafe_b64encode", lambda: base64.urlsafe_b64encode(b"\xfb\xff")),
    ("urlsafe_b64decode", lambda: base64.urlsafe_b64decode("-_8=")),
    ("b64decode('YWJj')", lambda: base64.b64decode("YWJj")),
    ("b64decode(b'YW\\nJj')", lambda: base64.b64decode(b"YW\nJj")),
    ("b64decode(b'YW*Jj')", lambda: base64.b64decode(b"YW*Jj", validate=True)),
    ("b64decode('é')", lambda: base64.b64decode("é")),
    ("b64decode(5)", lambda: base64.b64decode(5)),
    ("standard_b64", lambda: base64.standard_b64decode(base64.standard_b64encode(b"\x00\x01"))),
    ("b16encode", lambda: base64.b16encode(b"\x01\xab")),
    ("b16decode", lambda: base64.b16decode(b"01ab")),
    ("b32encode(b'foo')", lambda: base64.b32encode(b"foo")),
    ("b32encode(b'a')", lambda: base64.b32encode(b"a")),
    ("b32encode(b'abcde')", lambda: base64.b32encode(b"abcde")),
    ("b32encode(b'')", lambda: base64.b32encode(b"")),
    ("b32decode(b'MZXW6===')", lambda: base64.b32decode(b"MZXW6===")),
    ("b32decode(b'mzxw6===')", lambda: base64.b32decode(b"mzxw6===")),
    ("b32decode casefold", lambda: base64.b32decode(b"mzxw6===", casefold=True)),
    ("b32 round trip", lambda: all(base64.b32decode(base64.b32encode(bytes(range(n)))) == bytes(range(n)) for n in range(12))),
    ("encodebytes(b'')", lambda: base64.encodebytes(b"")),
    ("encodebytes(57 bytes)", lambda: base64.encodebytes(bytes(57))),
    ("encodebytes(58 bytes)", lambda: base64.encodebytes(bytes(58))),
    ("decodebytes", lambda: base64.decodebytes(b"YWJj\nYWJj\n")),
]
for label, f in cases:
    show(label, f)
