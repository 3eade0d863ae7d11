""".xlsx files against real peers: openpyxl (Debian's python3-openpyxl) and
LibreOffice Calc headless. Fixtures are made by the peers at test time; our
exports are read back by them. Run with the Python that has openpyxl."""
import csv
import datetime
import glob
import json
import os
import shutil
import subprocess
import tempfile
import unittest

import openpyxl
from openpyxl.comments import Comment
from openpyxl.styles import Font, PatternFill
from openpyxl.worksheet.datavalidation import DataValidation

from apptest import AppCase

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


@unittest.skipUnless(SOFFICE, "LibreOffice is not installed")
class PeerTest(AppCase):
    def p(self, name):
        return os.path.join(self.tmp.name, name)

    def call(self, op, **args):
        ans = json.loads(self.app.call(op, json.dumps(args)))
        self.assertTrue(ans.pop("ok"), ans)
        return ans

    def check_fixture(self, path, who):
        ans = self.call("open", path=path)
        self.assertEqual(ans["sheets"], ["Data", "Summary"], who)
        got = self.call("read", range="A1:F6", sheet="Data")
        v, f = got["values"], got["formulas"]
        self.assertEqual([r[0] for r in v], ["qty", 20, 30, 40, 50, 60], who)
        self.assertEqual([r[1] for r in v[1:]], [40, 60, 80, 100, 120], who)
        self.assertEqual(f["B6"], "=A6*2", who)
        self.assertEqual((v[1][2], v[2][2]), (True, False), who)
        self.assertEqual((v[1][3], v[2][4]), (45352, "#N/A"), who)
        self.assertEqual((v[1][5], v[2][5]), ("big", 400), who)
        g = self.g
        self.assertEqual(g["_style"]["D2"].get("fmt"), "date", who)
        self.assertEqual({k: g["_style"]["A1"].get(k) for k in ("bold", "fg", "bg")},
                         {"bold": True, "fg": "#c00000", "bg": "#ffff00"}, who)
        self.assertEqual(g["_merges"], {"G1": [2, 2]}, who)
        self.assertEqual(g["_notes"], {"A2": "first input"}, who)
        self.assertEqual(g["_validations"].get("I3"), ["low", "high"], who)
        # the formulas are live: a new input recomputes them
        self.call("write", cells={"A6": "1000"})
        self.assertEqual(self.call("read", range="B6")["values"], [[2000]], who)
        self.assertEqual(self.call("read", range="F3")["values"], [[2280]], who)
        self.assertEqual(self.call("read", range="A1", sheet="Summary")["values"], [[1140]], who)

    def test_peer_files_import_with_live_formulas(self):
        src = self.p("peer.xlsx")
        peer_fixture(src)
        self.check_fixture(src, "openpyxl")
        lo_dir = self.p("lo")
        os.mkdir(lo_dir)
        lo = soffice_convert(src, "xlsx", lo_dir)
        self.check_fixture(lo, "LibreOffice")

    def test_exports_open_in_the_peers(self):
        self.call("write", cells={"A1": "10", "A2": "=A1*2.5", "A3": "=1/0", "A4": "=A1>5", "A5": '="n"&A1',
                                  "B1": "label, with comma", "B2": "=SUM(A1:A2)", "B3": "=AVG(A1:A2)",
                                  "B4": "=TDISTL(1,5,TRUE)", "B5": "=ROUND(A2/3,4)"})
        self.call("write", cells={"A1": "=Sheet1!A2+1"}, sheet="Sheet2")
        out = self.p("ours.xlsx")
        self.assertEqual(self.call("save", path=out), {"saved": out})
        wb = openpyxl.load_workbook(out)
        ws = wb["Sheet1"]
        self.assertEqual([ws[k].value for k in ("A2", "A3", "B3", "B4")],
                         ["=A1*2.5", "=1/0", "=AVERAGE(A1:A2)", "=T.DIST(1,5,TRUE)"])
        cached = openpyxl.load_workbook(out, data_only=True)
        ws = cached["Sheet1"]
        self.assertEqual([ws[k].value for k in ("A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "B5")],
                         [10, 25, "#DIV/0!", True, "n10", "label, with comma", 35, 17.5, 8.3333])
        self.assertEqual(cached["Sheet2"]["A1"].value, 26)
        lo_dir = self.p("csv")
        os.mkdir(lo_dir)
        with open(soffice_convert(out, "csv", lo_dir), encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
        b4 = ws["B4"].value
        if isinstance(b4, float):  # LibreOffice shows 15 significant digits
            self.assertAlmostEqual(float(rows[3][1]), b4, 12)
            rows[3][1] = b4
        self.assertEqual([r[:2] for r in rows], [["10", "label, with comma"], ["25", "35"], ["#DIV/0!", "17.5"],
                                                 ["TRUE", ws["B4"].value], ["n10", "8.3333"]])


if __name__ == "__main__":
    unittest.main()
