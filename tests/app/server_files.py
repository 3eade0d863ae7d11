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
