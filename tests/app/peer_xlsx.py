""".xlsx files between the shipped server and real peers: openpyxl (Debian's
python3-openpyxl) and LibreOffice Calc headless. Fixtures are made by the
peers at test time and opened by `sarnet-mcp`; what the server saves is read
back by the peers. Run with the Python that has openpyxl; SARNET_MCP names
the server program. A missing peer skips, except under CI (CI=true), where it
fails."""
import csv
import datetime
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from server_process import ServerCase  # noqa: E402
import xlsxkit  # noqa: E402

try:
    import openpyxl
    from openpyxl.comments import Comment
    from openpyxl.workbook.defined_name import DefinedName
    from openpyxl.styles import Font, PatternFill
    from openpyxl.utils import get_column_letter
    from openpyxl.worksheet.datavalidation import DataValidation
except ImportError:
    openpyxl = None

SOFFICE = shutil.which("soffice") or shutil.which("libreoffice")


def soffice_convert(src, fmt, outdir):
    """Converts one file with LibreOffice headless; the path it wrote."""
    profile = tempfile.mkdtemp(prefix="lo-profile-")
    try:
        subprocess.run([SOFFICE, "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                        "--convert-to", fmt, "--outdir", outdir, src],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=240)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    stem = os.path.splitext(os.path.basename(src))[0]
    out = glob.glob(os.path.join(outdir, stem + "." + fmt.split(":")[0]))
    if not out:
        raise AssertionError("LibreOffice wrote nothing for " + src)
    return out[0]


def peer_fixture(path):
    """A workbook as openpyxl writes it: a filled-down formula column,
    strings, booleans, errors, a date, a merge, a note and a validation."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Data"
    ws.append(["qty", "double", "flag", "when", "err"])
    for r in range(2, 7):
        ws.cell(r, 1, r * 10)
        ws.cell(r, 2, "=A%d*2" % r)
    ws["C2"] = True
    ws["C3"] = False
    ws["D2"] = datetime.date(2024, 3, 1)
    ws["D2"].number_format = "yyyy-mm-dd"
    ws["E2"] = "=NA()"
    ws["E3"] = "#N/A"
    ws["F2"] = '=IF(A2>15,"big","small")'
    ws["F3"] = "=SUM(B2:B6)"
    ws["A1"].font = Font(bold=True, color="FFC00000")
    ws["A1"].fill = PatternFill("solid", fgColor="FFFFFF00")
    ws.merge_cells("G1:H2")
    ws["A2"].comment = Comment("first input", "peer")
    dv = DataValidation(type="list", formula1='"low,high"')
    ws.add_data_validation(dv)
    dv.add("I2:I3")
    other = wb.create_sheet("Summary")
    other["A1"] = "=SUM(Data!A2:A6)"
    wb.save(path)


def require_peers(case, peers):
    """Skips the test when a peer of (name, module or path) is missing;
    under CI (CI=true) that is a failure instead."""
    missing = [what for what, there in peers if not there]
    if missing:
        if os.environ.get("CI") == "true":
            case.fail("missing under CI: " + ", ".join(missing))
        case.skipTest("missing: " + ", ".join(missing))


class PeerCase(ServerCase):
    def setUp(self):
        require_peers(self, (("python3-openpyxl", openpyxl), ("LibreOffice (soffice)", SOFFICE)))
        super().setUp()

    def call(self, tool, **args):
        return self.server.call_ok(tool, args)


class PeerTest(PeerCase):

    def check_fixture(self, path, who):
        ans = self.call("open_workbook", path=path)
        self.assertEqual(ans["sheets"], ["Data", "Summary"], who)
        got = self.call("read_range", range="A1:F6", sheet="Data")
        v, f = got["values"], got["formulas"]
        self.assertEqual([r[0] for r in v], ["qty", 20, 30, 40, 50, 60], who)
        self.assertEqual([r[1] for r in v[1:]], [40, 60, 80, 100, 120], who)
        self.assertEqual(f["B6"], "=A6*2", who)
        self.assertEqual((v[1][2], v[2][2]), (True, False), who)
        self.assertEqual((v[1][3], v[2][4]), (45352, "#N/A"), who)
        self.assertEqual((v[1][5], v[2][5]), ("big", 400), who)
        # What the server saves again keeps the peer's formatting, merge,
        # note and validation, as the peer reads them.
        again = self.path("again-%s.xlsx" % who)
        self.call("save_workbook", path=again)
        ws = openpyxl.load_workbook(again)["Data"]
        self.assertEqual((ws["A1"].font.b, ws["A1"].font.color.rgb[-6:].lower(), ws["A1"].fill.fgColor.rgb[-6:].lower()),
                         (True, "c00000", "ffff00"), who)
        self.assertEqual([str(m) for m in ws.merged_cells.ranges], ["G1:H2"], who)
        self.assertEqual(ws["A2"].comment.text if ws["A2"].comment else None, "first input", who)
        listed = {get_column_letter(c) + str(r) for dv in ws.data_validations.dataValidation
                  if dv.type == "list" and dv.formula1 == '"low,high"' for rng in dv.sqref.ranges for r, c in rng.cells}
        self.assertEqual(listed, {"I2", "I3"}, who)
        self.assertIsInstance(ws["D2"].value, datetime.datetime, who)
        # the formulas are live: a new input recomputes them
        self.call("write_cells", cells={"A6": "1000"}, sheet="Data")
        self.assertEqual(self.call("read_range", range="B6", sheet="Data")["values"], [[2000]], who)
        self.assertEqual(self.call("read_range", range="F3", sheet="Data")["values"], [[2280]], who)
        self.assertEqual(self.call("read_range", range="A1", sheet="Summary")["values"], [[1140]], who)

    def test_peer_files_import_with_live_formulas(self):
        src = self.path("peer.xlsx")
        peer_fixture(src)
        self.check_fixture(src, "openpyxl")
        lo_dir = self.path("lo")
        os.mkdir(lo_dir)
        lo = soffice_convert(src, "xlsx", lo_dir)
        self.check_fixture(lo, "LibreOffice")
        self.finish()

    def test_exports_open_in_the_peers(self):
        self.call("write_cells", cells={"A1": "10", "A2": "=A1*2.5", "A3": "=1/0", "A4": "=A1>5", "A5": '="n"&A1',
                                        "B1": "label, with comma", "B2": "=SUM(A1:A2)", "B3": "=AVG(A1:A2)",
                                        "B4": "=TDISTL(1,5,TRUE)", "B5": "=ROUND(A2/3,4)"}, sheet="Sheet1")
        self.call("write_cells", cells={"A1": "=Sheet1!A2+1"}, sheet="Sheet2")
        out = self.path("ours.xlsx")
        self.assertEqual(self.call("save_workbook", path=out), {"saved": out})
        wb = openpyxl.load_workbook(out)
        ws = wb["Sheet1"]
        self.assertEqual([ws[k].value for k in ("A2", "A3", "B3", "B4")],
                         ["=A1*2.5", "=1/0", "=AVERAGE(A1:A2)", "=_xlfn.T.DIST(1,5,TRUE)"])
        cached = openpyxl.load_workbook(out, data_only=True)
        ws = cached["Sheet1"]
        self.assertEqual([ws[k].value for k in ("A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "B5")],
                         [10, 25, "#DIV/0!", True, "n10", "label, with comma", 35, 17.5, 8.3333])
        self.assertEqual(cached["Sheet2"]["A1"].value, 26)
        lo_dir = self.path("csv")
        os.mkdir(lo_dir)
        with open(soffice_convert(out, "csv", lo_dir), encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
        b4 = ws["B4"].value
        if isinstance(b4, float):  # LibreOffice shows 15 significant digits
            self.assertAlmostEqual(float(rows[3][1]), b4, 12)
            rows[3][1] = b4
        self.assertEqual([r[:2] for r in rows], [["10", "label, with comma"], ["25", "35"], ["#DIV/0!", "17.5"],
                                                 ["TRUE", ws["B4"].value], ["n10", "8.3333"]])
        self.finish()

    def test_solver_models_travel_as_hidden_names(self):
        # A model on the second sheet, in the hidden names Excel writes.
        src = self.path("solver.xlsx")
        wb = openpyxl.Workbook()
        wb.active.title = "Intro"
        ws = wb.create_sheet("Model")
        ws["B1"], ws["B2"], ws["B5"] = 1, 2, "=B1*B2"
        excel = [("solver_opt", "Model!$B$5"), ("solver_typ", "2"), ("solver_val", "0"),
                 ("solver_adj", "Model!$B$1,Model!$B$2"), ("solver_neg", "1"), ("solver_num", "3"),
                 ("solver_lhs1", "Model!$B$1"), ("solver_rel1", "1"), ("solver_rhs1", "10"),
                 ("solver_lhs2", "Model!$B$2"), ("solver_rel2", "4"), ("solver_rhs2", '"integer"'),
                 ("solver_lhs3", "Model!$B$5"), ("solver_rel3", "3"), ("solver_rhs3", "Model!$B$1"),
                 ("solver_eng", "1"), ("solver_cvg", "0.0001"), ("solver_pre", "0.000001"),
                 ("solver_itr", "2147483647"), ("solver_tim", "2147483647"), ("solver_msl", "2"),
                 ("solver_rsd", "0"), ("solver_ssz", "100"), ("solver_rlx", "2"), ("solver_drv", "1"),
                 ("solver_ver", "3"), ("solver_snm", "Nelder-Mead")]
        for name, value in excel:
            wb.defined_names.append(DefinedName(name, localSheetId=1, hidden=True, attr_text=value))
        wb.save(src)
        self.call("open_workbook", path=src)
        # the model as the workbook keeps it
        kept = self.path("kept.sarnet")
        self.call("save_workbook", path=kept)
        with open(kept, encoding="utf-8") as f:
            model = json.load(f)["solver"]["Model"]
        self.assertEqual({k: model[k] for k in ("obj", "sense", "vars", "method", "tol", "iter", "time", "pop", "seed")},
                         {"obj": "B5", "sense": "Min", "vars": "B1, B2", "method": "Nelder-Mead", "tol": "0.0001",
                          "iter": "1000", "time": "100", "pop": "", "seed": "0"})
        self.assertEqual(model["cons"], [{"lhs": "B1", "rel": "<=", "rhs": "10"}, {"lhs": "B2", "rel": "int", "rhs": ""},
                                         {"lhs": "B5", "rel": ">=", "rhs": "B1"}])
        # the server's own .xlsx carries it as Excel's hidden names, in order
        out = self.path("again.xlsx")
        self.call("save_workbook", path=out)
        names = [(d.name, d.attr_text) for d in openpyxl.load_workbook(out).defined_names.definedName
                 if d.name.startswith("solver_") and d.localSheetId == 1 and d.hidden]
        want = dict(excel, solver_adj="Model!$B$1,Model!$B$2", solver_itr="1000", solver_tim="100")
        self.assertEqual(names, list(want.items()))
        # and reading that file back gives the same model
        self.call("open_workbook", path=out)
        self.call("save_workbook", path=kept)
        with open(kept, encoding="utf-8") as f:
            self.assertEqual(json.load(f)["solver"]["Model"], model)
        self.finish()


# Every kind of value a cell holds, typed through write_cells: (key, typed,
# value, formula). The value is what a reader of the saved file must find,
# the formula its text there (None for a constant).
KINDS = [
    ("A1", "TRUE", True, None),
    ("A2", "FALSE", False, None),
    ("A3", "=1>2", False, "=1>2"),
    ("A4", "=OR(FALSE,1<2)", True, "=OR(FALSE,1<2)"),
    ("A5", "a & b < c > d \" e ' f", "a & b < c > d \" e ' f", None),
    ("A6", "&amp; &lt;x&gt; &#39; &quot;", "&amp; &lt;x&gt; &#39; &quot;", None),
    ("A7", '="&amp;"&"<"', "&amp;<", '="&amp;"&"<"'),
    ("A8", "-0", 0, None),
    ("A9", "1e308", 1e308, None),
    ("A10", "-1e308", -1e308, None),
    ("A11", "0.123456789012345", 0.123456789012345, None),
    ("A12", "123456789012345", 123456789012345, None),
    ("A13", "-98765.4321098765", -98765.4321098765, None),
    ("A14", "=1/0", "#DIV/0!", "=1/0"),
    ("A15", "=NA()", "#N/A", "=NA()"),
    ("A16", '=""', "", '=""'),
    ("A17", "=A12*3", 370370367037035, "=A12*3"),
    ("A18", "=A11*2", 0.24691357802469, "=A11*2"),
    ("A19", "'TRUE", "TRUE", None),
]
# A date: a day number under the date format (the macro sets the format).
DATE_MACRO = 'Cell("B1").value = 45352\nCell("B1").number("date")'


def same_value(case, got, want, what):
    """A cell's value as a peer reads it against the wanted one: logicals
    stay logicals, numbers numbers; the empty text may read as no value."""
    if want == "" and got is None:
        return
    case.assertEqual(got, want, what)
    case.assertEqual(type(got) is bool, type(want) is bool, what)
    case.assertEqual(isinstance(got, str), isinstance(want, str), what)


def lo_formula(text):
    """A formula text as the server reads LibreOffice's: LibreOffice writes
    the logicals as the calls TRUE() and FALSE(), even as constants."""
    return re.sub(r"\b(TRUE|FALSE)\(\)", r"\1", text) if isinstance(text, str) else text


class ValueKindsTest(PeerCase):
    def check_read_back(self, path, who):
        """The values and formulas of KINDS as openpyxl reads them from path."""
        formulas = openpyxl.load_workbook(path)["Sheet1"]
        values = openpyxl.load_workbook(path, data_only=True)["Sheet1"]
        for key, typed, value, formula in KINDS:
            with self.subTest(who=who, cell=key, typed=typed):
                same_value(self, values[key].value, value, "value")
                text = formulas[key].value
                if who == "LibreOffice":
                    text = lo_formula(text)
                    if text in ("=TRUE", "=FALSE") and formula is None:
                        text = text == "=TRUE"
                if formula is None:
                    same_value(self, text, value, "constant")
                else:
                    self.assertEqual(text, formula)
        with self.subTest(who=who, cell="B1"):
            self.assertEqual(values["B1"].value, datetime.datetime(2024, 3, 1))

    def read_kinds(self):
        got = self.call("read_range", range="A1:A%d" % len(KINDS), sheet="Sheet1")
        return [row[0] for row in got["values"]], got["formulas"]

    def test_every_kind_of_value_reaches_the_peers(self):
        self.call("write_cells", cells={k: typed for k, typed, _v, _f in KINDS}, sheet="Sheet1")
        self.call("run_macro", code=DATE_MACRO)
        values, formulas = self.read_kinds()
        for (key, typed, value, formula), got in zip(KINDS, values):
            with self.subTest(cell=key, typed=typed):
                same_value(self, got, value, "read_range")
                self.assertEqual(formulas.get(key), formula)
        out = self.path("kinds.xlsx")
        self.call("save_workbook", path=out)
        self.check_read_back(out, "openpyxl")
        # LibreOffice reads the server's file and writes its own.
        lo_dir = self.path("lo")
        os.mkdir(lo_dir)
        self.check_read_back(soffice_convert(out, "xlsx", lo_dir), "LibreOffice")
        # The server reads its own file back to what it wrote.
        self.call("open_workbook", path=out)
        again, again_formulas = self.read_kinds()
        self.assertEqual((again, again_formulas), (values, formulas))
        self.assertEqual(self.call("read_range", range="B1", sheet="Sheet1")["values"], [[45352]])
        self.finish()

    def check_import(self, path, who, want):
        self.call("open_workbook", path=path)
        written = openpyxl.load_workbook(path)["Sheet1"]
        for key, (value, formula) in want.items():
            if formula is None and who == "LibreOffice" and lo_formula(written[key].value) in ("=TRUE", "=FALSE"):
                # a logical LibreOffice wrote as a call
                formula = lo_formula(written[key].value)
            with self.subTest(who=who, cell=key):
                got = self.call("read_range", range=key, sheet="Sheet1")
                same_value(self, got["values"][0][0], value, "value")
                self.assertEqual(got["formulas"].get(key), formula)

    def test_every_kind_of_value_the_peers_write_imports(self):
        # openpyxl writes shared strings, logicals, errors, numbers and
        # formulas without saved values; LibreOffice's save of that file
        # adds its own forms and the saved values.
        src = self.path("peer-kinds.xlsx")
        wb = openpyxl.Workbook()
        ws = wb.active
        ws.title = "Sheet1"
        want = {}
        for key, value in (("A1", True), ("A2", False), ("A3", "a & b < c > d \" e ' f"),
                           ("A4", "&amp; &lt;x&gt;"), ("A5", -0.0), ("A6", 1e308), ("A7", 0.123456789012345),
                           ("A8", 123456789012345), ("A9", "#DIV/0!"), ("A10", "TRUE")):
            ws[key] = value
            want[key] = (value, None)
        ws["A10"].data_type = "s"
        for key, formula, value in (("B1", "=A8+A8", 246913578024690), ("B2", "=NOT(A1)", False),
                                    ("B3", '=A4&"<"', "&amp; &lt;x&gt;<"), ("B4", '=""', ""),
                                    ("B5", "=1/0", "#DIV/0!"), ("B6", "=AND(A1,A2)", False)):
            ws[key] = formula
            want[key] = (value, formula)
        ws["C1"] = datetime.date(2024, 3, 1)
        ws["C1"].number_format = "yyyy-mm-dd"
        want["C1"] = (45352, None)
        wb.save(src)
        self.check_import(src, "openpyxl", want)
        lo_dir = self.path("lo")
        os.mkdir(lo_dir)
        self.check_import(soffice_convert(src, "xlsx", lo_dir), "LibreOffice", want)
        self.finish()

    def test_every_cell_form_of_the_file_imports(self):
        # The cell forms the reader takes, one of each, as a writer may put
        # them: inline strings, formula texts, shared strings with entities,
        # a bare formula, numbers with and without attributes.
        rows = ('<row r="1"><c r="A1" t="inlineStr"><is><t>&amp;amp; &lt;b&gt;</t></is></c>'
                '<c r="B1" t="inlineStr"><is><r><t>x&amp;</t></r><r><t>y</t></r></is></c></row>'
                '<row r="2"><c r="A2" t="str"><v>&amp;lt;</v></c><c r="B2" t="s"><v>0</v></c></row>'
                '<row r="3"><c r="A3" t="b"><v>0</v></c><c r="B3" t="b"><v>1</v></c></row>'
                '<row r="4"><c r="A4" t="e"><v>#N/A</v></c><c r="B4" s="0" t="n"><v>-0</v></c></row>'
                '<row r="5"><c r="A5"><v>1E+308</v></c><c r="B5"><f>A7*2</f></c></row>'
                '<row r="6"><c r="A6" t="str"><f>"&amp;amp;"&amp;A1</f><v>stale</v></c>'
                '<c r="B6" t="str"><f>""</f><v></v></c></row>'
                '<row r="7"><c r="A7"><v>0.123456789012345</v></c></row>')
        partmap = xlsxkit.parts({"Sheet1": rows})
        partmap["xl/sharedStrings.xml"] = ('<sst %s><si><t>&amp;quot;&quot;&apos;</t></si></sst>' % xlsxkit.NS)
        partmap["[Content_Types].xml"] = partmap["[Content_Types].xml"].replace(
            "</Types>", '<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
            'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
        partmap["xl/_rels/workbook.xml.rels"] = partmap["xl/_rels/workbook.xml.rels"].replace(
            "</Relationships>", '<Relationship Id="rIdS" Type="%s/sharedStrings" Target="sharedStrings.xml"/>'
            "</Relationships>" % xlsxkit.REL)
        src = xlsxkit.write(self.path("forms.xlsx"), partmap)
        # openpyxl reads the package as the server should.
        peer = openpyxl.load_workbook(src)["Sheet1"]
        self.assertEqual((peer["A1"].value, peer["B2"].value, peer["A3"].value), ("&amp; <b>", '&quot;"\'', False))
        self.check_import(src, "hand-made", {
            "A1": ("&amp; <b>", None), "B1": ("x&y", None), "A2": ("&lt;", None), "B2": ('&quot;"\'', None),
            "A3": (False, None), "B3": (True, None), "A4": ("#N/A", None), "B4": (0, None),
            "A5": (1e308, None), "B5": (0.24691357802469, "=A7*2"),
            "A6": ("&amp;&amp; <b>", '="&amp;"&A1'), "B6": ("", '=""'), "A7": (0.123456789012345, None)})
        self.finish()


# Formulas with absolute and mixed references: the "$" marks are part of
# the formula and travel with it both ways.
DOLLARS = {"A1": "5", "A2": "=$A$1*2", "A3": "=A$1+$A1", "A4": "=SUM($A$1:A2)", "A5": "=Sheet2!$B$1+1"}
DOLLAR_VALUES = [[5], [10], [10], [15], [1]]


class DollarSignsTest(PeerCase):
    def saved(self):
        self.call("write_cells", cells=DOLLARS, sheet="Sheet1")
        out = self.path("dollars.xlsx")
        self.call("save_workbook", path=out)
        return out

    def test_dollar_signs_reach_the_peers(self):
        out = self.saved()
        ws = openpyxl.load_workbook(out)["Sheet1"]
        self.assertEqual({k: ws[k].value for k in DOLLARS if DOLLARS[k][0] == "="},
                         {k: v for k, v in DOLLARS.items() if v[0] == "="})
        lo_dir = self.path("lo")
        os.mkdir(lo_dir)
        ws = openpyxl.load_workbook(soffice_convert(out, "xlsx", lo_dir))["Sheet1"]
        self.assertEqual({k: ws[k].value for k in DOLLARS if DOLLARS[k][0] == "="},
                         {k: v for k, v in DOLLARS.items() if v[0] == "="})
        self.finish()

    def test_dollar_signs_survive_the_import(self):
        # the server's own file, and the same formulas as openpyxl writes them
        out = self.saved()
        src = self.path("peer-dollars.xlsx")
        wb = openpyxl.Workbook()
        wb.active.title = "Sheet1"
        for k, v in DOLLARS.items():
            wb.active[k] = int(v) if v.isdigit() else v
        wb.create_sheet("Sheet2")
        wb.save(src)
        for path in (out, src):
            with self.subTest(path=os.path.basename(path)):
                self.call("open_workbook", path=path)
                got = self.call("read_range", range="A1:A5", sheet="Sheet1")
                self.assertEqual(got["values"], DOLLAR_VALUES)
                self.assertEqual(got["formulas"], {k: v for k, v in DOLLARS.items() if v[0] == "="})
        self.finish()


if __name__ == "__main__":
    unittest.main()
