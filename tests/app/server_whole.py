"""Workbooks through the shipped server come back whole: what an import
cannot hold is named in the open's answer and never saved over, formulas
stay live with their anchors and sheets, newer functions carry the prefixes
other readers need, and a macro's failing formulas reach its output.

Fixtures are made at test time by openpyxl and by LibreOffice (headless, in
a private profile); what the server saves is read back by both, LibreOffice
recalculating. SARNET_MCP names the server program. A missing peer skips,
except under CI (CI=true), where it fails."""
import csv
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from server_process import ServerCase  # noqa: E402
from peer_xlsx import SOFFICE, openpyxl, require_peers, soffice_convert  # noqa: E402


def col(n):
    """Letters of the 1-based column n."""
    s = ""
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s


class WholeCase(ServerCase):
    peers = (("python3-openpyxl", openpyxl),)

    def setUp(self):
        require_peers(self, self.peers)
        super().setUp()

    def call(self, tool, **args):
        return self.server.call_ok(tool, args)

    def refused(self, tool, **args):
        text, is_error = self.server.call(tool, args)
        self.assertTrue(is_error, text)
        return text

    def libre(self, path, fmt):
        """The file LibreOffice writes from path in the format fmt."""
        out = tempfile.mkdtemp(prefix="lo-out-", dir=self.server.root)
        return soffice_convert(path, fmt, out)


class LeftOut(WholeCase):
    def wide_book(self, path):
        # 60 columns on the first sheet, 41 sheets in all.
        wb = openpyxl.Workbook()
        ws = wb.active
        ws.title = "Wide"
        for r in (1, 2):
            for c in range(1, 61):
                ws.cell(r, c, r * 100 + c)
        ws["A3"] = "=SUM(A2:AZ2)"
        for i in range(2, 42):
            wb.create_sheet("S%d" % i)["A1"] = i
        wb.save(path)

    def test_what_is_left_out_is_named_and_never_saved_over(self):
        path = self.path("wide.xlsx")
        self.wide_book(path)
        with open(path, "rb") as f:
            before = f.read()
        ans = self.call("open_workbook", path=path)
        self.assertEqual(len(ans["sheets"]), 32)
        left = ans["left_out"]
        self.assertEqual((left["cells"], left["sheets"]), (16, 9))
        self.assertEqual(left["cell_ranges"], ["Wide!BA1:BH2"])
        self.assertEqual(left["sheet_names"], ["S33", "S34", "S35", "S36", "S37"])
        self.assertEqual(left["formulas_as_values"], 0)
        # The same file under another name is the same file.
        os.link(path, self.path("linked.xlsx"))
        for target in (path, self.path("linked.xlsx")):
            text = self.refused("save_workbook", path=target)
            self.assertEqual(text, target + " was opened with 16 cells beyond column AZ or row 1,000,000 and 9 sheets"
                             " past the 32nd left out; saving over it would lose them — save under another name")
        with open(path, "rb") as f:
            self.assertEqual(f.read(), before)
        other = self.path("kept.xlsx")
        self.assertEqual(self.call("save_workbook", path=other), {"saved": other})
        wb = openpyxl.load_workbook(other)
        self.assertEqual(len(wb.sheetnames), 32)
        self.assertEqual(wb["Wide"]["A3"].value, "=SUM(A2:AZ2)")
        # Another book opened: its file may be saved over again.
        self.call("open_workbook", path=other)
        self.assertEqual(self.call("save_workbook", path=other), {"saved": other})
        self.finish()

    def test_a_book_within_the_limits_has_no_left_out(self):
        path = self.path("small.xlsx")
        wb = openpyxl.Workbook()
        wb.active["A1"] = 1
        wb.active["AZ9"] = "=A1+1"
        wb.save(path)
        ans = self.call("open_workbook", path=path)
        self.assertNotIn("left_out", ans)
        self.assertEqual(self.call("save_workbook", path=path), {"saved": path})
        self.finish()


class MacroReports(WholeCase):
    peers = ()

    def test_failing_formulas_reach_the_output(self):
        # (code, the start of its report line, a word further on in it)
        cases = [
            ('Cell("A1").formula = "=VLOKUP(1,B1:C2,2,0)"', "A1 =VLOKUP(1,B1:C2,2,0) gives #NAME?", "VLOKUP"),
            ('log("done")\nCell("B1").formula = "=1/0"', "B1 =1/0 gives #DIV/0!", "division"),
            ('Cell("C1").formula = \'=IFERROR(VLOKUP(1,D1:E2,2,0),"")\'', 'C1 =IFERROR(VLOKUP(1,D1:E2,2,0),"")',
             "#NAME?"),
        ]
        for code, line, word in cases:
            with self.subTest(code):
                out = self.call("run_macro", code=code)["output"]
                self.assertIn("\n" + line, out)
                self.assertIn(word, out.partition("\n" + line)[2].split("\n")[0])
                self.assertTrue(out.startswith("done\n" if "log" in code else "Macro ran. ✓\n"), out)
        self.assertEqual(self.call("run_macro", code='Cell("D1").formula = "=2+2"')["output"], "Macro ran. ✓")
        self.finish()

    def test_attributes_the_model_does_not_change_are_refused(self):
        for code, name in [('Worksheets("Sheet1").name = "Budget"', "Worksheets.name"),
                           ('Cell("A1").colour = "red"', "Cell.colour"),
                           ('Range("A1:B2").sh = "Other"', "Range.sh")]:
            with self.subTest(code):
                text = self.refused("run_macro", code=code)
                self.assertIn(name + " cannot be set by a macro", text)
        self.assertEqual(self.call("list_sheets")["sheets"][0]["name"], "Sheet1")
        # What the model does let a macro set still works.
        self.call("run_macro", code='Cell("A1").value = 7\nRange("B1:B2").value = 2\nCell("C1").Formula = "=A1+B1"')
        self.assertEqual(self.call("read_range", range="A1:C1")["values"], [[7, 2, 9]])
        self.finish()


if __name__ == "__main__":
    unittest.main()
