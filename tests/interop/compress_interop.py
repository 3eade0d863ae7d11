#!/usr/bin/env python3
"""Checks the compression modules against Debian's gzip, bzip2, zip and unzip.

Usage: compress_interop.py KORVO

The korvo scripts build their test data with the same formulas as this
driver and print what they produce as hex lines; the driver hands those
bytes to the tools and compares what comes back. The other way round, the
tools' output is embedded in a korvo script as a hex literal."""
import hashlib
import os
import subprocess
import sys
import tempfile

KORVO = sys.argv[1]
failures = []

# Data sets: (name, korvo expression, the same in Python).
TEXT = "''.join(f'line {i} of the test text, with some words {i*7919 % 1000}\\n' for i in range(200000)).encode()"
RANDOM = "b''.join(hashlib.sha256(i.to_bytes(4, 'little')).digest() for i in range(32768))"
DATA = [
    ("empty", "b''"),
    ("one byte", "b'x'"),
    ("1 MB random", RANDOM),
    ("1 MB one byte", "b'\\xaa' * 1048576"),
    ("10 MB text", TEXT),
]


def value(expr):
    return eval(expr, {"hashlib": hashlib})


def korvo(script):
    with tempfile.NamedTemporaryFile("w", suffix=".py", delete=False) as f:
        f.write(script)
    try:
        proc = subprocess.run([KORVO, "run", f.name], capture_output=True, timeout=120)
    finally:
        os.unlink(f.name)
    if proc.returncode != 0:
        raise SystemExit("korvo failed:\n" + proc.stderr.decode(errors="replace"))
    return proc.stdout.decode().split("\n")


def tool(args, data):
    proc = subprocess.run(args, input=data, capture_output=True, timeout=120)
    return proc.returncode, proc.stdout, proc.stderr


def check(what, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what + (": " + detail if detail else ""))


def ours_to_tools():
    lines = ["import bz2, gzip, hashlib, zipfile"]
    for _, expr in DATA:
        lines.append(f"d = {expr}")
        lines.append("print(bz2.compress(d).hex())")
        lines.append("print(gzip.compress(d).hex())")
    lines.append("""
class Buffer:
    data = b''
    def write(self, b):
        self.data = bytes(b)
buf = Buffer()
with zipfile.ZipFile(buf, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', b'<Types/>' * 100)
    z.writestr('xl/worksheets/sheet1.xml', TEXTDATA[:300000])
    z.writestr('empty.txt', b'')
    z.writestr('random.bin', RANDOMDATA[:100000])
print(buf.data.hex())
""".replace("TEXTDATA", "(" + TEXT + ")").replace("RANDOMDATA", "(" + RANDOM + ")"))
    out = korvo("\n".join(lines))
    for i, (name, expr) in enumerate(DATA):
        data = value(expr)
        bz, gz = bytes.fromhex(out[2 * i]), bytes.fromhex(out[2 * i + 1])
        rc, _, err = tool(["bzip2", "-t"], bz)
        check(f"bzip2 -t accepts bz2.compress({name})", rc == 0, err.decode(errors="replace"))
        rc, back, _ = tool(["bzip2", "-dc"], bz)
        check(f"bzip2 -dc restores bz2.compress({name})", rc == 0 and back == data)
        rc, back, _ = tool(["gzip", "-dc"], gz)
        check(f"gzip -dc restores gzip.compress({name})", rc == 0 and back == data)
    archive = bytes.fromhex(out[2 * len(DATA)])
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "book.xlsx")
        with open(path, "wb") as f:
            f.write(archive)
        proc = subprocess.run(["unzip", "-t", path], capture_output=True, timeout=120)
        check("unzip -t accepts a zipfile archive", proc.returncode == 0, proc.stdout.decode(errors="replace"))
        proc = subprocess.run(["unzip", "-p", path, "xl/worksheets/sheet1.xml"], capture_output=True, timeout=120)
        check("unzip -p restores a deflated member", proc.stdout == value(TEXT)[:300000])


def tools_to_ours():
    text = value(TEXT)[:200000]
    with tempfile.TemporaryDirectory() as d:
        members = {"a.txt": b"alpha\n" * 1000, "dir/b.bin": bytes(range(256)) * 50, "dir/empty": b""}
        for name, data in members.items():
            os.makedirs(os.path.dirname(os.path.join(d, name)), exist_ok=True)
            with open(os.path.join(d, name), "wb") as f:
                f.write(data)
        subprocess.run(["zip", "-q", "-r", "-X", "z1.zip", "a.txt", "dir"], cwd=d, check=True, timeout=120)
        subprocess.run(["zip", "-q", "-0", "z0.zip", "a.txt"], cwd=d, check=True, timeout=120)
        zips = [open(os.path.join(d, n), "rb").read() for n in ("z1.zip", "z0.zip")]
    gz = subprocess.run(["gzip", "-9", "-c", "-n"], input=text, capture_output=True, timeout=120).stdout
    gz_named = subprocess.run(["gzip", "-c"], input=text, capture_output=True, timeout=120).stdout
    bz = subprocess.run(["bzip2", "-9", "-c"], input=text, capture_output=True, timeout=120).stdout
    bz_two = bz + subprocess.run(["bzip2", "-1", "-c"], input=b"second", capture_output=True, timeout=120).stdout
    script = f"""
import bz2, gzip, hashlib, zipfile
class Buffer:
    def __init__(self, data):
        self.data = data
    def read(self):
        return self.data
for hexed in {[z.hex() for z in zips]!r}:
    z = zipfile.ZipFile(Buffer(bytes.fromhex(hexed)))
    print(' '.join(n + ':' + hashlib.sha256(z.read(n)).hexdigest()[:16] for n in z.namelist()))
print(hashlib.sha256(gzip.decompress(bytes.fromhex({gz.hex()!r}))).hexdigest())
print(hashlib.sha256(gzip.decompress(bytes.fromhex({gz_named.hex()!r}))).hexdigest())
print(hashlib.sha256(bz2.decompress(bytes.fromhex({bz.hex()!r}))).hexdigest())
print(bz2.decompress(bytes.fromhex({bz_two.hex()!r}))[-12:])
"""
    out = korvo(script)
    want = dict(members, **{"dir/": b""})
    want1 = sorted(n + ":" + hashlib.sha256(v).hexdigest()[:16] for n, v in want.items())
    check("zipfile reads an archive written by zip -r", sorted(out[0].split()) == want1, out[0])
    check("zipfile reads a stored archive written by zip -0",
          out[1] == "a.txt:" + hashlib.sha256(members["a.txt"]).hexdigest()[:16], out[1])
    digest = hashlib.sha256(text).hexdigest()
    check("gzip.decompress reads gzip -9 output", out[2] == digest)
    check("gzip.decompress reads a member with a file name", out[3] == digest)
    check("bz2.decompress reads bzip2 -9 output", out[4] == digest)
    check("bz2.decompress joins two streams", out[5] == repr(text[-6:] + b"second"), out[5])


ours_to_tools()
tools_to_ours()
if failures:
    print("\n".join(["", "failed:"] + failures))
    sys.exit(1)
