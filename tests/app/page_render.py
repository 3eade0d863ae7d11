#!/usr/bin/env python3
"""Renders an HTML page with headless Chromium and reports what came out.

Usage: page_render.py PAGE.html OUT_DIR
Prints one JSON line: {"pages": pages of the printed PDF, "ink": the share
of the screenshot's pixels that are not white, "pdf_bytes": size}; exit 2
when Chromium is missing, 1 when it fails. Chromium runs with the network
off, so a page that tried to fetch anything could not.
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import zlib


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        p = shutil.which(name)
        if p:
            return p
    return None


def run(exe, out_dir, *args):
    cmd = [exe, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-extensions",
           "--proxy-server=127.0.0.1:9", "--proxy-bypass-list=<-loopback>",
           "--user-data-dir=" + os.path.join(out_dir, "profile")] + list(args)
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=False)


def png_ink(path):
    # Share of pixels that are not white in an 8-bit RGB or RGBA PNG.
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, w, h, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise SystemExit("unexpected PNG kind")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 3 if ctype == 2 else 4
    raw = zlib.decompress(idat)
    stride = w * bpp
    prev = bytearray(stride)
    ink = 0
    for y in range(h):
        ft = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ft == 1:
                line[i] = (line[i] + a) & 255
            elif ft == 2:
                line[i] = (line[i] + b) & 255
            elif ft == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ft == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        for x in range(0, stride, bpp):
            if line[x] < 240 or line[x + 1] < 240 or line[x + 2] < 240:
                ink += 1
        prev = line
    return ink / float(max(1, w * h))


def main(argv):
    if len(argv) != 3:
        raise SystemExit(__doc__)
    page, out_dir = argv[1], argv[2]
    exe = chromium()
    if exe is None:
        print(json.dumps({"error": "chromium is not installed"}))
        return 2
    pdf = os.path.join(out_dir, "page.pdf")
    png = os.path.join(out_dir, "page.png")
    url = "file://" + os.path.abspath(page)
    run(exe, out_dir, "--print-to-pdf=" + pdf, "--no-pdf-header-footer", url)
    run(exe, out_dir, "--screenshot=" + png, "--window-size=900,700", "--hide-scrollbars", url)
    if not (os.path.exists(pdf) and os.path.exists(png)):
        print(json.dumps({"error": "chromium wrote no output"}))
        return 1
    with open(pdf, "rb") as f:
        pages = len(re.findall(rb"/Type\s*/Page(?![a-zA-Z])", f.read()))
    print(json.dumps({"pages": pages, "ink": png_ink(png), "pdf_bytes": os.path.getsize(pdf)}))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
