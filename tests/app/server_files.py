"""Workbook files through the shipped server (SARNET_MCP names it): hostile
.xlsx packages are refused or cut down without touching the open book, and a
save that fails part way (a file-size limit stops the write; the tests run as
root, so permissions cannot) leaves the old file byte for byte."""
import json
import os
import resource
import signal
import sys
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xlsxkit as kit  # noqa: E402
from server_process import ServerCase  # noqa: E402

ONE_CELL = {"Sheet1": '<row r="1"><c r="A1"><v>1</v></c></row>'}


def ignore_file_size_signal():
    # A write past the limit then fails with EFBIG instead of killing.
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)


class FileCase(ServerCase):
    preexec_fn = staticmethod(ignore_file_size_signal)

    def setUp(self):
        super().setUp()
        self.server.call_ok("write_cells", {"cells": {"A1": "kept", "B2": "=1+1"}, "sheet": "Sheet1"})

    def make(self, partmap, name):
        return kit.write(self.path(name), partmap)


class HostileXlsx(FileCase):
    def test_refused_packages_leave_the_book_alone(self):
        ok = kit.parts(ONE_CELL)
        plain = self.path("plain.xlsx")
        with open(plain, "w") as f:
            f.write("name,value\n")
        bomb = self.make(ok, "bomb.xlsx")
        kit.patch_declared_size(bomb, "xl/worksheets/sheet1.xml", 0xFFFFFF00)
        liar = self.make(dict(ok, **{"xl/worksheets/sheet1.xml": kit.sheet("<row>" + " " * 100000 + "</row>")}),
                         "liar.xlsx")
        kit.patch_declared_size(liar, "xl/worksheets/sheet1.xml", 100)
        huge = self.make(dict(ok, **{"xl/worksheets/sheet1.xml": kit.sheet(" " * (140 << 20))}), "huge.xlsx")
        # A relationship that climbs out of the package to a file beside it.
        with open(self.path("secret.xml"), "w") as f:
            f.write(kit.sheet('<row r="1"><c r="A1" t="inlineStr"><is><t>leaked</t></is></c></row>'))
        escape = kit.parts({"Sheet1": ""})
        escape["xl/_rels/workbook.xml.rels"] = kit.workbook_rels(1, "../../../../../../.." + self.path("secret.xml"))
        escape = self.make(escape, "escape.xlsx")
        before = self.server.call("list_sheets", {})
        for what, path in [("not a zip", plain), ("declared size far too large", bomb),
                           ("declared size too small", liar), ("inflates past the limit", huge),
                           ("path out of the package", escape)]:
            with self.subTest(what):
                text, is_error = self.server.call("open_workbook", {"path": path})
                self.assertEqual((text, is_error), ("Could not open " + path + " (a .sarnet or .xlsx file)", True))
                self.assertEqual(self.server.call("list_sheets", {}), before)
        self.assertEqual(self.server.call_ok("read_range", {"range": "A1", "sheet": "Sheet1"})["values"], [["kept"]])
        self.finish()

    def test_thousands_of_sheets_take_the_first_32(self):
        names = ["S%d" % i for i in range(3000)]
        pm = kit.parts({"S0": '<row r="1"><c r="A1"><v>1</v></c></row>'})
        pm["xl/workbook.xml"] = kit.workbook(names)
        pm["xl/_rels/workbook.xml.rels"] = kit.workbook_rels(3000, "worksheets/sheet1.xml")
        ans = self.server.call_ok("open_workbook", {"path": self.make(pm, "many.xlsx")})
        self.assertEqual(ans["sheets"], names[:32])
        self.finish()


def inline_cell(key, body):
    return '<c r="%s" t="inlineStr"><is>%s</is></c>' % (key, body)


class CostlyFiles(FileCase):
    """Small packages that expand into much work: each opens within the
    call's time-out and a bound on the server's memory, and reads as the
    import's steps say."""

    def bound_memory(self, extra_mb):
        # Above what the server holds (its address space includes large
        # reservations made at start), by what the open may add.
        with open("/proc/%d/status" % self.server.p.pid) as f:
            size_kb = int(next(line for line in f if line.startswith("VmSize:")).split()[1])
        # The soft limit only, as for the save below.
        resource.prlimit(self.server.p.pid, resource.RLIMIT_AS,
                         ((size_kb << 10) + (extra_mb << 20), resource.RLIM_INFINITY))

    def test_costly_files_open_within_bounds(self):
        big_text = "x" * (100 << 20)
        digits = "7" * 120_000_000
        deep = "IF(A1>0," * 10000 + "1" + ",0)" * 10000
        cases = [
            # One merge over the whole sheet, drawn by every repaint.
            ("merge over the sheet", '<row r="1"><c r="A1"><v>1</v></c></row>',
             '<mergeCells count="1"><mergeCell ref="A1:AZ1000000"/></mergeCells>', 1024, "A1:B1", [[1, ""]]),
            ("100 MB inline text", '<row r="1">' + inline_cell("A1", "<t>" + big_text + "</t>")
             + '<c r="B1"><f>LEN(A1)</f></c></row>', "", 2048, "B1", [[100 << 20]]),
            # Far past a double's range, as the cell and what reads it show.
            ("120 million digits", '<row r="1"><c r="A1"><v>' + digits + '</v></c><c r="B1"><f>A1*2</f></c></row>',
             "", 2048, "A1:B1", [["#NUM!", "#NUM!"]]),
            ("10,000 nested IFs", '<row r="1"><c r="A1"><v>1</v></c><c r="B1"><f>' + deep + '</f></c></row>',
             "", 1024, "A1:B1", [[1, "#ERR"]]),
        ]
        for what, rows, tail, extra_mb, rng, values in cases:
            with self.subTest(what):
                pm = kit.parts({"Sheet1": ""})
                pm["xl/worksheets/sheet1.xml"] = kit.sheet(rows, tail=tail)
                path = self.make(pm, "costly.xlsx")
                self.bound_memory(extra_mb)
                # The time-outs are ten times what these take: the costs
                # mended here took a minute and more.
                try:
                    self.assertEqual(self.server.call_ok("open_workbook", {"path": path}, 30)["sheets"], ["Sheet1"])
                    self.assertEqual(self.server.call_ok("read_range", {"range": rng}, 30)["values"], values)
                    # The next edit repaints and recalculates the same book.
                    self.assertEqual(self.server.call_ok("write_cells", {"cells": {"C3": "1"}}, 30)["values"],
                                     {"C3": 1})
                finally:
                    resource.prlimit(self.server.p.pid, resource.RLIMIT_AS,
                                     (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
        self.finish()

    def test_a_formula_nested_too_deep_is_the_language_refusal(self):
        deep = "=" + "IF(A1>0," * 10000 + "1" + ",0)" * 10000
        got = self.server.call_ok("write_cells", {"cells": {"A1": "1", "B1": deep}}, 30)
        self.assertEqual(got["values"], {"A1": 1, "B1": "#ERR"})
        self.assertTrue(got["errors"]["B1"].startswith("too many nested parentheses"), got["errors"])
        # Sixty-four levels, as deep as Excel nests, still work.
        ok = "=" + "IF(A1>0," * 64 + "7" + ",0)" * 64
        self.assertEqual(self.server.call_ok("write_cells", {"cells": {"B1": ok}})["values"], {"B1": 7})
        self.finish()

    def test_long_digit_runs_read_as_the_language_reads_them(self):
        # The language's int() takes at most 4,300 digits; past that a run of
        # digits is read by float(). Expected values from CPython's own
        # conversions, as a cell shows them (past a double's range: #NUM!).
        def shown(v):
            return "#NUM!" if v != v or abs(v) > 1.7976931348623157e308 else v
        for text in ["7" * 4300, "7" * 4301, "-" + "7" * 4301, " " + "7" * 4300 + " ", "0" * 4400 + "5",
                     "7" * 10_000_000]:
            with self.subTest(digits=len(text)):
                try:
                    v = int(text)
                except ValueError:
                    v = float(text)
                got = self.server.call_ok("write_cells", {"cells": {"A1": text, "B1": "=A1*0"}}, 30)
                self.assertEqual(got["values"], {"A1": shown(v), "B1": shown(v * 0)})
        self.finish()

    def test_inline_texts(self):
        # Expected: every t element's text joined, as an XML parser reads it.
        bodies = [
            "<t>plain</t>",
            '<t xml:space="preserve"> spaced </t>',
            "<r><rPr><b/></rPr><t>bold</t></r><r><t>tail</t></r>",
            "<t/><t>after empty</t>",
            "<t>a &amp; b &lt;c&gt; &#233;</t>",
            "<t>closed late</t ><t>next</t\n>",
            '<x:t xmlns:x="urn:x">prefixed</x:t>',
            "<r><t>one</t></r><rPh><t>phonetic</t></rPh>",
        ]
        rows = '<row r="1">' + "".join(inline_cell("%s1" % "ABCDEFGH"[i], b) for i, b in enumerate(bodies)) + "</row>"
        pm = kit.parts({"Sheet1": ""})
        pm["xl/worksheets/sheet1.xml"] = kit.sheet(rows)
        self.server.call_ok("open_workbook", {"path": self.make(pm, "inline.xlsx")})
        got = self.server.call_ok("read_range", {"range": "A1:H1"})["values"][0]
        want = []
        for b in bodies:
            root = ET.fromstring('<is xmlns:x="urn:x">' + b + "</is>")
            want.append("".join(e.text or "" for e in root.iter() if e.tag.split("}")[-1] == "t"))
        self.assertEqual(got, want)
        self.finish()


class FailedSave(FileCase):
    def test_a_failed_save_keeps_the_old_file(self):
        olds = {}
        for ext in ("sarnet", "xlsx"):
            path = self.path("book." + ext)
            self.assertEqual(self.server.call_ok("save_workbook", {"path": path}), {"saved": path})
            with open(path, "rb") as f:
                olds[path] = f.read()
        # A book far larger than the limit below.
        big = {"A%d" % i: "row %d " % i + "x" * 200 for i in range(1, 3001)}
        self.server.call_ok("write_cells", {"cells": big, "sheet": "Sheet2"})
        limit = 64 << 10
        self.assertLess(max(len(b) for b in olds.values()), limit)
        # The soft limit only: lifting it again needs no privilege.
        resource.prlimit(self.server.p.pid, resource.RLIMIT_FSIZE, (limit, resource.RLIM_INFINITY))
        try:
            for path, old in olds.items():
                with self.subTest(os.path.basename(path)):
                    text, is_error = self.server.call("save_workbook", {"path": path})
                    self.assertTrue(is_error, text)
                    self.assertTrue(text.startswith("Could not "), text)
                    with open(path, "rb") as f:
                        self.assertEqual(f.read(), old)
        finally:
            resource.prlimit(self.server.p.pid, resource.RLIMIT_FSIZE,
                             (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
        # No half-written temporary file is left beside the targets, and the
        # book is whole: it saves once the limit is gone.
        self.assertEqual(sorted(os.listdir(self.server.root)), ["book.sarnet", "book.xlsx"])
        path = self.path("book.sarnet")
        self.assertEqual(self.server.call_ok("save_workbook", {"path": path}), {"saved": path})
        with open(path, encoding="utf-8") as f:
            self.assertIn("row 3000 ", json.dumps(json.load(f)))
        self.finish()


if __name__ == "__main__":
    unittest.main()
