"""The chart specs the shipped server makes, drawn by the chart runtime in
headless chromium: an X-Y chart and a pie chart made by macros through
sarnet-mcp are taken from the saved workbook, written as pages by
`ostrel.to_html` (korvo), and each page must draw without a script error
and with its series' colours in the plot (the checks of the runtime's own
browser test). SARNET_MCP and KORVO name the programs; a missing chromium
skips, except under CI (CI=true), where it fails."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "modules", "ostrel"))
from browser_test import HARNESS_END, HARNESS_HEAD, OK, inked_with, near, read_png, rgb  # noqa: E402
from server_process import ServerCase  # noqa: E402

CHROMIUM = shutil.which("chromium")
W, H = 480, 320
PAGES = r"""
import json, os, ostrel
out = os.getenv("CHART_OUT")
specs = json.load(open(os.path.join(out, "specs.json")))
for name, spec in specs.items():
    with open(os.path.join(out, name + ".html"), "w") as f:
        f.write(ostrel.to_html(spec, name))
"""


class ChartPagesTest(ServerCase):
    def setUp(self):
        if not CHROMIUM:
            if os.environ.get("CI") == "true":
                self.fail("missing under CI: chromium")
            self.skipTest("missing: chromium")
        super().setUp()

    def call(self, tool, **args):
        return self.server.call_ok(tool, args)

    def test_application_specs_draw_in_the_chart_runtime(self):
        cells = {"D1": "Rent", "E1": "900", "D2": "Food", "E2": "300", "D3": "Fun", "E3": "150"}
        for r in range(1, 21):
            cells.update({"A%d" % r: str(r), "B%d" % r: "=A%d^2/10" % r, "C%d" % r: str(30 - r)})
        self.call("write_cells", cells=cells)
        self.call("run_macro", code='Plot("A1:A20", "B1:B20,C1:C20")\nPlotTitle("Curves")\nPlotPie("D1:E3")')
        book = self.path("charts.sarnet")
        self.call("save_workbook", path=book)
        with open(book, encoding="utf-8") as f:
            slots = json.load(f)["charts"]["Sheet1"]
        specs = {"xy": slots[0]["spec"], "pie": slots[1]["spec"]}
        expect = {"xy": ["#e04040", "#5b7cfa"], "pie": ["#4472c4", "#ed7d31", "#a5a5a5"]}

        out = tempfile.mkdtemp(prefix="app-chart-pages-")
        self.addCleanup(shutil.rmtree, out, True)
        with open(os.path.join(out, "specs.json"), "w", encoding="utf-8") as f:
            json.dump(specs, f)
        script = os.path.join(out, "pages.py")
        with open(script, "w", encoding="utf-8") as f:
            f.write(PAGES)
        subprocess.run([os.environ["KORVO"], "run", script], check=True, env=dict(os.environ, CHART_OUT=out),
                       timeout=120)
        names = sorted(specs)
        frames = []
        for k, name in enumerate(names):
            with open(os.path.join(out, name + ".html"), encoding="utf-8") as f:
                page = f.read()
            page = page.replace("<head>", "<head>" + HARNESS_HEAD, 1).replace("</body>", HARNESS_END + "</body>", 1)
            with open(os.path.join(out, name + ".test.html"), "w", encoding="utf-8") as f:
                f.write(page)
            frames.append('<iframe src="%s.test.html" style="position:absolute;left:%dpx;top:0;width:%dpx;'
                          'height:%dpx;border:0"></iframe>' % (name, k * W, W, H))
        with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
            f.write("<!DOCTYPE html><html><body style='margin:0'>" + "".join(frames) + "</body></html>")
        shot = os.path.join(out, "charts.png")
        subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                        "--force-device-scale-factor=1", "--allow-file-access-from-files",
                        "--virtual-time-budget=10000", "--window-size=%d,%d" % (len(names) * W, H),
                        "--user-data-dir=" + os.path.join(out, "profile"), "--screenshot=" + shot,
                        "file://" + os.path.join(out, "index.html")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        _w, _h, px = read_png(shot)
        for k, name in enumerate(names):
            ox = k * W
            self.assertTrue(near(px(ox + 2, 2), OK, 10), name + ": the page raised a script error")
            for c in expect[name]:
                want = rgb(c)
                count = sum(1 for y in range(14, H - 44) for x in range(ox + 8, ox + W - 8) if inked_with(px(x, y), want))
                self.assertGreaterEqual(count, 20, "%s: only %d pixels of %s" % (name, count, c))
        self.finish()


if __name__ == "__main__":
    unittest.main()
