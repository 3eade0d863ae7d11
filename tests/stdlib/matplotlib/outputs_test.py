"""The plotting package's outputs. PNGs (read by python3-pil) are checked
against the fixed layout of a 640 x 480 figure: plot area from (60, 40) to
(620, 430), frame, tick labels, legend keys, title and axis labels, series
colours and where the data land. SVG and HTML outputs, 2-D and 3-D, are
drawn by headless Chromium and must show the same series. show() writes a
fresh private file and never follows a planted link; hostile sizes fail
cleanly. Usage: outputs_test.py KORVO ARTEFACT_FOLDER (the pictures stay
there for a look)."""
import os
import re
import shutil
import stat
import subprocess
import sys
import xml.etree.ElementTree as ET

KORVO, OUT = sys.argv[1], sys.argv[2]
CI = os.environ.get("CI") == "true"
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "modules", "ostrel"))
from browser_test import HARNESS_END, HARNESS_HEAD, OK, inked_with, near, read_png, rgb  # noqa: E402

try:
    from PIL import Image
except ImportError:
    if CI:
        sys.exit("missing under CI: python3-pil")
    print("skip: python3-pil missing")
    sys.exit(0)
CHROMIUM = shutil.which("chromium")
if not CHROMIUM and CI:
    sys.exit("missing under CI: chromium")

shutil.rmtree(OUT, ignore_errors=True)
os.makedirs(OUT)
fails = []

PROGRAM = r'''
import matplotlib.pyplot as plt
import pandas as pd


def attempt(name, f):
    try:
        print(name, repr(f()))
    except Exception as e:
        print(name, type(e).__name__)


plt.plot([1, 2, 3])
plt.savefig("line.png")

plt.clf()
plt.plot([0, 1, 2, 3], [1, 3, 2, 4], label="up")
plt.plot([0, 1, 2, 3], [4, 2, 3, 1], color="r", label="down")
plt.title("Sales <Q1> & more")
plt.xlabel("Month")
plt.ylabel("Units")
plt.legend()
plt.grid(True)
for ext in ("png", "svg", "html", "pdf"):
    plt.savefig("styled." + ext)

plt.clf()
plt.bar(["a", "b", "c"], [1, 2, 3])
plt.savefig("bars.png")

plt.clf()
plt.scatter([1, 2, 3], [1, 4, 9], s=36, c="navy")
plt.savefig("scatter.png")

plt.clf()
plt.imshow([[0, 1], [2, 3]])
plt.savefig("heat.png")

plt.clf()
for i, c in enumerate(["tab:orange", (0, 0.5, 0), "#FF00FF", "0.5", "#aabbcc", "C3"]):
    plt.plot([0, 1], [i, i + 0.5], color=c)
plt.savefig("colours.png")

# Names and forms the module does not know pass through: drawn black.
plt.clf()
plt.plot([0, 1], [0, 0.5], color="xkcd:sky")
plt.plot([0, 1], [1, 1.5], color="#abc")
plt.savefig("passthrough.png")

plt.clf()
plt.semilogy([1, 10, 100, 1000])
plt.savefig("log.svg")

plt.clf()
plt.pie([1, 2], labels=["a", "b"])
plt.savefig("pie.png")

plt.clf()
pd.DataFrame({"a": [1, 2, 3], "b": [3, 1, 2]}).plot()
plt.savefig("frame.png")
plt.clf()
pd.Series([2, 4, 3], name="s").plot(kind="bar")
plt.savefig("series.png")

plt.clf()
fig = plt.figure()
ax = fig.add_subplot(111, projection="3d")
ax.plot_surface([[float(i) for i in range(5)] for j in range(5)], [[float(j)] * 5 for j in range(5)],
                [[float(i * j) for i in range(5)] for j in range(5)])
ax.scatter([0, 4], [0, 4], [16, 0], c="r", s=64)
ax.set_title("Surface <3d>")
fig.savefig("surface.svg")
fig.savefig("surface.html")
attempt("3-D to png", lambda: fig.savefig("surface.png"))

plt.clf()
attempt("hist", lambda: plt.hist([1, 1, 1], bins=2))
attempt("hist empty", lambda: plt.hist([]))
attempt("imshow empty", lambda: plt.imshow([]))
attempt("unknown colour", lambda: plt.plot([1, 2], color="notacolour"))
attempt("colour out of range", lambda: plt.plot([1, 2], color=(2, 0, 0)))
attempt("subplots 2x2", lambda: type(plt.subplots(2, 2)[1]).__name__)
plt.plot([1, 2])
attempt("huge figure", lambda: plt.figure(figsize=(2000, 2000)).savefig("huge.png"))
attempt("empty figure", lambda: plt.figure(figsize=(0, 1)).savefig("empty.png"))
attempt("negative figure", lambda: plt.figure(figsize=(-3, 2)).savefig("negative.png"))
'''


def check(name, got, want):
    if got != want:
        fails.append(f"{name}: got {got!r}, want {want!r}")


def korvo(src, env=None, cwd=OUT):
    script = os.path.join(cwd, "prog.py")
    with open(script, "w") as f:
        f.write(src)
    r = subprocess.run([KORVO, "run", script], capture_output=True, text=True, timeout=120, cwd=cwd,
                       env=dict(os.environ, **(env or {})))
    return r.returncode, r.stdout, r.stderr.strip()


rc, out, err = korvo(PROGRAM)
check("program", (rc, err), (0, ""))
check("results", out.splitlines(), [
    "3-D to png ValueError",
    "hist ([3, 0], [1.0, 1.5, 2.0])",
    "hist empty IndexError",
    "imshow empty ValueError",
    "unknown colour <Axes object>",
    "colour out of range <Axes object>",
    "subplots 2x2 'Axes'",
    "huge figure MemoryError",
    "empty figure OSError",
    "negative figure OSError",
])
check("no file for a refused size", os.path.exists(os.path.join(OUT, "huge.png")), False)

WHITE, FRAME, TEXT, GRID = (255, 255, 255), (0x33, 0x33, 0x33), (20, 20, 20), (0xdd, 0xdd, 0xdd)
BLUE, ORANGE = rgb("#1f77b4"), rgb("#ff7f0e")


class Png:
    def __init__(self, name):
        im = Image.open(os.path.join(OUT, name))
        self.name, self.size, self.mode = name, im.size, im.mode
        self.px = im.convert("RGB").load()

    def at(self, x, y):
        return self.px[x, y]

    def where(self, colour, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.size[0] - 1, self.size[1] - 1)
        return [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if self.px[x, y] == colour]

    def bbox(self, colour, box=None):
        pts = self.where(colour, box)
        if not pts:
            return None
        return (min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts))

    def ink_share(self):
        w, h = self.size
        return sum(1 for y in range(h) for x in range(w) if self.px[x, y] != WHITE) / (w * h)


def frame_and_ticks(p):
    check(p.name + " format", (p.size, p.mode), ((640, 480), "RGB"))
    check(p.name + " corner", (p.at(2, 2), p.at(637, 477)), (WHITE, WHITE))
    check(p.name + " frame", [p.at(60, 200), p.at(620, 200), p.at(300, 40), p.at(300, 430)], [FRAME] * 4)
    # x tick labels sit in the band just under the axis, y tick labels end
    # left of x = 52.
    xt = p.bbox(TEXT, (55, 431, 639, 452))
    check(p.name + " x tick band", xt and (xt[1], xt[3]), (439, 445))
    yt = p.bbox(TEXT, (0, 30, 55, 436))
    check(p.name + " y ticks left of the axis", yt is not None and yt[2] <= 51, True)


# A single line: frame, ticks, its colour exactly where the data go (x 0..2
# over 60..620, y 0.9..3.1 over 430..40), no grid.
line = Png("line.png")
frame_and_ticks(line)
check("line extent", line.bbox(BLUE), (60, 58, 620, 412))
check("line middle vertex", line.at(340, 235), BLUE)
check("line: no grid", line.where(GRID), [])
share = line.ink_share()
check("line ink share small", 0.002 < share < 0.03, True)

styled = Png("styled.png")
frame_and_ticks(styled)
check("styled series colours", (bool(styled.where(BLUE)), bool(styled.where((255, 0, 0)))), (True, True))
check("grid at a tick", (styled.at(172, 100), styled.at(100, 118)), (GRID, GRID))
# Legend keys at the top right of the plot area, one 16 pixels under the other.
check("legend keys", (styled.bbox(BLUE, (500, 40, 530, 52)), styled.bbox((255, 0, 0), (500, 56, 530, 68))),
      ((510, 45, 523, 47), (510, 61, 523, 63)))
check("legend texts start at 528", styled.bbox(TEXT, (524, 41, 619, 51))[0], 528)
title = styled.bbox(TEXT, (100, 0, 600, 35))
check("title centred, doubled", (title[1], title[3], abs((title[0] + title[2]) / 2 - 320) <= 6), (8, 21, True))
xl = styled.bbox(TEXT, (60, 455, 620, 479))
check("x label under the ticks", (xl[1], xl[3], abs((xl[0] + xl[2]) / 2 - 340) <= 4), (465, 471, True))
yl = styled.bbox(TEXT, (0, 40, 25, 430))
check("y label turned", (yl[0], yl[2], yl[3] - yl[1] > yl[2] - yl[0]), (16, 22, True))

bars = Png("bars.png")
frame_and_ticks(bars)
check("bars at 0, 1, 2", [bars.at(140, 350), bars.at(340, 250), bars.at(540, 100)], [BLUE] * 3)
check("gaps between bars", [bars.at(240, 350), bars.at(225, 350), bars.at(140, 280)], [WHITE] * 3)
check("bar 0 width", bars.bbox(BLUE, (40, 350, 250, 350)), (60, 350, 219, 350))

scatter = Png("scatter.png")
navy = (0, 0, 0x80)
check("scatter disc", [scatter.at(340, 279), scatter.at(346, 279), scatter.at(340, 273)], [navy] * 3)
check("scatter disc edge", scatter.at(347, 279) != navy, True)

heat = Png("heat.png")
check("heat map cells", [heat.at(100, 100), heat.at(580, 100), heat.at(100, 400), heat.at(580, 400)],
      [rgb("#440154"), (49, 104, 142), (53, 183, 121), rgb("#fde725")])

colours = Png("colours.png")
for c in ["#ff7f0e", "#008000", "#ff00ff", "#808080", "#aabbcc", "#d62728"]:
    check("colour " + c + " drawn", bool(colours.where(rgb(c))), True)
check("no line drawn black", colours.where((0, 0, 0)), [])
check("unknown colours drawn black", bool(Png("passthrough.png").where((0, 0, 0))), True)

pie = Png("pie.png")
frame_and_ticks(pie)
check("pie: frame and ticks only", {pie.at(x, y) for y in range(45, 425, 5) for x in range(65, 615, 5)}, {WHITE})

frame = Png("frame.png")
check("DataFrame.plot columns and legend", (frame.bbox(BLUE, (500, 40, 530, 52)),
                                            frame.bbox(ORANGE, (500, 56, 530, 68))),
      ((510, 45, 523, 47), (510, 61, 523, 63)))
check("DataFrame.plot grid", bool(frame.where(GRID)), True)
series = Png("series.png")
check("Series.plot bars", [series.at(x, 400) for x in (140, 340, 540)], [BLUE] * 3)

# SVG text: the root element first, the same geometry as the PNG.
with open(os.path.join(OUT, "styled.svg")) as f:
    svg_text = f.read()
check("svg first line", svg_text.splitlines()[0],
      '<svg xmlns="http://www.w3.org/2000/svg" width="640" height="480" font-family="sans-serif">')
with open(os.path.join(OUT, "styled.pdf")) as f:
    check("pdf path gets the svg", f.read(), svg_text)
NS = "{http://www.w3.org/2000/svg}"
root = ET.fromstring(svg_text)
texts = {t.text: t.attrib for t in root.iter(NS + "text")}
check("svg title escaped and read back", "Sales <Q1> & more" in texts, True)
check("svg y label turned about its anchor", texts.get("Units", {}).get("transform"), "rotate(-90 16 235)")
check("svg series", sorted(p.get("stroke") for p in root.iter(NS + "polyline")), ["#1f77b4", "#ff0000"])
with open(os.path.join(OUT, "log.svg")) as f:
    log = ET.fromstring(f.read())
ticks = [t.text for t in log.iter(NS + "text") if t.get("text-anchor") == "end"]
check("log axis ticks", ticks, ["10", "100", "1000"])
xticks = [t.text for t in log.iter(NS + "text") if t.get("text-anchor") == "middle"]
check("x tick texts", xticks, ["0", "0.6", "1.2", "1.8", "2.4", "3"])

with open(os.path.join(OUT, "surface.svg")) as f:
    s3 = f.read()
r3 = ET.fromstring(s3)
check("3-D svg one line", "\n" in s3, False)
check("3-D svg parts", (len(list(r3.iter(NS + "polyline"))), len(list(r3.iter(NS + "polygon"))),
                        len(list(r3.iter(NS + "circle")))), (12, 16, 2))
check("3-D svg title", [t.text for t in r3.iter(NS + "text")], ["Surface <3d>"])
fills = [p.get("fill") for p in r3.iter(NS + "polygon")]


def browser_checks():
    """All pages as iframes of one index page, one screenshot."""
    pages = ["styled.svg", "styled.html", "surface.svg", "surface.html"]
    frames = []
    for k, name in enumerate(pages):
        src = name
        if name.endswith(".html"):
            with open(os.path.join(OUT, name)) as f:
                page = f.read()
            page = page.replace("<head>", "<head>" + HARNESS_HEAD, 1).replace("</body>", HARNESS_END + "</body>", 1)
            src = name + ".test.html"
            with open(os.path.join(OUT, src), "w") as f:
                f.write(page)
        frames.append('<iframe src="%s" style="position:absolute;left:%dpx;top:%dpx;width:640px;height:480px;'
                      'border:0" scrolling="no"></iframe>' % (src, (k % 2) * 640, (k // 2) * 480))
    with open(os.path.join(OUT, "index.html"), "w") as f:
        f.write("<!DOCTYPE html><html><body style='margin:0'>" + "".join(frames) + "</body></html>")
    shot = os.path.join(OUT, "pages.png")
    subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                    "--force-device-scale-factor=1", "--allow-file-access-from-files",
                    "--proxy-server=127.0.0.1:9", "--virtual-time-budget=10000", "--window-size=1280,960",
                    "--user-data-dir=" + os.path.join(OUT, "profile"), "--screenshot=" + shot,
                    "file://" + os.path.join(OUT, "index.html")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    _w, _h, px = read_png(shot)

    def inked_box(colour, ox, oy):
        pts = [(x, y) for y in range(oy, oy + 480) for x in range(ox, ox + 640) if inked_with(px(x, y), colour)]
        if not pts:
            return None
        return (min(p[0] for p in pts) - ox, min(p[1] for p in pts) - oy,
                max(p[0] for p in pts) - ox, max(p[1] for p in pts) - oy)

    # The SVG drawn by the browser puts the series where the PNG has them.
    for colour in (BLUE, (255, 0, 0)):
        want = styled.bbox(colour, (61, 41, 619, 429))
        got = inked_box(colour, 0, 0)
        ok = got is not None and all(abs(a - b) <= 3 for a, b in zip(got, (want[0], want[1], want[2], want[3])))
        check("svg in chromium: series %s where the PNG has it" % (colour,), (ok, got), (True, got))
    check("svg in chromium: frame", any(max(px(x, 200)) < 200 for x in range(57, 64)), True)
    for ox, oy, name in ((640, 0, "styled.html"), (640, 480, "surface.html")):
        check(name + " ran without a script error", near(px(ox + 2, oy + 2), OK, 10), True)
    for colour, name in ((BLUE, "styled.html"), ((255, 0, 0), "styled.html")):
        check(name + " draws %s" % (colour,), inked_box(colour, 640, 0) is not None, True)
    for ox, oy, name in ((0, 480, "surface.svg"), (640, 480, "surface.html")):
        check(name + " draws the scatter", inked_box((255, 0, 0), ox, oy) is not None, True)
        seen = [c for c in sorted(set(fills)) if inked_box(rgb(c), ox, oy)]
        check(name + " draws the surface", len(seen) > 0, True)


if CHROMIUM:
    browser_checks()
else:
    print("skip: chromium missing (browser checks)")

# show(): nothing with KORVO_INLINE; otherwise a new private file per call
# in the temporary folder, whatever was planted there under the old fixed
# name. An empty PATH keeps the page opener from starting.
tmpdir = os.path.join(OUT, "showtmp")
os.makedirs(tmpdir)
nopath = os.path.join(OUT, "nopath")
os.makedirs(nopath)
victim = os.path.join(OUT, "victim.txt")
with open(victim, "w") as f:
    f.write("keep")
os.symlink(victim, os.path.join(tmpdir, "ostrel_show.html"))
SHOW = "import matplotlib.pyplot as plt\nplt.show()\nplt.plot([1, 2])\nplt.show()\nplt.show()\nprint('shown')\n"
rc, out, err = korvo(SHOW, env={"TMPDIR": tmpdir, "KORVO_INLINE": "1", "PATH": nopath})
check("inline show", (rc, out.strip(), sorted(os.listdir(tmpdir))), (0, "shown", ["ostrel_show.html"]))
rc, out, err = korvo(SHOW, env={"TMPDIR": tmpdir, "KORVO_INLINE": "", "PATH": nopath})
check("show runs", (rc, out.strip(), err), (0, "shown", ""))
with open(victim) as f:
    check("planted link not followed", f.read(), "keep")
made = sorted(n for n in os.listdir(tmpdir) if n != "ostrel_show.html")
check("one new file per show with items", len(made), 2)
for n in made:
    path = os.path.join(tmpdir, n)
    st = os.lstat(path)
    check(n + " private regular file", (stat.S_ISREG(st.st_mode), stat.S_IMODE(st.st_mode)), (True, 0o600))
    with open(path) as f:
        check(n + " holds the page", f.read(15), "<!DOCTYPE html>")

if fails:
    print("\n".join(fails))
    sys.exit(1)
print("ok")
