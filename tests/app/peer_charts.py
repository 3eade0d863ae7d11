"""Charts in .xlsx files between the shipped server and real peers: the
DrawingML charts the server writes are read back by openpyxl and survive a
round trip through LibreOffice Calc headless (its saved copy still holds
them, and its rendering of the sheet is not blank); charts that openpyxl
makes are imported as chart objects. Run with the Python that has openpyxl;
SARNET_MCP names the server program. A missing peer skips, except under CI
(CI=true), where it fails."""
import glob
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from peer_xlsx import SOFFICE, openpyxl, require_peers, soffice_convert  # noqa: E402
from server_process import ServerCase  # noqa: E402

try:
    from openpyxl.chart import BarChart, LineChart, PieChart, Reference, ScatterChart, Series
    from PIL import Image
except ImportError:
    Image = None


def chart_title(ch):
    if ch.title is None or ch.title.tx is None or ch.title.tx.rich is None:
        return None
    return "".join(r.t for p in ch.title.tx.rich.p for r in (p.r or []))


def xy_refs(ch):
    return [(s.xVal.numRef.f if s.xVal is not None and s.xVal.numRef is not None else None,
             s.yVal.numRef.f if s.yVal is not None and s.yVal.numRef is not None else None) for s in ch.series]


class ChartPeerTest(ServerCase):
    def setUp(self):
        require_peers(self, (("python3-openpyxl", openpyxl), ("LibreOffice (soffice)", SOFFICE),
                             ("python3-pil", Image)))
        super().setUp()

    def call(self, tool, **args):
        return self.server.call_ok(tool, args)

    def saved_charts(self, name):
        """The chart registry of the open workbook, as its saved file holds it."""
        path = self.path(name)
        self.call("save_workbook", path=path)
        with open(path, encoding="utf-8") as f:
            return json.load(f).get("charts") or {}

    def test_exported_charts_read_back_in_the_peers(self):
        cells = {"A1": "x", "B1": "up", "C1": "down"}
        for r in range(2, 7):
            cells.update({"A%d" % r: str(r - 1), "B%d" % r: "=A%d^2" % r, "C%d" % r: str(10 - r)})
        self.call("write_cells", cells=cells, sheet="Sheet1")
        self.call("run_macro", code='Plot("A2:A6", "B2:B6,C2:C6")\nPlotTitle("Growth & <more>")')
        # A horizontal bar chart and a pie in the book's own file, which has
        # no macro of their own: the bar exports, the pie stays behind.
        book = self.path("book.sarnet")
        self.call("save_workbook", path=book)
        with open(book, encoding="utf-8") as f:
            doc = json.load(f)
        bar = {"type": "hbar", "y": [0, 1, 2], "w": 0.6, "h": [3, 4, 5], "color": "#4472c4", "label": "h"}
        pie = {"type": "pie", "values": [1, 2], "labels": ["a", "b"], "colors": ["#4472c4", "#ed7d31"], "hole": 0}
        doc["charts"]["Sheet1"][1:] = [
            {"spec": {"series": [bar], "ycats": ["a", "b", "c"], "grid": True, "title": None}, "xsrc": "",
             "ysrcs": [], "corners": False, "fxexpr": "sin(x)/x", "layout": ""},
            {"spec": {"series": [pie], "title": "pie"}, "xsrc": "", "ysrcs": [], "corners": False,
             "fxexpr": "sin(x)/x", "layout": ""}]
        with open(book, "w", encoding="utf-8") as f:
            json.dump(doc, f)
        self.call("open_workbook", path=book)
        out = self.path("charts.xlsx")
        self.call("save_workbook", path=out)

        ws = openpyxl.load_workbook(out)["Sheet1"]
        self.assertEqual([type(c).__name__ for c in ws._charts], ["ScatterChart", "BarChart"])
        xy, hb = ws._charts
        self.assertEqual(chart_title(xy), "Growth & <more>")
        self.assertEqual(xy_refs(xy), [("Sheet1!$A$2:$A$6", "Sheet1!$B$2:$B$6"),
                                       ("Sheet1!$A$2:$A$6", "Sheet1!$C$2:$C$6")])
        self.assertEqual([p.v for p in xy.series[0].yVal.numRef.numCache.pt], [1, 4, 9, 16, 25])
        self.assertEqual(hb.barDir, "bar")
        self.assertEqual([p.v for p in hb.series[0].cat.strLit.pt], ["a", "b", "c"])
        # the second chart object sits two columns right and sixteen rows below
        self.assertEqual([(c.anchor._from.col, c.anchor._from.row) for c in ws._charts], [(4, 1), (6, 17)])

        # LibreOffice opens the file and keeps the charts in its own copy ...
        lo_dir = self.path("lo")
        os.mkdir(lo_dir)
        lo = soffice_convert(out, "xlsx:Calc MS Excel 2007 XML", lo_dir)
        again = openpyxl.load_workbook(lo)["Sheet1"]
        self.assertEqual(sorted(type(c).__name__ for c in again._charts), ["BarChart", "ScatterChart"])
        lo_xy = next(c for c in again._charts if type(c).__name__ == "ScatterChart")
        self.assertEqual([r[1] for r in xy_refs(lo_xy)], ["Sheet1!$B$2:$B$6", "Sheet1!$C$2:$C$6"])
        # ... and draws them: its HTML page shows each chart as a picture
        # with coloured pixels
        html_dir = self.path("html")
        os.mkdir(html_dir)
        soffice_convert(out, "html", html_dir)
        pictures = sorted(glob.glob(os.path.join(html_dir, "*.png")))
        self.assertEqual(len(pictures), 2)
        for png in pictures:
            with Image.open(png) as im:
                colours = im.convert("RGB").getcolors(1 << 22) or []
            coloured = sum(n for n, (r, g, b) in colours if max(r, g, b) - min(r, g, b) > 60)
            self.assertGreater(coloured, 200, png)

        # The server imports LibreOffice's copy with both charts.
        self.call("open_workbook", path=lo)
        slots = self.saved_charts("back.sarnet")["Sheet1"]
        kinds = sorted(s["spec"]["series"][0]["type"] for s in slots if s)
        self.assertEqual(kinds, ["bar", "line"])
        line = next(s for s in slots if s and s["spec"]["series"][0]["type"] == "line")
        self.assertEqual(line["xsrc"], "Sheet1!A2:A6")
        self.assertEqual(line["ysrcs"], ["Sheet1!B2:B6", "Sheet1!C2:C6"])
        self.assertEqual(line["spec"]["series"][0]["y"], [1, 4, 9, 16, 25])
        self.finish()

    def test_peer_charts_import_as_chart_objects(self):
        src = self.path("peer-charts.xlsx")
        wb = openpyxl.Workbook()
        ws = wb.active
        ws.title = "Data"
        ws.append(["month", "sales", "cost"])
        for i, (s, c) in enumerate([(10, 4), (20, 8), (15, 9)], 1):
            ws.append([i, s, "=B%d/2" % (i + 1) if i == 2 else c])
        bar = BarChart()
        bar.title = "Sales"
        bar.add_data(Reference(ws, min_col=2, min_row=1, max_row=4), titles_from_data=True)
        bar.set_categories(Reference(ws, min_col=1, min_row=2, max_row=4))
        ws.add_chart(bar, "E2")
        pie = PieChart()
        pie.add_data(Reference(ws, min_col=2, min_row=2, max_row=4))
        ws.add_chart(pie, "E20")
        sc = ScatterChart()
        xs = Reference(ws, min_col=1, min_row=2, max_row=4)
        for col in (2, 3):
            s = Series(Reference(ws, min_col=col, min_row=1, max_row=4), xs, title_from_data=True)
            sc.series.append(s)
        ws.add_chart(sc, "E40")
        other = wb.create_sheet("Other")
        line = LineChart()
        line.add_data(Reference(ws, min_col=3, min_row=2, max_row=4))
        other.add_chart(line, "B2")
        wb.save(src)

        self.call("open_workbook", path=src)
        charts = self.saved_charts("imported.sarnet")
        data = charts["Data"]
        self.assertIsNone(data[2])  # the pie is not taken over
        b = data[0]["spec"]
        # openpyxl writes references without cached values: the live cells
        self.assertEqual(b["series"][0]["h"], [10, 20, 15])
        self.assertEqual(b["series"][0]["label"], "sales")
        self.assertEqual((b["xcats"], b["title"]), (["1", "2", "3"], "Sales"))
        x = data[1]
        self.assertEqual([s["label"] for s in x["spec"]["series"]], ["sales", "cost"])
        self.assertEqual(x["spec"]["series"][1]["y"], [4, 10, 9])
        self.assertEqual((x["xsrc"], x["ysrcs"]), ("Data!A2:A4", ["Data!B2:B4", "Data!C2:C4"]))
        self.assertTrue(x["corners"])
        o = charts["Other"][0]["spec"]
        self.assertEqual(o["series"][0]["x"], [0, 1, 2])  # a line over the positions
        self.assertEqual(o["series"][0]["y"], [4, 10, 9])
        # the imported X-Y chart is live: an edit of its cells redraws it
        self.call("write_cells", cells={"C2": "5"}, sheet="Data")
        x = self.saved_charts("edited.sarnet")["Data"][1]
        self.assertEqual(x["spec"]["series"][1]["y"], [5, 10, 9])
        self.finish()


if __name__ == "__main__":
    unittest.main()
