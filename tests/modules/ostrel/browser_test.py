#!/usr/bin/env python3
"""Chart pages in a real browser: korvo writes one page per case with
ostrel.to_html (chart_pages.py); each page gets a small harness (script
errors and alert() calls are recorded and shown as a coloured square), all
pages are laid out as iframes of one index page, headless chromium takes
one screenshot, and the test checks every page's square and that pixels of
the expected colours were drawn where the axes and the series must be.
A page of scripted mouse, wheel and controller checks (interaction.html)
sets its square the same way. The screenshot and pages stay in the
artefact folder (not committed).
Usage: browser_test.py KORVO ARTEFACT_FOLDER"""
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

W, H, COLS = 480, 320, 4
OK, FAILED = (0, 255, 255), (255, 0, 255)
HARNESS_HEAD = ("<script>window.__errs=[];window.onerror=function(m){window.__errs.push(String(m));};"
                "window.alert=function(){window.__errs.push('alert');};</script>")
HARNESS_END = ("<script>var d=document.createElement('div');d.style.cssText='position:fixed;left:0;top:0;"
               "width:6px;height:6px;z-index:99;background:'+(window.__errs.length?'#ff00ff':'#00ffff');"
               "document.body.appendChild(d);document.title=window.__errs.join(' | ')||'ok';</script>")
# Colours that must show inside the plot, and whether the 2-D frame is there.
EXPECT = {
    "line": (["#ff0000"], True), "scatter": (["#0000ff"], True), "bubbles": (["#00a000"], True),
    "bar": (["#00a000"], True), "hbar": (["#ff0000"], True), "box": (["#0000ff"], True),
    "candles": (["#c00000", "#548235"], True), "ohlc": (["#0000ff"], True), "lines": (["#ff0000", "#0000ff"], True),
    "heatmap": (["#00a000", "#0000ff"], True), "errorbar": (["#ff0000"], True), "fillarea": (["#0000ff"], True),
    "pie": (["#e04040", "#5b7cfa", "#2fae57"], False), "radar": (["#00a000"], False),
    "treemap": (["#4472c4", "#ed7d31"], False), "surface": (["#ff0000", "#0000ff", "#00a000"], False),
    "hostile": (["#ff0000"], True), "broken": (["#ff0000"], True), "axes": (["#0000ff", "#ff0000"], True),
}
LAYOUT = {"hostile": (True, True, True), "axes": (False, True, True)}  # title, xlabel, ylabel


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and ctype in (2, 6), "unexpected PNG format"
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])


def near(p, q, tol=40):
    return all(abs(a - b) <= tol for a, b in zip(p, q))


def inked_with(p, c):
    """Whether p is colour c, or c blended with the white background (the
    edge of an anti-aliased line) at least halfway."""
    t = max((255 - a) / (255 - b) if b < 255 else 0 for a, b in zip(p, c))
    return t >= 0.5 and all(abs(a - (255 - t * (255 - b))) <= 30 for a, b in zip(p, c))


def rgb(hexa):
    return tuple(int(hexa[i:i + 2], 16) for i in (1, 3, 5))


def main():
    korvo, out = sys.argv[1:3]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    here = os.path.dirname(os.path.abspath(__file__))
    subprocess.run([korvo, "run", os.path.join(here, "chart_pages.py")], check=True,
                   env=dict(os.environ, CHART_OUT=out))
    cases = json.load(open(os.path.join(out, "cases.json")))
    shutil.copy(os.path.join(here, "interaction.html"), os.path.join(out, "interaction.test.html"))
    cases.append("interaction")
    frames = []
    for k, name in enumerate(cases):
        if name != "interaction":
            page = open(os.path.join(out, name + ".html"), encoding="utf-8").read()
            page = page.replace("<head>", "<head>" + HARNESS_HEAD, 1).replace("</body>", HARNESS_END + "</body>", 1)
            open(os.path.join(out, name + ".test.html"), "w", encoding="utf-8").write(page)
        x, y = (k % COLS) * W, (k // COLS) * H
        frames.append('<iframe src="%s.test.html" style="position:absolute;left:%dpx;top:%dpx;width:%dpx;'
                      'height:%dpx;border:0"></iframe>' % (name, x, y, W, H))
    rows = (len(cases) + COLS - 1) // COLS
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write("<!DOCTYPE html><html><body style='margin:0'>" + "".join(frames) + "</body></html>")
    shot = os.path.join(out, "charts.png")
    subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                    "--force-device-scale-factor=1", "--allow-file-access-from-files",
                    "--virtual-time-budget=10000", "--window-size=%d,%d" % (COLS * W, rows * H),
                    "--user-data-dir=" + os.path.join(out, "profile"), "--screenshot=" + shot,
                    "file://" + os.path.join(out, "index.html")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    _, _, px = read_png(shot)
    failures = []
    for k, name in enumerate(cases):
        ox, oy = (k % COLS) * W, (k // COLS) * H
        status = px(ox + 2, oy + 2)
        if not near(status, OK, 10):
            failures.append("%s: the page raised a script error or called alert() (square %s)" %
                            (name, "magenta" if near(status, FAILED, 10) else status))
            continue
        if name == "interaction":
            continue  # its own checks set the square
        colours, framed = EXPECT[name]
        title, xlabel, ylabel = LAYOUT.get(name, (False, False, False))
        left, top = 58 + (16 if ylabel else 0), 34 if title else 14
        bottom = H - (44 + (16 if xlabel else 0))
        for c in colours:
            want = rgb(c)
            count = sum(1 for y in range(oy + top, oy + bottom) for x in range(ox + 8, ox + W - 8)
                        if inked_with(px(x, y), want))
            if count < 20:
                failures.append("%s: only %d pixels of %s in the plot" % (name, count, c))
        if framed:
            inked = sum(1 for y in range(oy + top + 4, oy + bottom - 4) if px(ox + left, y) != (255, 255, 255))
            if inked < (bottom - top - 8) * 0.8:
                failures.append("%s: no axis frame at x=%d (%d inked pixels)" % (name, left, inked))
            ticks = sum(1 for x in range(ox + left, ox + W - 16) if px(x, oy + bottom + 2) != (255, 255, 255))
            if ticks < 3 and name != "bar":
                failures.append("%s: no tick marks under the plot" % name)
    for f in failures:
        print(f)
    print("screenshot:", shot)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
