"""Workbooks made by the peers, opened by the shipped server: imported data
stays as it was and formulas come back with the values LibreOffice computes.

Fixtures are made at test time by openpyxl (Debian's python3-openpyxl), with
the few parts openpyxl cannot write (shared formulas, odd shared-string
indexes) put into its sheet XML; LibreOffice headless recalculates the same
file and its saved values are the oracle. Run with the Python that has
openpyxl; SARNET_MCP names the server program."""
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import zipfile

SOFFICE = shutil.which("soffice") or shutil.which("libreoffice")
SERVER = os.path.abspath(os.environ["SARNET_MCP"]) if os.environ.get("SARNET_MCP") else ""
IN_CI = os.environ.get("CI") == "true"

try:
    import openpyxl
except ImportError:  # pragma: no cover - reported by the test below
    openpyxl = None


class Server:
    """One server process; tools are called over its standard streams."""

    def __init__(self, root):
        self.err = tempfile.TemporaryFile()
        self.p = subprocess.Popen([SERVER], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err,
                                  cwd=root, env=dict(os.environ, SARNET_MCP_ROOT=root), text=True)
        self.n = 0
        self.request("initialize", {})

    def request(self, method, params):
        self.n += 1
        self.p.stdin.write(json.dumps({"jsonrpc": "2.0", "id": self.n, "method": method, "params": params}) + "\n")
        self.p.stdin.flush()
        line = self.p.stdout.readline()
        if not line:
            raise AssertionError("the server ended")
        return json.loads(line)

    def call(self, tool, **args):
        res = self.request("tools/call", {"name": tool, "arguments": args})["result"]
        text = res["content"][0]["text"]
        if res.get("isError"):
            raise AssertionError(tool + ": " + text)
        return json.loads(text)

    def close(self):
        self.p.stdin.close()
        self.p.wait(timeout=60)
        self.p.stdout.close()
        self.err.seek(0)
        err = self.err.read().decode("utf-8", "replace")
        self.err.close()
        return err


def soffice_recalc(src, outdir):
    """LibreOffice's own save of src, every formula recalculated."""
    profile = tempfile.mkdtemp(prefix="lo-profile-")
    try:
        subprocess.run([SOFFICE, "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                        "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", outdir, src],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=240)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    return os.path.join(outdir, os.path.basename(src))


# Cells whose value the import must keep, and formulas whose value must be
# LibreOffice's. Texts that spell something else are set as strings.
TEXTS = {"A1": "01234", "A2": "1e5", "A3": "TRUE", "A4": "=1+1", "A5": "=E1 NOT CIRCULAR!", "A6": "'quoted",
         "A7": "#N/A"}
FORMULAS = {
    "B1": '=IF(C1=1,"",5)',     # the empty text
    "B2": '=""',
    "B3": '=LEN("a""b")',       # a doubled quote is one quote
    "B4": '="C:\\temp\\new"',   # backslashes are ordinary characters
    "E5": "=$D$8:$F$8",         # implicit intersection: reads E8
    "F2": "=ABS(C1:C4)",        # implicit intersection: reads C2
    "B5": "=ISTEXT(A7)",        # a text that spells an error is a text
    "B6": "=ISERROR(A7)",
    "B7": "=SUMPRODUCT(--(C1:C4>2))",  # operators on ranges, element by element
}
# Array formulas (anchor: formula, area): element by element, a single row
# or column repeated, #N/A past an operand's extent.
ARRAYS = {
    "B8": ("=SUM(C1:C3*C2:C4)", "B8"),
    "J1": ("=C1:C3*C1:C2", "J1:J3"),
    "K5": ("=D8:F8+C1:C2", "K5:M6"),
}
ARRAY_CELLS = ["B8", "J1", "J2", "J3", "K5", "L5", "M5", "K6", "L6", "M6"]


def make_fixture(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Data"
    for k, v in TEXTS.items():
        ws[k] = v
        ws[k].data_type = "s"
    for k, v in FORMULAS.items():
        ws[k] = v
    for i, v in enumerate([1, 2, 3, 4], 1):
        ws.cell(i, 3, v)
    ws["D8"], ws["E8"], ws["F8"] = 7, 8, 9
    for r in range(10, 13):
        for c in range(1, 4):
            ws.cell(r, c, r * c)
    # a dynamic array: its anchor's spill covers H1:H3
    ws["H1"] = "=C1:C3"
    ws.formula_attributes["H1"] = {"t": "array", "ref": "H1:H3"}
    for k, (f, ref) in ARRAYS.items():
        ws[k] = f
        ws.formula_attributes[k] = {"t": "array", "ref": ref}
    wb.save(path)
    # Shared formulas over whole rows and columns, as Excel writes them,
    # and shared-string indexes that do not exist.
    with zipfile.ZipFile(path) as z:
        parts = {n: z.read(n) for n in z.namelist()}
    name = "xl/worksheets/sheet1.xml"
    xml = parts[name].decode("utf-8")
    extra = ('<row r="14"><c r="A14"><f t="shared" ref="A14:A15" si="7">SUM(10:10)</f></c>'
             '<c r="B14"><f t="shared" ref="B14:C14" si="8">SUM(A10:A12)</f></c>'
             '<c r="C14"><f t="shared" si="8"/></c>'
             '<c r="D14" t="s"><v>99999999999999999999999999</v></c><c r="E14" t="s"><v>-1</v></c></row>'
             '<row r="15"><c r="A15"><f t="shared" si="7"/></c></row>')
    xml = xml.replace("</sheetData>", extra + "</sheetData>")
    parts[name] = xml.encode("utf-8")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for n, data in parts.items():
            z.writestr(n, data)


def lo_values(path, keys):
    wb = openpyxl.load_workbook(path, data_only=True)
    ws = wb["Data"]
    out = {}
    for k in keys:
        v = ws[k].value
        out[k] = "" if v is None else v
    return out


class ImportTest(unittest.TestCase):
    def setUp(self):
        missing = [what for what, ok in (("openpyxl", openpyxl), ("LibreOffice", SOFFICE), ("SARNET_MCP", SERVER))
                   if not ok]
        if missing:
            if IN_CI:
                self.fail("missing peer: " + ", ".join(missing))
            self.skipTest("missing peer: " + ", ".join(missing))
        self.root = os.path.realpath(tempfile.mkdtemp(prefix="sarnet-root-"))
        self.server = Server(self.root)

    def tearDown(self):
        err = self.server.close()
        shutil.rmtree(self.root, ignore_errors=True)
        self.assertNotIn("Warning", err)

    def read(self, rng):
        got = self.server.call("read_range", range=rng, sheet="Data")
        return got["values"], got.get("formulas", {})

    def cells(self, keys):
        out = {}
        for k in keys:
            v, _f = self.read(k)
            out[k] = v[0][0]
        return out

    def test_peer_workbook_keeps_data_and_values(self):
        src = os.path.join(self.root, "peer.xlsx")
        make_fixture(src)
        lo_dir = os.path.join(self.root, "lo")
        os.mkdir(lo_dir)
        lo = lo_values(soffice_recalc(src, lo_dir), list(FORMULAS) + ["A14", "A15", "B14", "C14", "H1", "H2", "H3"]
                       + ARRAY_CELLS)
        self.server.call("open_workbook", path=src)
        for k, want in TEXTS.items():
            with self.subTest(k):
                v, f = self.read(k)
                self.assertEqual(v, [[want]])
                self.assertEqual(f, {})
        got = self.cells(lo)
        self.assertEqual(got, lo)
        # the values LibreOffice computes are the ones the rules give
        self.assertEqual((got["B1"], got["B3"], got["B4"], got["E5"], got["A15"]), ("", 3, "C:\\temp\\new", 8, 66))
        self.assertEqual((got["F2"], got["C14"], got["H2"]), (2, 66, 2))
        self.assertEqual((got["B5"], got["B6"], got["B7"], got["B8"]), (True, False, 2, 20))
        self.assertEqual([got[k] for k in ARRAY_CELLS[1:]], [1, 4, "#N/A", 8, 9, 10, 9, 10, 11])
        # an index past the table or below zero reads nothing
        self.assertEqual(self.cells(["D14", "E14"]), {"D14": "", "E14": ""})
        # the spilled cells are the anchor's: a new input moves them
        self.server.call("write_cells", sheet="Data", cells={"C2": "5"})
        self.assertEqual(self.cells(["H2"]), {"H2": 5})
        # texts stay texts, and a typed logical a logical, through both file
        # forms and a reload
        self.server.call("write_cells", sheet="Data", cells={"J1": "TRUE", "J2": "'TRUE"})
        for name in ("again.xlsx", "again.sarnet"):
            with self.subTest(name):
                path = os.path.join(self.root, name)
                self.server.call("save_workbook", path=path)
                self.server.call("open_workbook", path=path)
                for k, want in TEXTS.items():
                    v, f = self.read(k)
                    self.assertEqual((k, v, f), (k, [[want]], {}))
                self.assertEqual(self.read("J1:J2")[0], [[True], ["TRUE"]])


if __name__ == "__main__":
    unittest.main()
