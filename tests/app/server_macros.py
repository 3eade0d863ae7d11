"""Macros through the shipped server: the guide and its examples, the example
macros, failures, modules, the run bound, the confinement to the root
folder, other sheets, deleted rows, saved books and the trust rule of
formula functions written in code.

Every call has a time-out. SARNET_MCP names the server program and
SARNET_APP_DOC the built application document (the example macros are read
from it).
"""
import ast
import json
import os
import select
import shutil
import subprocess
import tempfile
import time
import unittest

SERVER = os.environ.get("SARNET_MCP", "")
DOC = os.environ.get("SARNET_APP_DOC", "")


class Session:
    """One server process with a root folder of its own."""

    def __init__(self, env=None):
        self.scratch = os.path.realpath(tempfile.mkdtemp(prefix="sarnet-macros-"))
        self.root = os.path.join(self.scratch, "root")
        os.mkdir(self.root)
        os.mkdir(os.path.join(self.scratch, "tmp"))
        full = dict(os.environ, SARNET_MCP_ROOT=self.root, TMPDIR=os.path.join(self.scratch, "tmp"))
        full.update(env or {})
        self.err = tempfile.TemporaryFile()
        self.p = subprocess.Popen([SERVER], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=self.err, cwd=self.root, env=full)
        self.buf = b""
        self.next_id = 0
        self.request("initialize", {})

    def request(self, method, params, timeout=60):
        self.next_id += 1
        msg = {"jsonrpc": "2.0", "id": self.next_id, "method": method, "params": params}
        self.p.stdin.write((json.dumps(msg) + "\n").encode("utf-8"))
        self.p.stdin.flush()
        deadline = time.monotonic() + timeout
        fd = self.p.stdout.fileno()
        while b"\n" not in self.buf:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("no answer to %s within %s s" % (method, timeout))
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 1 << 16)
                if not chunk:
                    self.err.seek(0)
                    raise AssertionError("the server ended: " + self.err.read().decode("utf-8", "replace"))
                self.buf += chunk
        line, self.buf = self.buf.split(b"\n", 1)
        return json.loads(line)

    def call(self, tool, args, timeout=60):
        """(text, isError) of one tool call."""
        result = self.request("tools/call", {"name": tool, "arguments": args}, timeout)["result"]
        return result["content"][0]["text"], result["isError"]

    def ok(self, tool, args, timeout=60):
        text, is_error = self.call(tool, args, timeout)
        if is_error:
            raise AssertionError("%s failed: %s" % (tool, text))
        return text if tool == "macro_guide" else json.loads(text)

    def run(self, code, **args):
        return self.ok("run_macro", dict(args, code=code))["output"]

    def values(self, rng, sheet=None):
        args = {"range": rng}
        if sheet:
            args["sheet"] = sheet
        return self.ok("read_range", args)["values"]

    def write(self, cells, sheet=None):
        args = {"cells": {k: str(v) for k, v in cells.items()}}
        if sheet:
            args["sheet"] = sheet
        return self.ok("write_cells", args)

    def saved_book(self, name="book.sarnet"):
        self.ok("save_workbook", {"path": name})
        with open(os.path.join(self.root, name), encoding="utf-8") as f:
            return json.load(f)

    def put_file(self, name, obj):
        with open(os.path.join(self.root, name), "w", encoding="utf-8") as f:
            json.dump(obj, f)
        return name

    def close(self):
        try:
            self.p.stdin.close()
            self.p.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait(timeout=30)
        self.p.stdout.close()
        self.err.close()
        shutil.rmtree(self.scratch, ignore_errors=True)


def table(rows):
    """Cells of a block of rows from A1."""
    return {"ABCDEFGH"[c] + str(r + 1): v for r, row in enumerate(rows) for c, v in enumerate(row)}


def book(sheet1_raw, **extra):
    d = {"sheets": {"Sheet1": {"raw": sheet1_raw}}, "order": ["Sheet1", "Sheet2", "Sheet3"], "cur": "Sheet1"}
    d.update(extra)
    return d


class ServerCase(unittest.TestCase):
    env = None

    def setUp(self):
        if not SERVER:
            if os.environ.get("CI") == "true":
                self.fail("SARNET_MCP is not set")
            self.skipTest("SARNET_MCP is not set")
        self.s = Session(self.env)

    def tearDown(self):
        self.s.close()

    def assertFails(self, code, message, **args):
        text, is_error = self.s.call("run_macro", dict(args, code=code))
        self.assertTrue(is_error, text)
        self.assertEqual(text, "The macro failed: " + message)


SALES = [["Item", "Region", "Units", "Price"], ["Pens", "North", "12", "1.5"],
         ["Ink", "South", "3", "20"], ["Paper", "North", "5", "4"], ["Tape", "East", "8", "2.5"]]


class GuideTest(ServerCase):
    def guide(self):
        return self.s.ok("macro_guide", {})

    def example(self, title):
        head = "EXAMPLE: " + title + "\n"
        g = self.guide()
        self.assertIn(head, g)
        return g.split(head, 1)[1].split("\n\n", 1)[0]

    def test_guide_text_and_sections(self):
        g = self.guide()
        self.assertTrue(g.startswith("Sarnet macro guide (Tools > Macros). Macros are Python (korvo): the"))
        heads = ["CELLS AND RANGES\n",
                 "TABLES BY HEADER NAME (row 1 holds the headers) - the easy way to read data\n",
                 "CELL PROPERTIES (read and write)\n",
                 "FORMATTING (each returns the cell or range, so calls chain)\n",
                 "RANGES\n", "OUTPUT AND CHARTS\n", "RULES\n",
                 "EXAMPLE: totals by region in H1:I5, bold header\n",
                 "EXAMPLE: a formula column (live: it follows the data), numbered rows, a copy to Sheet2\n",
                 "EXAMPLE: a Revenue column, the rows sorted by it, a chart\n"]
        at = [g.find("\n" + h) for h in heads]
        self.assertNotIn(-1, at)
        self.assertEqual(at, sorted(at))
        self.assertIn("Do not wrap a formula in IFERROR to hide a mistake: Sarnet checks each formula.", g)

    def test_calls_the_guide_shows(self):
        self.s.write(table([["Region", "Units", "Price"], ["West", 25, 2], ["East", 5, 4], ["West", 30, 1]]))
        out = self.s.run(
            'for c in Column("Units"):\n    if c.value > 20: c.fill("#ffeb9c")\n'
            'for row in Rows():\n    if row["Units"] > 10:\n        row["Status"] = "big"\n'
            '        row.cell("Units").bold()\n'
            'Column("Price").number("cur")\n'
            'Cell("A1").bold().fill("#ddebf7").note("checked").hyperlink("https://example.com")\n'
            'Range("G2:G4").formula = "=B2*C2"\n'
            'log(Range("G2:G4").values(), Range("G2:G4").sum(), Range("B2:B4").avg(), Range("B2:B4").max())\n'
            'log(Range("A1:A50").find("east").address, Cell("B2").offset(1, 0).Value, Range("B1").End(xlDown).row)\n'
            'Range("A1:D4").sort("Units", descending=True)\n'
            'Range("A1:D1").copy("Sheet2!A1")\n'
            'log(Worksheets("Sheet2").Range("A1:D1").value, ActiveCell.address, len(Selection))\n'
            'log(Cell("C1").row, Cell("C1").column, Cell("C1").address)\n'
            'Cell("F2").value = 42\nlog(Cell("F2").value, Cells(1, 1).value, Range("A1", "C1").value)\n')
        self.assertEqual(out.split("\n"), [
            "[50, 20, 30] 100 20.0 30",
            "A3 5 4",
            "['Region', 'Units', 'Price', 'Status'] A1 1",
            "1 3 C1",
            "42 Region ['Region', 'Units', 'Price']"])
        self.assertEqual(self.s.values("A1:D4"), [["Region", "Units", "Price", "Status"], ["West", 30, 1, "big"],
                                                  ["West", 25, 2, "big"], ["East", 5, 4, ""]])
        sheet = self.s.saved_book()["sheets"]["Sheet1"]
        self.assertEqual(sheet["style"]["C4"], {"fmt": "cur"})
        self.assertEqual(sheet["style"]["B2"], {"bg": "#ffeb9c", "bold": True})
        self.assertEqual(sheet["notes"]["A1"], "checked")
        self.assertEqual(sheet["links"]["A1"], "https://example.com")

    def test_totals_by_region(self):
        self.s.write(table([["Region", "Sales"], ["West", 5], ["East", 7], ["West", 1.5], ["North", 2]]))
        self.assertEqual(self.s.run(self.example("totals by region in H1:I5, bold header")), "Macro ran. ✓")
        self.assertEqual(self.s.values("H1:I5"),
                         [["Region", "Total"], ["East", 7], ["North", 2], ["West", 6.5], ["", ""]])
        style = self.s.saved_book()["sheets"]["Sheet1"]["style"]
        self.assertTrue(style["H1"]["bold"] and style["I1"]["bold"])

    def test_formula_column_numbers_and_copy(self):
        self.s.write(table(SALES))
        self.s.run(self.example("a formula column (live: it follows the data), numbered rows, a copy to Sheet2"))
        read = self.s.ok("read_range", {"range": "E1:F5"})
        self.assertEqual(read["values"], [["Total", "No"], [18, 1], [60, 2], [20, 3], [20, 4]])
        self.assertEqual(read["formulas"]["E5"], "=C5*D5")
        # Live: the column follows the data.
        self.assertEqual(self.s.write({"C3": 4})["values"], {"C3": 4})
        self.assertEqual(self.s.values("E3"), [[80]])
        self.assertEqual(self.s.values("A5:F5", sheet="Sheet2"), [["Tape", "East", 8, 2.5, 20, 4]])

    def test_revenue_sorted(self):
        self.s.write(table(SALES))
        self.s.run(self.example("a Revenue column, the rows sorted by it, a chart"))
        self.assertEqual(self.s.values("A1:E5"),
                         [["Item", "Region", "Units", "Price", "Revenue"], ["Ink", "South", 3, 20, 60],
                          ["Paper", "North", 5, 4, 20], ["Tape", "East", 8, 2.5, 20],
                          ["Pens", "North", 12, 1.5, 18]])


def example_macros():
    """The example macros by name, as the built application holds them."""
    with open(DOC, encoding="utf-8") as f:
        code = json.load(f)["code"]
    for node in ast.parse(code).body:
        if isinstance(node, ast.Assign) and getattr(node.targets[0], "id", "") == "_EX_BY_NAME":
            return ast.literal_eval(node.value)
    raise AssertionError("no example macros in the application")


class ExampleMacrosTest(ServerCase):
    def test_each_example_builds_what_it_says(self):
        examples = example_macros()
        self.assertEqual(len(examples), 9)
        for name, code in examples.items():
            with self.subTest(name=name):
                self.s.close()
                self.s = Session()
                out = self.s.run(code)
                self.assertFalse(out.startswith("⚠"), out)
                check = getattr(self, "check_" + "".join(ch if ch.isalnum() else "_" for ch in name.lower()))
                check(out)

    def sheet(self):
        return self.s.saved_book()["sheets"]["Sheet1"]

    def check_multiplication_table(self, out):
        v = self.s.values("A1:K11")
        self.assertEqual(v[1][1:], list(range(1, 11)))
        self.assertEqual([row[10] for row in v[1:]], list(range(10, 101, 10)))
        style = self.sheet()["style"]
        for k in ("B1", "K1", "A2", "A11"):
            self.assertTrue(style[k]["bold"] and style[k]["bg"], k)

    def check_sales_report___totals(self, out):
        read = self.s.ok("read_range", {"range": "A1:D5"})
        self.assertEqual(read["values"][0], ["Item", "Qty", "Price", "Amount"])
        self.assertEqual(read["formulas"]["D5"], "=SUM(D2:D4)")
        self.assertEqual(read["formulas"]["D3"], "=B3*C3")
        self.assertAlmostEqual(read["values"][4][3], sum(r[1] * r[2] for r in read["values"][1:4]))
        style = self.sheet()["style"]
        self.assertEqual(style["D5"]["fmt"], "cur")
        self.assertTrue(style["A1"]["bg"])

    def check_highlight_the_maximum(self, out):
        col = [r[0] for r in self.s.values("A1:A6")]
        top = "A" + str(col.index(max(col)) + 1)
        sheet = self.sheet()
        self.assertTrue(sheet["style"][top]["bold"] and sheet["style"][top]["bg"])
        self.assertIn(top, sheet["notes"])
        self.assertEqual([k for k, st in sheet["style"].items() if st.get("bold")], [top])

    def check_damped_oscillator___plot(self, out):
        read = self.s.ok("read_range", {"range": "A180:D181"})
        self.assertEqual(read["formulas"]["B181"], "=EXP(-A181/3)*SIN(5*A181)")
        self.assertEqual(self.s.values("F1:F3"), [["peak"], ["RMS"], ["mean"]])
        peak = self.s.values("G1")[0][0]
        self.assertTrue(0.8 < peak < 1, peak)

    def check_use_the_active_selection(self, out):
        self.assertEqual(out, "active cell: A1\nselection: 1 cells, sum 0")
        self.assertIn("A1", self.sheet()["notes"])

    def check_pie_chart__budget_(self, out):
        v = self.s.values("A2:B6")
        self.assertEqual(len([r for r in v if r[0] and isinstance(r[1], (int, float))]), 5)

    def check_3d_surface__ripple_(self, out):
        v = self.s.values("A1:O15")
        self.assertTrue(all(isinstance(x, float) for row in v[:14] for x in row[:14]))
        self.assertEqual(v[14], [""] * 15)
        self.assertEqual([row[14] for row in v], [""] * 15)

    def check_3d_scatter__helix_(self, out):
        v = self.s.values("A1:C42")
        self.assertEqual(v[0], ["x", "y", "z"])
        self.assertEqual(len([r for r in v[1:] if r[2] != ""]), 40)
        self.assertAlmostEqual(v[40][2], 39 * 0.3 / 4)

    def check_plotly_3d_surface(self, out):
        self.assertEqual(out, "24 x 24 surface")


class FailureTest(ServerCase):
    def test_failure_texts(self):
        cases = [
            ("setText('MacroOut', 'x')",
             "setText() is not available in macros — they script the sheet, not the app UI"),
            ("every(100, 'f')", "every() is not available in macros — they script the sheet, not the app UI"),
            ("print('a', 'b', sep='-')", "_mlog() got an unexpected keyword argument 'sep'"),
            ("raise ValueError('bad')", "bad"),
            ("raise KeyError", "KeyError"),
            ("McpOut.text = 'forged'", "'NoneType' object has no attribute 'text'"),
            ("Worksheets('Nope')", "No sheet named Nope"),
            ("Range('Nope!A1').value = 1", "No sheet named Nope"),
            ("Range('A1:B3').sort('Units')", "sort: no column 'Units' in A1:B3"),
            ("Worksheets('Sheet2').Range('A1').delete()", "delete works on the current sheet only"),
            ("log('⚠ look here')\nlog('second')", "look here\nsecond"),
        ]
        for code, message in cases:
            with self.subTest(code=code):
                self.assertFails(code, message)

    def test_print_joins_with_spaces(self):
        self.assertEqual(self.s.run("print('a', 'b')\nlog(1, 2.5, None)"), "a b\n1 2.5 None")

    def test_failure_keeps_earlier_writes_and_deletes_no_rows(self):
        self.s.write({"A1": 1, "A2": 2, "A3": 3})
        self.assertFails("Cell('B1').value = 'kept'\nRange('A1').delete()\nraise ValueError('stop')", "stop")
        self.assertEqual(self.s.values("A1:B3"), [[1, "kept"], [2, ""], [3, ""]])


class ModuleTest(ServerCase):
    MODULES = {
        "Module1": "def Hello():\n    log('Hello from Module1')\n\n"
                   "_hidden = 1\n\ndef Cell(ref):\n    return 'mine'\n",
        "Module2": "def Twice():\n    Hello()\n    Module1.Hello()\n",
    }

    def test_modules_in_the_namespace(self):
        self.s.ok("open_workbook", {"path": self.s.put_file("m.sarnet", book({}, modules=self.MODULES))})
        self.assertEqual(self.s.run("Twice()"), "Hello from Module1\nHello from Module1")
        self.assertEqual(self.s.run("log(Module1.Cell('x'), Cell('b2').address, Module1)"),
                         "mine B2 <module Module1>")
        self.assertFails("Module1._hidden", "module Module1 has no _hidden")

    def test_a_broken_module_is_logged_first(self):
        mods = dict(self.MODULES, Broken="raise ValueError('oops')")
        self.s.ok("open_workbook", {"path": self.s.put_file("m.sarnet", book({}, modules=mods))})
        self.assertFails("Hello()", "module Broken: oops\nHello from Module1")


class SortOrderTest(ServerCase):
    # One key of each kind, with its row number beside it. The order:
    # numbers by value, then texts without case (the empty cell first of
    # them), then FALSE and TRUE; rows with equal keys keep their order in
    # both directions.
    KEYS = ["TRUE", "banana", "10", "FALSE", "Apple", "-2.5", "", "2", "apple", "Cherry"]
    ASCENDING = [7, 9, 4, 8, 6, 10, 3, 11, 5, 2]

    def test_a_sort_orders_numbers_texts_then_logicals(self):
        for desc, want in ((False, self.ASCENDING), (True, None)):
            with self.subTest(descending=desc):
                cells = {"A1": "Key", "B1": "Row"}
                for r, key in enumerate(self.KEYS, start=2):
                    cells["A%d" % r] = key
                    cells["B%d" % r] = str(r)
                self.s.write(cells)
                self.s.run('Range("A1:B11").sort("Key", descending=%s)' % desc)
                got = [row[0] for row in self.s.values("B2:B11")]
                if want is None:
                    # reversed, the equal keys (Apple, apple) kept in order
                    want = list(reversed(self.ASCENDING))
                    a, b = want.index(10), want.index(6)
                    want[a], want[b] = want[b], want[a]
                self.assertEqual(got, want)
                self.assertEqual(self.s.values("A1:B1"), [["Key", "Row"]])


class BoundTest(ServerCase):
    env = {"SARNET_MCP_MACRO_SECONDS": "1"}

    def test_endless_runs_stop_and_the_book_keeps_their_writes(self):
        endless = [
            "while True:\n    pass",
            "while True:\n    try:\n        x = 1\n    except BaseException:\n        pass",
            "def g():\n    while True:\n        pass\n    yield 1\nnext(g())",
            "sum(range(10 ** 15))",
            "def f():\n    try:\n        f()\n    except RecursionError:\n        f()\nf()",
        ]
        stop = "The macro failed: the macro was stopped after 1 s, its time limit (SARNET_MCP_MACRO_SECONDS sets it)"
        for i, code in enumerate(endless):
            with self.subTest(code=code):
                # The call's own time-out fails a run the bound misses.
                text, is_error = self.s.call("run_macro", {"code": "Cell('A1').value = %d\n" % i + code},
                                             timeout=30)
                self.assertTrue(is_error)
                self.assertEqual(text, stop)
                self.assertEqual(self.s.values("A1"), [[i]])

    def test_endless_recursion_fails_at_the_depth_limit(self):
        self.assertFails("Cell('B1').value = 'x'\ndef f(n):\n    return f(n + 1)\nf(0)",
                         "maximum recursion depth exceeded")
        self.assertEqual(self.s.run("log(Cell('B1').value)"), "x")


# A formula that runs about eight seconds unstopped, more while B1 is larger:
# well past a one-second limit however fast the interpreter gets.
# B1 = 10^6 makes 10^12 steps of a nested fold, which no interpreter ends
# within the bound (holding one sequence at a time); B1 = 4 makes 4 x 10.
SLOW = "=REDUCE(0,SEQUENCE(B1),LAMBDA(a,b,a+REDUCE(0,SEQUENCE(B1),LAMBDA(c,d,c+MOD(d,7)))))"
CALL_STOP = "The tool call was stopped after 1 s, its time limit (SARNET_MCP_CALL_SECONDS sets it)"


class CallBoundTest(ServerCase):
    env = {"SARNET_MCP_CALL_SECONDS": "1"}

    def assertStopped(self, cells, cell):
        text, is_error = self.s.call("write_cells", {"cells": cells}, timeout=30)
        self.assertTrue(is_error, text)
        self.assertEqual(text, CALL_STOP + ": the formula in " + cell +
                         " ran past it; it shows #ERR until it or a cell it reads changes")

    def test_a_formula_past_the_limit_shows_an_error_and_stays_stopped(self):
        self.assertStopped({"B1": "1000000", "A1": SLOW, "C1": "=B1+1"}, "Sheet1!A1")
        self.assertEqual(self.s.ok("read_range", {"range": "A1"})["formulas"], {"A1": SLOW})
        # Every later call answers well within its 1 s limit: a rerun of A1
        # would be stopped again and fail the call.
        for _ in range(3):
            got = self.s.write({"D1": "=C1*2"})
            self.assertEqual(got["values"], {"D1": 2000002})
            self.assertEqual(got["errors"], {"A1": CALL_STOP})
        self.assertEqual(self.s.run("log(Cell('A1').value, Cell('C1').value)"), "#ERR 1000001")
        self.assertEqual(self.s.values("A1:D1"), [["#ERR", 1000000, 1000001, 2000002]])
        # What it reads changes: it runs again.
        self.assertEqual(self.s.write({"B1": "4"})["errors"], {})
        self.assertEqual(self.s.values("A1:D1"), [[40, 4, 5, 10]])

    def test_a_stopped_formula_written_again_runs_again(self):
        self.assertStopped({"B1": "1000000", "A1": SLOW}, "Sheet1!A1")
        self.assertStopped({"A1": SLOW}, "Sheet1!A1")
        self.assertEqual(self.s.write({"A1": "", "B1": "=2*3"})["values"], {"A1": "", "B1": 6})

    def test_a_formula_a_macro_wrote_is_stopped_in_the_closing_recalculation(self):
        self.s.write({"B1": "1000000"})
        text, is_error = self.s.call("run_macro", {"code": "Cell('E2').value = %r" % SLOW}, timeout=30)
        self.assertTrue(is_error, text)
        self.assertIn("the formula in Sheet1!E2 ran past it", text)
        self.assertEqual(self.s.run("log(Cell('E2').value)"), "#ERR")


class ConfineTest(ServerCase):
    def setUp(self):
        super().setUp()
        self.outside = os.path.join(self.s.scratch, "outside")
        os.mkdir(self.outside)
        self.secret = os.path.join(self.outside, "secret.txt")
        with open(self.secret, "w") as f:
            f.write("secret")
        os.symlink(self.secret, os.path.join(self.s.root, "link.txt"))
        with open(os.path.join(self.s.root, "inside.txt"), "w") as f:
            f.write("inside")

    def test_paths_outside_the_root_are_refused(self):
        root = self.s.root
        cases = [
            ("open(%r).read()" % self.secret, self.secret),
            ("open(%r).read()" % (root + "/link.txt"), root + "/link.txt"),
            ("open(%r, 'w').write('x')" % (self.outside + "/new.txt"), self.outside + "/new.txt"),
            ("os.listdir(%r)" % self.outside, self.outside),
            ("os.remove(%r)" % self.secret, self.secret),
            ("open(%r).read()" % (root + "/../outside/secret.txt"), root + "/../outside/secret.txt"),
        ]
        for code, path in cases:
            with self.subTest(code=code):
                out = self.s.run("import os\ntry:\n    " + code + "\nexcept OSError as e:\n"
                                 "    log(type(e).__name__, e.filename)")
                self.assertEqual(out, "PermissionError " + path)
        self.assertEqual(sorted(os.listdir(self.outside)), ["secret.txt"])
        self.assertEqual(self.s.run("log(open(%r).read())" % (root + "/inside.txt")), "inside")

    def test_no_process_starts(self):
        for code in ("import subprocess\nsubprocess.run(['/bin/touch', %r])" % (self.s.root + "/made"),
                     "import os\nos.system('touch %s')" % (self.s.root + "/made")):
            with self.subTest(code=code):
                text, is_error = self.s.call("run_macro", {"code": code})
                self.assertTrue(is_error, text)
                self.assertTrue(text.startswith("The macro failed: "), text)
        self.assertFalse(os.path.exists(os.path.join(self.s.root, "made")))

    def test_tools_outside_a_macro_are_not_confined_by_it(self):
        self.s.run("Cell('A1').value = 1")
        self.assertEqual(self.s.ok("save_workbook", {"path": "after.sarnet"})["saved"],
                         os.path.join(self.s.root, "after.sarnet"))


class BookTest(ServerCase):
    def test_writes_to_another_sheet(self):
        self.s.run("Worksheets('Sheet2').Range('A1:A2').value = [4, '=A1*5']\n"
                   "Sheet3.Cell('B2').value = '=Sheet2!A2+1'")
        self.assertEqual(self.s.values("A1:A2", sheet="Sheet2"), [[4], [20]])
        self.assertEqual(self.s.values("B2", sheet="Sheet3"), [[21]])

    def test_rows_go_when_the_code_ends(self):
        self.s.write({"A%d" % r: r * 10 for r in range(1, 7)})
        out = self.s.run("Range('A2').delete()\nfor row in Rows():\n    if row['10'] == 50:\n        row.delete()\n"
                         "log(Cell('A2').value, Cell('A5').value)")
        self.assertEqual(out, "20 50")
        self.assertEqual(self.s.values("A1:A6"), [[10], [30], [40], [60], [""], [""]])

    def test_saved_and_reopened(self):
        self.s.run("Range('A1:B1').value = ['n', '=A1&\"!\"']\nCell('A1').bold()\nCell('C1').value = '12.5%'")
        self.s.ok("save_workbook", {"path": "b.sarnet"})
        self.s.write({"A1": "changed"})
        self.s.ok("open_workbook", {"path": "b.sarnet"})
        self.assertEqual(self.s.values("A1:C1"), [["n", "n!", 0.125]])
        sheet = self.s.saved_book("c.sarnet")["sheets"]["Sheet1"]
        self.assertEqual(sheet["style"]["A1"], {"bold": True})
        self.assertEqual(sheet["style"]["C1"], {"fmt": "pct"})

    def test_functions_from_code_stay_off_and_keep_their_source(self):
        src = "def DOUBLE(x):\n    \"\"\"Twice.\"\"\"\n    return x * 2\n"
        path = self.s.put_file("f.sarnet", book({"A1": "=DOUBLE(2)"}, pyfuncs=src, pyfuncs_on=True))
        self.s.ok("open_workbook", {"path": path})
        self.assertEqual(self.s.values("A1"), [["#NAME?"]])
        self.assertFails("DOUBLE(2)", "name 'DOUBLE' is not defined")
        self.assertEqual(self.s.saved_book("g.sarnet")["pyfuncs"], src)


if __name__ == "__main__":
    unittest.main()
