"""_mplraster.render against the drawing rules: each case paints a small
canvas and the set of non-white pixels read back by python3-pil must be the
one the rules give; bad primitives paint nothing; shapes far larger than the
canvas finish at once; the entry's errors carry their texts."""
import os, subprocess, sys, tempfile

KORVO = sys.argv[1]
try:
    from PIL import Image
except ImportError:
    if os.environ.get("CI") == "true":
        sys.exit("python3-pil missing")
    print("skip: python3-pil missing"); sys.exit(0)

tmp = tempfile.mkdtemp(prefix="mplraster-")
fails = []
RED, BLACK, TEXT = (255, 0, 0), (0, 0, 0), (20, 20, 20)


def korvo(src, timeout=60):
    script = os.path.join(tmp, "prog.py")
    with open(script, "w") as f:
        f.write(src)
    r = subprocess.run([KORVO, "run", script], capture_output=True, text=True, timeout=timeout, cwd=tmp)
    return r.returncode, r.stdout.strip(), r.stderr.strip()


def check(name, got, want):
    if got != want:
        fails.append(f"{name}: got {got!r}, want {want!r}")


def rect(x0, y0, x1, y1, colour=RED):
    return {(x, y): colour for x in range(x0, x1 + 1) for y in range(y0, y1 + 1)}


def painted(path):
    im = Image.open(path)
    check(path + " format", (im.format, im.mode), ("PNG", "RGB"))
    w, h = im.size
    px = im.load()
    return {(x, y): px[x, y] for y in range(h) for x in range(w) if px[x, y] != (255, 255, 255)}


def glyph_cells(text, scale=1):
    """Cells (column, row) of a text's glyphs as drawn from the left edge at
    scale 1 per cell, each six columns apart: the A, B and ? of the font."""
    font = {"A": [0x7E, 0x11, 0x11, 0x11, 0x7E], "B": [0x7F, 0x49, 0x49, 0x49, 0x36],
            "?": [0x02, 0x01, 0x51, 0x09, 0x06]}
    cells = set()
    for k, ch in enumerate(text):
        for c, bits in enumerate(font[ch]):
            for r in range(7):
                if bits >> r & 1:
                    for dx in range(scale):
                        for dy in range(scale):
                            cells.add((6 * scale * k + c * scale + dx, r * scale + dy))
    return cells


def moved(cells, x, y, colour=TEXT):
    return {(cx + x, cy + y): colour for cx, cy in cells}


def rotated(cells, x, y):
    # Turned a quarter counter-clockwise: column c, row r goes to (x + r, y - c).
    return {(x + r, y - c): TEXT for c, r in cells}


PLUS = {(5, 5): RED, (4, 5): RED, (6, 5): RED, (5, 4): RED, (5, 6): RED}
DISC2 = {(5 + dx, 5 + dy): RED for dx in range(-2, 3) for dy in range(-2, 3) if dx * dx + dy * dy <= 4}
ROW5 = {(x, 5): RED for x in range(10)}
# (name, canvas w, h, primitive list as source text, expected painted pixels)
CASES = [
    ("empty list", 12, 9, "[]", {}),
    ("rect truncates each value", 30, 30, "[['R', 10.9, 10.9, 2.9, 2.9, '#ff0000']]", rect(10, 10, 11, 11)),
    ("rect 5x3", 30, 30, "[['R', 10, 10, 5, 3, '#ff0000']]", rect(10, 10, 14, 12)),
    ("rect 1.9 everywhere", 5, 5, "[['R', 1.9, 1.9, 1.9, 1.9, '#ff0000']]", rect(1, 1, 1, 1)),
    ("rect zero width", 5, 5, "[['R', 1, 1, 0, 3, '#ff0000']]", {}),
    ("capital hex", 4, 4, "[['R', 0, 0, 1, 1, '#FF8000']]", {(0, 0): (255, 128, 0)}),
    ("colour name is black", 4, 4, "[['R', 0, 0, 1, 1, 'red']]", {(0, 0): BLACK}),
    ("short hex is black", 4, 4, "[['R', 0, 0, 1, 1, '#f00']]", {(0, 0): BLACK}),
    ("colour not a text", 4, 4, "[['R', 0, 0, 1, 1, 16711680]]", {(0, 0): BLACK}),
    ("bools and ints as numbers", 4, 4, "[['R', True, True, 2, True, '#ff0000']]", rect(1, 1, 2, 1)),
    ("text as number counts 0", 4, 4, "[['R', '2', 0, 1, 1, '#ff0000']]", {(0, 0): RED}),
    ("later paints over", 4, 4, "[['R', 0, 0, 2, 1, '#ff0000'], ['R', 1, 0, 1, 1, '#0000ff']]",
     {(0, 0): RED, (1, 0): (0, 0, 255)}),
    ("line width 1", 12, 12, "[['L', 0, 5, 9, 5, '#ff0000', 1]]", ROW5),
    ("line width 1.5 is one pixel", 12, 12, "[['L', 0, 5, 9, 5, '#ff0000', 1.5]]", ROW5),
    ("line width 2 brush 3", 14, 12, "[['L', 0, 5, 9, 5, '#ff0000', 2]]", rect(0, 4, 10, 6)),
    ("line width 3 clipped", 14, 5, "[['L', 0, 0, 10, 0, '#ff0000', 3]]", rect(0, 0, 11, 1)),
    ("line width 4 brush 5", 20, 20, "[['L', 5, 10, 5, 10, '#ff0000', 4]]", rect(3, 8, 7, 12)),
    ("diagonal line", 6, 6, "[['L', 0, 0, 4, 4, '#ff0000', 1]]", {(i, i): RED for i in range(5)}),
    ("thick diagonal", 12, 12, "[['L', 2, 2, 6, 6, '#ff0000', 2]]",
     {p: RED for i in range(2, 7) for p in rect(i - 1, i - 1, i + 1, i + 1)}),
    ("halves round away from zero", 6, 6, "[['L', 0.5, 0.5, 0.5, 0.5, '#ff0000', 1]]", {(1, 1): RED}),
    ("polyline two segments", 14, 14, "[['P', '#ff0000', 1, [0, 0, 10, 0, 10, 10]]]",
     {**{(x, 0): RED for x in range(11)}, **{(10, y): RED for y in range(11)}}),
    ("polyline odd coordinate ignored", 14, 14, "[['P', '#ff0000', 1, [0, 0, 3, 0, 7]]]",
     {(x, 0): RED for x in range(4)}),
    ("polyline single point", 6, 6, "[['P', '#ff0000', 1, [0, 0]]]", {}),
    ("polyline tuple of points", 6, 6, "[['P', '#ff0000', 1, (0, 0, 3, 3)]]", {}),
    ("disc radius 1", 11, 11, "[['C', 5, 5, 1, '#ff0000']]", PLUS),
    ("disc radius 1.5", 11, 11, "[['C', 5, 5, 1.5, '#ff0000']]", rect(4, 4, 6, 6)),
    ("disc radius 2", 11, 11, "[['C', 5.7, 5.2, 2, '#ff0000']]", DISC2),
    ("disc radius 0", 11, 11, "[['C', 5, 5, 0, '#ff0000']]", {(5, 5): RED}),
    ("disc radius -0.5", 11, 11, "[['C', 5, 5, -0.5, '#ff0000']]", {(5, 5): RED}),
    ("disc radius -1", 11, 11, "[['C', 5, 5, -1, '#ff0000']]", {}),
    ("text start", 40, 30, "[['T', 10, 20, 'ab', 0, 11, 0]]", moved(glyph_cells("AB"), 10, 13)),
    ("text end", 40, 30, "[['T', 22, 20, 'ab', 2, 11, 0]]", moved(glyph_cells("AB"), 10, 13)),
    ("text middle scale 2", 80, 30, "[['T', 50, 20, 'Ab', 1, 14, 0]]", moved(glyph_cells("AB", 2), 38, 6)),
    ("text other align is start", 40, 30, "[['T', 10, 20, 'ab', 7, 11, 0]]", moved(glyph_cells("AB"), 10, 13)),
    ("text small size scale 1", 40, 30, "[['T', 10, 20, 'A', 0, 3, 0]]", moved(glyph_cells("A"), 10, 13)),
    ("text no glyph", 40, 30, "[['T', 10, 20, '#', 0, 11, 0]]", moved(glyph_cells("?"), 10, 13)),
    ("text two-byte character", 40, 30, "[['T', 28, 20, '\\u00e9A', 2, 11, 0]]",
     moved({(c + 12 if k else c, r) for k, cells in enumerate([glyph_cells("?"), glyph_cells("A")])
            for c, r in cells}, 10, 13)),
    ("text turned", 30, 40, "[['T', 10, 30, 'A', 0, 11, 1]]", rotated(glyph_cells("A"), 10, 33)),
    ("text not a string", 40, 30, "[['T', 10, 20, 5, 0, 11, 0]]", {}),
    ("unknown kind", 6, 6, "[['X', 0, 0, 5, 5, '#ff0000']]", {}),
    ("two-letter kind", 6, 6, "[['RR', 0, 0, 5, 5, '#ff0000']]", {}),
    ("number, empty list and tuple", 6, 6, "[5, [], ('R', 0, 0, 5, 5, '#ff0000')]", {}),
    ("kinds short of their items", 6, 6,
     "[['R', 0, 0], ['L', 0, 0, 5, 5, '#ff0000'], ['P', '#ff0000', 1], ['C', 1, 1, 3], ['T', 1, 1, 'A']]", {}),
    ("not finite", 6, 6, "[['L', float('nan'), 0, 5, 5, '#ff0000', 1], ['C', float('inf'), 1, 3, '#ff0000'],"
     " ['R', float('-inf'), 0, float('inf'), 5, '#ff0000'], ['T', float('nan'), 9, 'A', 0, 11, 0]]", {}),
    # Shapes far larger than the canvas: the same pixels, at once.
    ("line from far away", 10, 10, "[['L', -1e12, 5, 10, 5, '#ff0000', 1]]", ROW5),
    ("line far off the canvas", 10, 10, "[['L', -1e15, -1e15, 1e15, -1e15 + 3, '#ff0000', 1]]", {}),
    ("brush wider than the canvas", 10, 10, "[['L', -1e9, 5, 1e9, 5, '#ff0000', 1e7]]", rect(0, 0, 9, 9)),
    ("thick line ending just off", 10, 10, "[['L', -50, 20, 50, 20, '#ff0000', 22]]", rect(0, 9, 9, 9)),
    ("huge rectangle", 10, 10, "[['R', -1e300, -1e300, 1e301, 1e301, '#ff0000']]", rect(0, 0, 9, 9)),
    ("huge disc", 10, 10, "[['C', 5, 5, 1e9, '#ff0000']]", rect(0, 0, 9, 9)),
    ("huge disc centred far away", 10, 10, "[['C', 1e20, 5, 1e20, '#ff0000']]", rect(0, 0, 9, 9)),
    ("disc far away", 10, 10, "[['C', 1e200, 1e200, 1e100, '#ff0000']]", {}),
    ("long text of huge glyphs above", 10, 10, "[['T', 0, -1e15, 'A' * 100000, 0, 2 ** 62, 0]]", {}),
    ("one glyph pixel covering all", 10, 10, "[['T', 0, 1e15, 'A', 0, 2 ** 62, 0]]",
     rect(0, 0, 9, 9, TEXT)),
]

prog = ["import _mplraster"]
for i, (name, w, h, prims, _want) in enumerate(CASES):
    prog.append(f"_mplraster.render({w}, {h}, {prims}, 'case{i}.png')")
rc, out, err = korvo("\n".join(prog) + "\nprint('done')\n", timeout=120)
check("cases run", (rc, out, err), (0, "done", ""))
for i, (name, w, h, _prims, want) in enumerate(CASES):
    path = os.path.join(tmp, f"case{i}.png")
    if not os.path.exists(path):
        fails.append(f"{name}: no file")
        continue
    check(name + " size", Image.open(path).size, (w, h))
    got = painted(path)
    if got != want:
        extra = sorted(set(got) - set(want))[:6]
        missing = sorted(set(want) - set(got))[:6]
        wrong = sorted(p for p in set(got) & set(want) if got[p] != want[p])[:6]
        fails.append(f"{name}: extra {extra}, missing {missing}, wrong colour at {wrong}")

# The entry's errors, in the order of its checks; the size check comes
# before any file exists.
ERRORS = [
    ("_mplraster.render(5, 5, [])", "TypeError: render(w, h, prims, path)"),
    ("_mplraster.render(5, 5, [], 'a.png', 1)", "TypeError: render(w, h, prims, path)"),
    ("_mplraster.render(5, 5, (), 5)", "TypeError: prims must be a list"),
    ("_mplraster.render(5, 5, [], b'a.png')", "TypeError: path must be a str"),
    ("_mplraster.render(1 << 20, 1 << 20, [], 'big.png')", "MemoryError: canvas too large"),
    ("_mplraster.render(0, 5, [], 'zero.png')", "OSError"),
    ("_mplraster.render(-4, 5, [], 'negative.png')", "OSError"),
    ("_mplraster.render(2 ** 70, 5, [], 'wide.png')", "OSError"),
    ("_mplraster.render(5, 5, [], 'no/such/folder/a.png')", "OSError"),
    ("_mplraster.render(5.0, 5, [], 'float.png')", "OSError"),
    ("_mplraster.render(2, 2, [], 'ok.png')", "None"),
]
prog = "import _mplraster\n" + "".join(
    f"try:\n    print(repr({e}))\nexcept Exception as x:\n    print(type(x).__name__ + ': ' + str(x))\n"
    for e, _ in ERRORS)
rc, out, err = korvo(prog)
check("errors rc", (rc, err), (0, ""))
for (e, want), got in zip(ERRORS, out.splitlines() + [""] * len(ERRORS)):
    check(e, got[:len(want)] if want == "OSError" else got, want)
check("no file for a refused size", os.path.exists(os.path.join(tmp, "big.png")), False)
check("empty file left by an unencodable canvas", os.path.getsize(os.path.join(tmp, "zero.png")), 0)

if fails:
    print("\n".join(fails))
    sys.exit(1)
print("ok")
