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
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from server_process import ServerCase  # noqa: E402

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


class PeerTest(ServerCase):
    def setUp(self):
        require_peers(self, (("python3-openpyxl", openpyxl), ("LibreOffice (soffice)", SOFFICE)))
        super().setUp()

    def call(self, tool, **args):
        return self.server.call_ok(tool, args)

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


if __name__ == "__main__":
    unittest.main()
