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
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from server_process import ServerCase  # noqa: E402
from peer_xlsx import SOFFICE, openpyxl, require_peers, soffice_convert  # noqa: E402

if openpyxl is not None:
    from openpyxl.workbook.defined_name import DefinedName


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


# LibreOffice recalculates every formula of a file it loads with this
# profile setting, whoever wrote the file.
RECALC_ALWAYS = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema"
 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse">
<value>0</value></prop></item>
</oor:items>
"""


def libre_recalc_csv(src, outdir):
    """The first sheet of src as LibreOffice computes it, as rows of texts."""
    profile = tempfile.mkdtemp(prefix="lo-profile-")
    try:
        os.makedirs(os.path.join(profile, "user"))
        with open(os.path.join(profile, "user", "registrymodifications.xcu"), "w") as f:
            f.write(RECALC_ALWAYS)
        subprocess.run([SOFFICE, "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                        "--convert-to", "csv", "--outdir", outdir, src],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=240)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    out = os.path.join(outdir, os.path.splitext(os.path.basename(src))[0] + ".csv")
    with open(out, newline="") as f:
        return list(csv.reader(f))


class LeftOut(WholeCase):
    peers = (("python3-openpyxl", openpyxl), ("LibreOffice (soffice)", SOFFICE))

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
        made = self.path("wide.xlsx")
        self.wide_book(made)
        for who, path in (("openpyxl", made), ("LibreOffice", self.libre(made, "xlsx:Calc MS Excel 2007 XML"))):
            with self.subTest(who):
                self.check_left_out(path)
        self.finish()

    def check_left_out(self, path):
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
        linked = path + ".linked.xlsx"
        os.link(path, linked)
        for target in (path, linked):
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


PRICES = [0.5, 0.6, 0.7, 0.55, 0.75]
QTY = [10, 25, 5, 12, 3]
# The formulas of the sheet Calc as a user writes them (with the prefixes
# the format wants), and the value each must have.
FORMULAS = {
    "C1": ("=AVERAGE(Prices)", 0.62),                      # names on another sheet
    "C2": ("=MAX(Qty)", 25),
    "C3": ("=SUM(Data!$C$2:$C$3)*A$1", 2.2),              # anchored references
    "C4": ("=$A$1*B1", 20),
    "C5": ("=SUM(A:A)", 9),                                # whole columns and rows
    "C6": ("=SUM(Data!D:D)", 55),
    "C7": ("=SUM($B:$B)/2", 15),
    "C8": ("=SUM(2:2)", 48),
    "C9": ("=A1*10%", 0.2),                                # percent and array literals
    "C10": ("=SUM({1,2,3})", 6),
    "C11": ('=INDEX({"a","b";"c","d"},2,1)', "c"),
    "C12": ('=_xlfn.IFS(A1>2,"big",TRUE,"small")', "small"),  # newer functions
    "C13": ('=_xlfn.TEXTJOIN("-",TRUE,A1:A3)', "2-3-4"),
    "C14": ('=_xlfn.MAXIFS(A1:A3,A1:A3,"<4")', 3),
    "C15": ('=_xlfn.SWITCH(A2,3,"three","other")', "three"),
    "C16": ("=_xlfn.CONCAT(A1:A3)", "234"),
    "C17": ("=_xlfn.IFNA(NA(),7)", 7),
    "C18": ("=_xlfn.XLOOKUP(3,A1:A3,B1:B3)*2", 40),
    "C19": ("=SUM(_xlfn._xlws.FILTER(A1:A3,A1:A3>2))", 7),
}
# Functions newer than the LibreOffice of the test machine may know: their
# cells are compared with the value above, not with LibreOffice's.
LIBRE_UNKNOWN = ("XLOOKUP", "FILTER")


def budget_book(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Calc"
    for r, (a, b) in enumerate([(2, 10), (3, 20), (4, None)], 1):
        ws.cell(r, 1, a)
        ws.cell(r, 2, b)
    for key, (f, _v) in FORMULAS.items():
        ws[key] = f
    data = wb.create_sheet("Data")
    data["C1"], data["D1"] = "price", "qty"
    for r, (p, q) in enumerate(zip(PRICES, QTY), 2):
        data.cell(r, 3, p)
        data.cell(r, 4, q)
    wb.defined_names.append(DefinedName("Prices", attr_text="Data!$C$2:$C$6"))
    wb.defined_names.append(DefinedName("Qty", attr_text="'Data'!$D$2:$D$6"))
    wb.save(path)


def plain(formula):
    """A formula as the server shows it: without the format's prefixes."""
    return formula.replace("_xlfn._xlws.", "").replace("_xlfn.", "")


class RoundTrip(WholeCase):
    maxDiff = None
    peers = (("python3-openpyxl", openpyxl), ("LibreOffice (soffice)", SOFFICE))

    def sources(self):
        """(who, path) of the book as openpyxl writes it and as LibreOffice
        saves it again (TRUE() for TRUE, unknown names in lower case)."""
        made = self.path("budget.xlsx")
        budget_book(made)
        return (("openpyxl", made), ("LibreOffice", self.libre(made, "xlsx:Calc MS Excel 2007 XML")))

    def check_values(self, who, values):
        for key, (f, want) in FORMULAS.items():
            got = values[int(key[1:]) - 1][0]
            if isinstance(want, str):
                self.assertEqual(got, want, (who, key, f))
            else:
                self.assertAlmostEqual(got, want, 9, (who, key, f))

    def check_saved(self, who, path, values):
        # openpyxl reads the formulas as they were written; the names keep
        # their sheet.
        wb = openpyxl.load_workbook(path)
        for key in FORMULAS:
            self.assertEqual(wb["Calc"][key].value, FORMULAS[key][0], (who, key))
        names = {d.name: d.attr_text for d in wb.defined_names.definedName}
        self.assertEqual(names, {"Prices": "Data!$C$2:$C$6", "Qty": "Data!$D$2:$D$6"}, who)
        # LibreOffice recalculating gets the values the server shows.
        rows = libre_recalc_csv(path, tempfile.mkdtemp(dir=self.server.root))
        for key, (f, _want) in FORMULAS.items():
            if any(fn in f for fn in LIBRE_UNKNOWN):
                continue
            row = int(key[1:]) - 1
            got, mine = rows[row][2], values[row][0]
            if isinstance(mine, str):
                self.assertEqual(got, mine, (who, key, f))
            else:
                self.assertAlmostEqual(float(got), mine, 9, (who, key, f))

    def test_books_come_back_whole(self):
        shown = {k: plain(f) for k, (f, _v) in FORMULAS.items()}
        for who, path in self.sources():
            with self.subTest(who):
                ans = self.call("open_workbook", path=path)
                self.assertNotIn("left_out", ans)
                got = self.call("read_range", range="C1:C19", sheet="Calc")
                self.assertEqual(got["formulas"], shown)
                self.check_values(who, got["values"])
                # Live after an edit: the names follow their sheet's cells.
                self.call("write_cells", sheet="Data", cells={"C2": "1.5", "D3": "40"})
                got = self.call("read_range", range="C1:C6", sheet="Calc")["values"]
                self.assertAlmostEqual(got[0][0], (sum(PRICES) + 1) / 5, 9)
                self.assertEqual(got[1][0], 40)
                self.assertAlmostEqual(got[2][0], 2 * (1.5 + 0.6), 9)
                self.assertEqual(got[5][0], 70)
                self.call("write_cells", sheet="Data", cells={"C2": "0.5", "D3": "25"})
                saved = self.path(who + "-saved.xlsx")
                self.call("save_workbook", path=saved)
                values = self.call("read_range", range="C1:C19", sheet="Calc")["values"]
                self.check_saved(who, saved, values)
                # The book's own format keeps the same.
                own = self.path(who + ".sarnet")
                self.call("save_workbook", path=own)
                self.call("open_workbook", path=own)
                again = self.call("read_range", range="C1:C19", sheet="Calc")
                self.assertEqual(again["formulas"], shown)
                self.check_values(who, again["values"])
        self.finish()

    def test_anchors_hold_when_a_formula_is_copied(self):
        path = self.path("budget.xlsx")
        budget_book(path)
        self.call("open_workbook", path=path)
        self.call("run_macro", sheet="Calc", code='Range("C3:C4").copy("E5")')
        got = self.call("read_range", range="E5:E6", sheet="Calc")["formulas"]
        self.assertEqual(got, {"E5": "=SUM(Data!$C$2:$C$3)*C$1", "E6": "=$A$1*D3"})
        saved = self.path("copied.xlsx")
        self.call("save_workbook", path=saved)
        ws = openpyxl.load_workbook(saved)["Calc"]
        self.assertEqual((ws["E5"].value, ws["E6"].value), ("=SUM(Data!$C$2:$C$3)*C$1", "=$A$1*D3"))
        self.finish()


class ErrorTexts(WholeCase):
    peers = ()

    def test_broken_formulas_are_explained_in_a_users_terms(self):
        cases = [
            ("=SUM(A1:A3", "a closing parenthesis is missing"),
            ("=IF(A1>0,SUM(A1:A3", "2 closing parentheses are missing"),
            ("=SUM(A1))", "a ) without its opening ("),
            ("=A1 B1", "a space between A1 and B1 with no operator"),
            ("=SUM(A1:A3) 2", "a space between ) and 2 with no operator"),
            ("=@A1", "unknown operator @"),
            ("=A1~2", "unknown operator ~"),
            ('="abc', "a text is not closed"),
            ("=1+*2", "the formula cannot be read"),
        ]
        for formula, text in cases:
            with self.subTest(formula):
                ans = self.call("write_cells", cells={"C1": formula})
                self.assertTrue(ans["errors"]["C1"].startswith(text), ans)
        # An unknown name keeps the engine's own text.
        ans = self.call("write_cells", cells={"C1": "=VLOKUP(1,A1:B2,2,0)"})
        self.assertEqual(ans["errors"]["C1"], "name 'VLOKUP' is not defined")
        self.finish()

    def test_a_key_with_a_sheet_is_refused_with_what_to_use(self):
        for key, plain, sheet in [("Sheet2!A1", "A1", "Sheet2"), ("'My Sheet'!$b$2", "B2", "My Sheet")]:
            with self.subTest(key):
                text = self.refused("write_cells", cells={key: "1"})
                self.assertEqual(text, key + " names a sheet: cells takes plain keys such as " + plain
                                 + ', with the sheet given as "sheet": "' + sheet + '"')
        self.assertEqual(self.refused("write_cells", cells={"BA1": "1"}), "BA1 is outside the sheet")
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
