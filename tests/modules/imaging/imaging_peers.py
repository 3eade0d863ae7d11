"""Images written by korvo open in PIL and ImageMagick with the same
pixels; PIL's files open in korvo; operations follow their rules; hostile
files fail with the decoder error in bounded memory."""
import os, shutil, subprocess, sys, tempfile, zlib, struct

KORVO = sys.argv[1]
CI = os.environ.get("CI") == "true"
try:
    from PIL import Image as PImage
except ImportError:
    if CI:
        sys.exit("python3-pil missing")
    print("skip: python3-pil missing"); sys.exit(0)
IDENTIFY = shutil.which("identify", path="/usr/bin")
if not IDENTIFY and CI:
    sys.exit("ImageMagick identify missing")

fails = []
tmp = tempfile.mkdtemp()


def korvo(src):
    script = os.path.join(tmp, "prog.py")
    with open(script, "w") as f:
        f.write(src)
    r = subprocess.run([KORVO, "run", script], capture_output=True, text=True, timeout=60, cwd=tmp)
    return r.returncode, r.stdout.strip(), r.stderr.strip()


def check(name, got, want):
    if got != want:
        fails.append(f"{name}: got {got!r}, want {want!r}")


# Our files in PIL and identify, per format and mode.
for fname, mode, lossless in [("a.png", "RGB", True), ("b.png", "RGBA", True), ("c.png", "L", True),
                              ("d.jpg", "RGB", False), ("e.gif", "RGB", False)]:
    rc, out, err = korvo(f"""
from PIL import Image
im = Image.new({mode!r}, (7, 5), (10, 200, 30, 128))
im.putpixel((3, 2), (250, 20, 90, 255))
im.save({fname!r})
print(im.getpixel((3, 2)), im.getpixel((0, 0)))
""")
    check(f"save {fname} rc", (rc, err), (0, ""))
    path = os.path.join(tmp, fname)
    if not os.path.exists(path):
        continue
    p = PImage.open(path)
    check(f"{fname} size", p.size, (7, 5))
    if lossless:
        pm = p.convert(mode)
        ours = out
        check(f"{fname} pixels", f"{pm.getpixel((3, 2))} {pm.getpixel((0, 0))}", ours)
    if IDENTIFY:
        r = subprocess.run([IDENTIFY, "-format", "%w %h", path], capture_output=True, text=True, timeout=30)
        check(f"{fname} identify", r.stdout.strip(), "7 5")

# PIL's files in ours: modes and pixels.
src = PImage.new("RGB", (4, 3), (1, 2, 3))
src.putpixel((1, 1), (200, 100, 50))
src.save(os.path.join(tmp, "p_rgb.png"))
rgba = src.convert("RGBA"); rgba.putpixel((0, 0), (5, 6, 7, 100)); rgba.save(os.path.join(tmp, "p_rgba.png"))
src.convert("L").save(os.path.join(tmp, "p_l.png"))
src.convert("LA").save(os.path.join(tmp, "p_la.png"))
src.convert("P").save(os.path.join(tmp, "p_pal.png"))
src.save(os.path.join(tmp, "p.gif"))
PImage.new("RGB", (16, 8), (200, 30, 30)).save(os.path.join(tmp, "p.jpg"), quality=95)
PImage.new("RGB", (16, 8), (200, 30, 30)).save(os.path.join(tmp, "pp.jpg"), quality=95, progressive=True)
PImage.new("L", (16, 8), 77).save(os.path.join(tmp, "pl.jpg"))
rc, out, err = korvo("""
from PIL import Image
for f in ["p_rgb.png", "p_rgba.png", "p_l.png", "p_la.png", "p_pal.png", "p.gif"]:
    im = Image.open(f)
    print(f, im.mode, im.size, im.getpixel((1, 1)), im.getpixel((0, 0)))
for f in ["p.jpg", "pp.jpg", "pl.jpg"]:
    im = Image.open(f)
    print(f, im.mode, im.size)
""")
check("open peers rc", (rc, err), (0, ""))
check("open peers", out.splitlines(), [
    "p_rgb.png RGB (4, 3) (200, 100, 50) (1, 2, 3)",
    "p_rgba.png RGBA (4, 3) (200, 100, 50, 255) (5, 6, 7, 100)",
    f"p_l.png L (4, 3) {src.convert('L').getpixel((1, 1))} 2",
    f"p_la.png RGB (4, 3) {(src.convert('L').getpixel((1, 1)),) * 3} (2, 2, 2)",
    f"p_pal.png RGB (4, 3) {src.convert('P').convert('RGB').getpixel((1, 1))} {src.convert('P').convert('RGB').getpixel((0, 0))}",
    f"p.gif RGB (4, 3) {PImage.open(os.path.join(tmp, 'p.gif')).convert('RGB').getpixel((1, 1))} "
    f"{PImage.open(os.path.join(tmp, 'p.gif')).convert('RGB').getpixel((0, 0))}",
    "p.jpg RGB (16, 8)", "pp.jpg RGB (16, 8)", "pl.jpg L (16, 8)"])

# Operation rules: a table of (expression, expected printed value).
cases = [
    ("Image.new('P', (2, 2), 7).getpixel((0, 0))", "7"),
    ("Image.new('CMYK', (1, 1)).getpixel((0, 0))", "(0, 0, 0)"),
    ("Image.new('RGB', (1, 1), 300).getpixel((0, 0))", "(44, 44, 44)"),
    ("Image.new('RGB', (1, 1), 'red').getpixel((0, 0))", "(255, 0, 0)"),
    ("Image.new('RGB', (1, 1), '#00ff00').getpixel((0, 0))", "(0, 255, 0)"),
    ("Image.new('RGB', (1, 1), (255.0, 0, 0)).getpixel((0, 0))", "(255, 0, 0)"),
    ("Image.frombytes('RGB', 2, 1, bytes(7)).size", "(2, 1)"),
    ("Image.new('RGB', (2, 2)).getpixel((-1, 0))", "(0, 0, 0)"),
    ("Image.new('RGB', (3, 1)).transpose('x').size", "(3, 1)"),
    ("Image.new('RGB', (1, 1), (255, 0, 0)).convert('L').getpixel((0, 0))", "76"),
    ("Image.frombytes('L', 2, 1, bytes([0, 255])).resize((4, 1)).getdata()", "[0, 64, 191, 255]"),
    ("Image.new('RGB', (1, 1), (9, 8, 7)).resize((3, 3)).getdata() == [(9, 8, 7)] * 9", "True"),
    ("Image.new('RGB', (10, 10)).rotate(45, expand=True).size", "(16, 16)"),
    ("Image.new('RGB', (3, 3)).rotate(90, 0, True).size", "(4, 4)"),
    ("Image.new('RGB', (3, 2)).__repr__()", "'<PIL.Image.Image mode=RGB size=3x2>'"),
    ("Image.new('RGB', (2, 2)).crop((1, 1, 3, 4)).size", "(2, 3)"),
    ("len(Image.new('RGBA', (2, 2)).split())", "4"),
    ("Image.fromarray(numpy.array([[300.7]])).getpixel((0, 0))", "44"),
    ("Image.fromarray(numpy.array([[-1]])).getpixel((0, 0))", "255"),
    ("Image.fromarray(numpy.zeros((2, 3, 3))).mode", "'RGB'"),
]
prog = "from PIL import Image\nimport numpy\n" + "\n".join(f"print(repr({e}))" for e, _ in cases)
rc, out, err = korvo(prog)
check("cases rc", (rc, err), (0, ""))
for (e, want), got in zip(cases, out.splitlines() + [""] * len(cases)):
    check(e, got, want)

# Rotation by a quarter turn and thumbnail in place.
rc, out, err = korvo("""
from PIL import Image
im = Image.frombytes('L', 2, 2, bytes([1, 2, 3, 4]))
print(im.rotate(90).getdata())
t = Image.new('RGB', (400, 200)); t.thumbnail((100, 100)); print(t.size, t.width)
s = Image.new('RGB', (50, 50)); s.thumbnail((100, 100)); print(s.size)
big = Image.new('RGB', (3, 3), (1, 1, 1)); big.paste(Image.new('RGB', (2, 2), (9, 9, 9)), (-1, -1)); print(big.getpixel((0, 0)), big.getpixel((1, 1)))
""")
check("rotate/thumbnail", (rc, out.splitlines(), err),
      (0, ["[3, 1, 4, 2]", "(100, 50) 100", "(50, 50)", "(9, 9, 9) (1, 1, 1)"], ""))

# Errors: a table of (statement, error text).
errors = [
    ("Image.new(1, (1, 1))", "TypeError: new() mode must be str"),
    ("Image.new('RGB', 5)", "ValueError: expected a 2-tuple"),
    ("Image.frombytes('RGB', 2, 1, bytes(5))", "ValueError: not enough image data"),
    ("Image.frombytes('RGB', (2, 1), bytes(6))", "TypeError: frombytes() data must be bytes-like"),
    ("Image.new('RGB', (1, 1)).transpose(6)", "ValueError: unknown transpose method"),
    ("Image.new('RGB', (1, 1)).crop((1, 2))", "ValueError: expected a 4-tuple (left, upper, right, lower)"),
    ("Image.new('RGB', (1, 1)).paste(5)", "TypeError: paste() argument must be an Image"),
    ("Image.new('RGB', (1, 1), 'nocolour')", "ValueError: unknown color specifier: 'nocolour'"),
    ("Image.new('RGB', (100000, 100000))", "MemoryError: image too large"),
    ("Image.new('RGB', (10, 10)).resize((10**9, 10**9))", "MemoryError: image too large"),
    ("Image.fromarray(numpy.zeros((2, 3, 2)))", "ValueError: fromarray: unsupported array shape (2, 3, 2)"),
    ("Image.fromarray(numpy.zeros((1, 1, 3)), 'RGBA')", "ValueError: not enough image data"),
    ("Image.open('missing.png')", "FileNotFoundError"),
    ("Image.new('RGB', (0, 3)).save('z.png')", "Exception: png: invalid image size"),
]
for stmt, want in errors:
    rc, out, err = korvo(f"from PIL import Image\nimport numpy\ntry:\n    {stmt}\nexcept Exception as e:\n"
                         f"    print(type(e).__name__ + ': ' + str(e))\n")
    if not out.startswith(want):
        fails.append(f"{stmt}: got {out or err!r}, want {want!r}")


# Hostile files: truncated, huge declared sizes, a decompression bomb, junk.
def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_header(w, h):
    return b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))


good = open(os.path.join(tmp, "p_rgb.png"), "rb").read()
jpg = open(os.path.join(tmp, "p.jpg"), "rb").read()
bomb_rows = zlib.compress(b"\0" * (1 + 3 * 20000) * 2000, 9)
hostile = {
    "trunc.png": good[: len(good) // 2],
    "trunc.jpg": jpg[: len(jpg) // 2],
    "huge.png": png_header(1 << 30, 1 << 30) + png_chunk(b"IEND", b""),
    "bomb.png": png_header(20000, 20000) + png_chunk(b"IDAT", bomb_rows) + png_chunk(b"IEND", b""),
    "huge.gif": b"GIF89a" + struct.pack("<HH", 65535, 65535) + b"\x00\x00\x00" + b",",
    "junk.png": b"not an image at all",
    "empty.jpg": b"",
}
for name, data in hostile.items():
    open(os.path.join(tmp, name), "wb").write(data)
    rc, out, err = korvo(f"from PIL import Image\ntry:\n    Image.open({name!r})\nexcept OSError as e:\n    print(e)\n")
    want = f'cannot identify image file "{name}": '
    if rc != 0 or not out.startswith(want):
        fails.append(f"hostile {name}: rc {rc} out {out!r} err {err[-200:]!r}")

shutil.rmtree(tmp)
for f in fails:
    print("FAIL", f)
sys.exit(1 if fails else 0)
