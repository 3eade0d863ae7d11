""".xlsx import and export under the CPython harness: formula bridges, the
cell table, shared formulas, hostile packages, saving beside the target and
the round trip through our own files."""
import json
import os
import re
import zipfile

import xlsxkit as kit
from apptest import AppCase


class XlsxCase(AppCase):
    def path(self, name):
        return os.path.join(self.tmp.name, name)

    def make(self, partmap, name="in.xlsx"):
        return kit.write(self.path(name), partmap)

    def open(self, path):
        return json.loads(self.app.call("open", json.dumps({"path": path})))

    def read(self, rng, sheet=None):
        a = {"range": rng}
        if sheet:
            a["sheet"] = sheet
        return json.loads(self.app.call("read", json.dumps(a)))

    def save(self, path):
        return json.loads(self.app.call("save", json.dumps({"path": path})))

    def part(self, path, name):
        with zipfile.ZipFile(path) as z:
            return z.read(name).decode("utf-8")


class ImportFormulaTest(XlsxCase):
    def test_implicit_intersection_table(self):
        # (formula, column index, row) -> what a formula saved without array
        # semantics reads there
        f = self.g["_xl_implicit"]
        cases = [
            ("$AD$47:$AH$47", 32, 50, "AG47"),
            ("SIN(A1:A4)", 3, 2, "SIN(A2)"),
            ("A1:A4*2", 1, 3, "A3*2"),
            ("SUM(ABS(B1:B9))", 0, 4, "SUM(ABS(B4))"),
            ("'My s'!B1:D1", 2, 4, "'My s'!C1"),
            # a range a function takes whole, a block, no crossing, a text
            ("SUM(A1:A4)", 3, 2, "SUM(A1:A4)"),
            ("A1:B2", 0, 1, "A1:B2"),
            ("A1:A4", 0, 9, "A1:A4"),
            ('LEN("A1:A4")', 0, 2, 'LEN("A1:A4")'),
        ]
        for text, col, row, want in cases:
            with self.subTest(text):
                self.assertEqual(f(text, col, row), want)
        # The shapes of one sheet's formulas: a member that reads its range
        # whole, or crosses it nowhere, excuses no other from the cut.
        free = set()
        got = [f(t, 0, r, free) for t, r in (("SUM(B1:B3)", 1), ("SUM(B2:B4)", 2), ("SIN(B1:B3)", 9),
                                             ("SIN(B2:B4)", 3), ("SUM(B1:B3)+B1:B3", 2))]
        self.assertEqual(got, ["SUM(B1:B3)", "SUM(B2:B4)", "SIN(B1:B3)", "SIN(B3)", "SUM(B1:B3)+B2"])

    def test_shared_whole_rows_and_columns_move(self):
        f = self.g["_xl_offset_whole"]
        cases = [("SUM(2:2)", 0, 1, "SUM(3:3)"), ("SUM(D:D)", 2, 5, "SUM(F:F)"), ("SUM($2:2)", 0, 1, "SUM($2:3)"),
                 ("Sheet2!B:C", 1, 0, "Sheet2!C:D"), ('"1:2"&A1', 0, 3, '"1:2"&A1'), ("SUM(2:2)", 0, -2, "SUM(#REF!)")]
        for text, dc, dr, want in cases:
            with self.subTest(text):
                self.assertEqual(f(text, dc, dr), want)

    def test_translation_table(self):
        imp = self.g["_xl_import"]
        shmap = {"Données": "Donnees", "Sales": "Sales", "Sales ": "Sales2"}
        cases = [
            ("_xlfn.STDEV.S(A1:A9)", "STDEV(A1:A9)"),
            ("A1<>B1", "A1!=B1"),
            ("A1=B1", "A1==B1"),
            ("A1<=B1", "A1<=B1"),
            ("2^3", "2^3"),
            ("$A$1+B$2", "$A$1+B$2"),
            ("SUM(Sheet2!$A:$A)+SUM(A:A)+SUM(2:2)", "SUM(Sheet2!$A:$A)+SUM(A:A)+SUM(2:2)"),
            ("A1*10%+50%", "A1*10%+50%"),
            ('SUM({1,2;3,4})+INDEX({"a","b"},2)', 'SUM({1,2;3,4})+INDEX({"a","b"},2)'),
            ("_xlfn._xlws.SORT(A1:A3)", "SORT(A1:A3)"),
            ("sum(A1:A3)", "SUM(A1:A3)"),
            ("IF(TRUE(),1,0)", "IF(TRUE,1,0)"),
            ("'Données'!A1*2", "Donnees!A1*2"),
            ("'Sales '!A1+Sales!B1", "Sales2!A1+Sales!B1"),
            ("LOGNORM.DIST(1,0,1,TRUE)", "LOGNORMDIST(1,0,1,TRUE)"),
            ('IF(A1>0,"a=b","no")', 'IF(A1>0,"a=b","no")'),
            ("Rate*A1", "Rate*A1"),
            ('A1&"say ""hi"""', 'A1&"say ""hi"""'),
            ('IF(A1=1,"",5)', 'IF(A1==1,"",5)'),
            # cached value instead: structured references, braces around
            # more than constants, ";" outside them, unknown functions and
            # names, errors, a percent after anything but a number or a
            # cell, a "$" that anchors nothing
            ("SUM(Table1[Qty])", None),
            ("SUM({1,A1})", None),
            ("SUM(A1;B1)", None),
            ("(A1+B1)%", None),
            ("A1%2", None),
            ("A$$1", None),
            ("NOSUCHFN(A1)", None),
            ("Unknown*2", None),
            ("IF(A1,#N/A,1)", None),
        ]
        for f, want in cases:
            with self.subTest(f):
                self.assertEqual(imp(f, shmap, {"Rate"}), want)

    def test_sheet_names_fold_and_number(self):
        name = self.g["_xl_sheet_name"]
        self.assertEqual([name(n) for n in ("Données", "%%", "Q1 Sales", "Şase")],
                         ["Donnees", "Sheet", "Q1Sales", "Sase"])
        p = self.make(kit.parts({"Sales": '<row r="1"><c r="A1"><v>1</v></c></row>',
                                 "Sales ": '<row r="1"><c r="A1"><f>Sales!A1+1</f><v>0</v></c></row>',
                                 "%%": ""}))
        self.assertEqual(self.open(p)["sheets"], ["Sales", "Sales2", "Sheet"])
        self.assertEqual(self.read("A1", "Sales2")["values"], [[2]])

    def test_number_format_codes(self):
        fmt = self.g["_fmt_from_code"]
        cases = [("$#,##0.00", "cur:2"), ("0.0%", "pct:1"), ("0.00E+00", "sci"), ("yyyy-mm-dd", "date"),
                 ("d/m/yy", "date"), ("hh:mm", "time"), ("#,##0", "comma:0"), ("0.000", "num:3"), ("@", None)]
        for code, want in cases:
            with self.subTest(code):
                self.assertEqual(fmt(code), want)


class ImportCellsTest(XlsxCase):
    def test_filled_families_translate_per_formula(self):
        # Formulas differing only in their references share one translation;
        # each must still come out with its own references and literals.
        cases = [
            ("A1*2", "=A1*2"), ("A2*2", "=A2*2"), ("$A$1+A3*2", "=$A$1+A3*2"),
            ("SUM(A1:A4)", "=SUM(A1:A4)"), ("SUM(A1:A5)", "=SUM(A1:A5)"),
            ('A6&"A6"', '=A6&"A6"'), ('A7&"A7"', '=A7&"A7"'),
            ("NOSUCH(A8)", "cached"), ("NOSUCH(A9)", "cached"),
            ("'Q1 Sales'!A1+1", "=Q1Sales!A1+1"), ("'Q1 Sales'!A2+1", "=Q1Sales!A2+1"),
            ("Q1+1", "=Q1+1"), ("Q2+1", "=Q2+1"),
            # braces in a literal, families of one and two references
            ('A1&"}"', '=A1&"}"'), ('A2&"}"', '=A2&"}"'), ('A3&"}"', '=A3&"}"'),
            ('A1&"{x}"&B1', '=A1&"{x}"&B1'), ('A2&"{x}"&B2', '=A2&"{x}"&B2'), ('A3&"{x}"&B3', '=A3&"{x}"&B3'),
            ("A1+B1", "=A1+B1"), ("A2+B2", "=A2+B2"), ("A3+B3", "=A3+B3"), ("A4+B4", "=A4+B4"),
            ("A1+B1+C1", "=A1+B1+C1"), ("A2+B2+C2", "=A2+B2+C2"), ("A3+B3+C3", "=A3+B3+C3"),
        ]
        data = "".join('<row r="%d"><c r="B%d" t="str"><f>%s</f><v>cached</v></c></row>'
                       % (i + 1, i + 1, f.replace("&", "&amp;").replace('"', "&quot;"))
                       for i, (f, _w) in enumerate(cases))
        self.open(self.make(kit.parts({"Sheet1": data, "Q1 Sales": ""})))
        self.assertEqual([self.g["_raw"].get("B%d" % (i + 1)) for i in range(len(cases))], [w for _f, w in cases])

    def test_filled_families_hand_the_compile_their_shape(self):
        # Each member of a family is shaped once by the import for the
        # formula compile: the shape must be the one the compile finds
        # itself, absolute references staying fixed, and a family whose
        # reference also stands in a quoted text is shaped member by member,
        # as is each member reading a column past the grid.
        fams = [("B", "A{r}*2+$A$1", [3, 5, 7]),
                ("D", 'A{r}&"A{r}"', ["1A1", "2A2", "3A3"]),
                ("E", "SUM($A$1:A{r})+A$1", [2, 4, 7]),
                ("F", 'IF(A{r}>1,"B1",C{r})', ["x", "B1", "B1"]),
                ("G", "A{r}+AZ{r}", [1, 2, 3]),
                ("H", "A{r}+BA{r}", ["#REF!"] * 3)]
        rows = []
        for r in range(1, 4):
            cells = '<c r="A%d"><v>%d</v></c><c r="C%d" t="inlineStr"><is><t>x</t></is></c>' % (r, r, r)
            cells += "".join('<c r="%s%d"><f>%s</f></c>' % (col, r, f.format(r=r).replace("&", "&amp;")
                                                           .replace('"', "&quot;")) for col, f, _v in fams)
            rows.append('<row r="%d">%s</row>' % (r, cells))
        self.open(self.make(kit.parts({"Sheet1": "".join(rows)})))
        got = self.read("B1:H3")["values"]
        cols = "BCDEFGH"
        self.assertEqual([[got[r][cols.index(col)] for r in range(3)] for col, _f, _v in fams],
                         [v for _c, _f, v in fams])
        handed = self.g["_rc_handed_all"]()
        shape, nodollar = self.g["_rc_shape"], self.g["_nodollar"]
        self.assertEqual({t: v for t, v in handed.items() if shape(nodollar(t[1:])) != (v[0], list(v[1]))}, {})
        self.assertEqual(sorted(handed), sorted("=" + f.format(r=r) for _c, f, _v in fams
                                                if '"' not in f and "BA" not in f for r in (2, 3)))

    def test_a_sheet_that_is_one_filled_family_reads_as_cell_by_cell(self):
        # A column filled down with nothing else between its cells is stored
        # at once after its first two members; a second space in each tag
        # sends the same cells the cell-by-cell way. Both must give the same
        # texts, hand-over and values, for runs that qualify and for runs
        # one member or one character keeps from qualifying.
        n = 30

        def column(f, last=None, saved=""):
            cells = ['<c r="A%d"><f>%s</f>%s</c>' % (r, f.format(r=r, p=r - 1, q=r + 2), saved)
                     for r in range(2, n + 1)]
            if last:
                cells[-1] = '<c r="A%d"><f>%s</f>%s</c>' % (n, last, saved)
            return '<row r="1"><c r="A1"><v>5</v></c></row>' + "".join(
                '<row r="%d">%s</row>' % (i + 2, c) for i, c in enumerate(cells))
        # (formula, another last member, a value saved by every member)
        cases = [("A{p}+1", None), ("A{p}*2-A{p}", None), ("Sheet2!A{r}*Sheet2!B{r}+A{p}", None),
                 ("A{p}+1", "A1+2"), ("A{p}+1", "BA1+1"), ("A{p}&amp;1", None), ("SUM(A1:A{p})", None),
                 ("(A{p}+1)", None), ("A{q}-A{p}", None), ("A{p}+A{q}", "A29+A30"),
                 # translations that change the text, with and without
                 # escaped characters
                 ("IF(A{p}=1,A{p},2)", None), ("A{p}&lt;&gt;1", None), ("IF(A{p}=1,A{p},2)", "IF(A1=1,A1,3)"),
                 ("A{p}+1", None, "<v>7</v>"), ("IF(A{p}=1,A{p},2)", None, "<v>7</v>"),
                 ("A{p}&lt;&gt;1", None, "<v>1</v>")]
        data2 = "".join('<row r="%d"><c r="A%d"><v>%d</v></c><c r="B%d"><v>2</v></c></row>' % (r, r, r, r)
                        for r in range(1, n + 1))
        for f, last, *saved in cases:
            with self.subTest(formula=f, last=last, saved=saved):
                got = []
                for tag in ('<c r=', '<c  r='):
                    pm = kit.parts({"Sheet1": column(f, last, *saved).replace('<c r=', tag), "Sheet2": data2})
                    self.open(self.make(pm))
                    handed = {t: (v[0], list(v[1])) for t, v in self.g["_rc_handed_all"]().items()}
                    got.append((list(self.g["_raw"].items()), self.read("A1:A%d" % n)["values"],
                                self.g["statusBar"].text.split(" — ")[-1], handed))
                self.assertEqual(got[0], got[1])
                self.assertEqual(len(got[0][0]), n)

    def test_rows_of_filled_families_read_as_cell_by_cell(self):
        # Rows of several families filled down, with number and shared-text
        # cells among them, are stored at once from the third row on; a
        # second space in each tag sends the same cells the cell-by-cell
        # way. Both must give the same cells in the same order, hand-over,
        # values and counts, for sheets that qualify and for sheets one
        # member, row or cell keeps from qualifying.
        n = 12
        fams = [("D", "A{r}*B{r}"), ("E", "IF(B{r}&gt;50,A{r},-A{r})"), ("F", 'C{r}&amp;"-"&amp;A{r}'),
                ("G", "MAX($B$1:B{r})"), ("H", "SUM(B{r}:B{q})+A{p}"), ("I", "A{r}+B{r}+D{r}+E{r}")]

        def sheet(fams=fams, head='<c r="A{r}"><v>{v}</v></c><c r="B{r}"><v>{w}</v></c>'
                  '<c r="C{r}" t="s"><v>{s}</v></c>', tail="", rows=range(1, n + 1), last=None, saved=""):
            out = []
            for r in rows:
                cells = "".join('<c r="%s{r}"><f>%s</f>%s</c>' % (c, f, saved) for c, f in fams)
                if last and r == rows[-1]:
                    cells = cells.replace(last[0], last[1])
                out.append(('<row r="{r}">' + head + cells + tail + "</row>").format(
                    r=r, p=max(r - 1, 1), q=r + 2, z=r + 15, v=r * 7, w=r * 13 % 90, s=r % 3))
            return "".join(out)
        # Columns J to AZ: the plain cells after a row's formulas.
        far = [chr(c) for c in range(ord("J"), ord("Z") + 1)] + ["A" + chr(c) for c in range(ord("A"), ord("Z") + 1)]
        cases = [
            ("qualifies", sheet()),
            ("plain cells after the formulas", sheet(tail='<c r="J{r}"><v>1.5</v></c><c r="K{r}" t="s"><v>2</v></c>')),
            ("formulas only", sheet(head="")),
            ("one family", sheet(fams=fams[:1], head="")),
            ("a plain cell between formulas", sheet(fams=[fams[0], ("E", "A{r}+1")],
                                                   head='<c r="A{r}"><v>{v}</v></c>')),
            ("last member of another family", sheet(last=("A{r}*B{r}".format(r=n), "A{r}*B1".format(r=n)))),
            ("last member in another column", sheet(last=('<c r="D%d">' % n, '<c r="J%d">' % n))),
            ("a second member in another column", sheet(last=('<c r="E%d">' % n, '<c r="K%d">' % n))),
            ("saved values of formulas not taken", sheet(fams=[("D", "NOSUCH(A{r})"), ("E", "A{r}+1")],
                                                        saved="<v>{w}</v>")),
            ("a row left out", sheet(rows=[r for r in range(1, n + 1) if r != 7])),
            ("a row left out, references in their own row", sheet(fams=fams[:2], rows=[r for r in range(1, n + 1)
                                                                                    if r != 7])),
            ("references past the run's ends", sheet(fams=[("D", "A{z}+B{p}"), ("E", "D{q}-A{z}")])),
            ("references in the run's own column", sheet(fams=[("D", "D{z}+A{r}"), ("E", "D{r}*2+D{q}-D{p}")])),
            ("a styled cell in a row", sheet(tail='<c r="J{r}" s="0"><v>1</v></c>')),
            # (a check that fails after a long run of plain cells must fail
            # at once)
            ("a styled cell after many plain ones", sheet(tail="".join('<c r="%s{r}"><v>1</v></c>' % c for c in far)
                                                          + '<c r="BA{r}" s="0"><v>1</v></c>')),
            ("an empty shared text", sheet(head='<c r="A{r}"><v>{v}</v></c><c r="C{r}" t="s"><v>3</v></c>')),
            ("a shared text index past the table", sheet(head='<c r="C{r}" t="s"><v>9</v></c>')),
            ("a quoted sheet name", sheet(fams=fams + [("J", "'Q 1'!A{r}+1")])),
            ("a range in a single-value place", sheet(fams=fams + [("J", "A{r}:A{q}")])),
            ("a range some members meet", sheet(fams=fams + [("J", "B$5:B$6+A{r}")])),
            ("a reference past column AZ", sheet(fams=fams + [("J", "BA{r}+1")])),
            ("a reference above the first row", sheet(fams=[("D", "A{p}+1")], head='<c r="A{r}"><v>{v}</v></c>')),
            ("escaped characters", sheet(fams=[("D", "IF(A{r}&lt;&gt;B{r},&quot;&lt;&amp;&quot;,A{r})")])),
            ("row tags with attributes, line breaks, an empty row",
             sheet().replace('<row r=', '\n <row spans="1:9" r=').replace("</row>", "</row>\n") + '<row r="40"/>'),
            ("saved values, a bare \">\"", sheet(fams=[("D", "A{r}>1"), ("E", "A{r}+1")]).replace("</f>", "</f><v>0</v>")),
            # (most members without a saved value, one or two with one)
            ("a value saved by the first member only", sheet().replace("</f></c>", "</f><v>9</v></c>", 1)),
            ("a value saved in the middle of a family", sheet().replace("B6)</f></c>", "B6)</f><v>4</v></c>")),
            ("a plain cell after one row's formulas", sheet().replace(
                '</row><row r="7">', '<c r="J6"><v>1</v></c></row><row r="7">')),
            ("a control character in a row tag", sheet().replace('<row r="5">', '<row r="5" x="\x01">')),
        ]
        sst = '<sst %s><si><t>South &amp; co</t></si><si><r><t>Ea</t></r><r><t>st</t></r></si>' \
              '<si><t>1</t></si><si><t></t></si></sst>' % kit.NS
        seen = {}
        for name, data in cases:
            with self.subTest(name):
                got = []
                for tag in ('<c r=', '<c  r='):
                    pm = kit.parts({"Sheet1": data.replace('<c r=', tag), "Q 1": ""})
                    pm["xl/sharedStrings.xml"] = sst
                    self.open(self.make(pm))
                    handed = sorted((t, v[0], list(v[1])) for t, v in self.g["_rc_handed_all"]().items())
                    got.append((list(self.g["_raw"].items()), self.read("A1:K%d" % n)["values"],
                                self.g["statusBar"].text.split(" — ")[-1], handed))
                self.assertEqual(got[0], got[1])
                seen[name] = dict(got[0][0])
        raw = seen["escaped characters"]
        self.assertEqual((raw["D12"], raw.get("E12"), raw["C12"]), ('=IF(A12!=B12,"<&",A12)', None, "South & co"))
        self.assertEqual(list(seen["qualifies"])[-5:], ["E12", "F12", "G12", "H12", "I12"])

    def test_a_check_over_the_engines_budget_reads_the_same_cells(self):
        # The check that a sheet holds only bare formula cells besides plain
        # ones may go over our engine's budget on a huge sheet (re.error):
        # the cells are then found by pattern and must come out as they do
        # once the check passes.
        class OverBudget:
            def fullmatch(self, text):
                raise re.error("match limit exceeded")
        n = 12

        def rows(cells):
            return '<row r="1"><c r="A1"><v>1</v></c></row>' + "".join(
                '<row r="%d">%s</row>' % (r, cells.format(r=r, p=r - 1)) for r in range(2, n + 1))
        cases = [
            ("a column filled down", rows('<c r="A{r}"><f>A{p}+1</f></c>')),
            ("saved values", rows('<c r="A{r}"><f>A{p}+1</f><v>{r}</v></c>')),
            ("families beside plain and shared-text cells",
             rows('<c r="B{r}"><v>{r}</v></c><c r="C{r}" t="s"><v>0</v></c><c r="D{r}"><f>B{r}*2</f></c>'
                  '<c r="E{r}"><f>IF(B{r}&gt;5,C{r},D{p})</f></c>')),
            # Text between the tags and row tags with attributes, as
            # indenting writers put them.
            ("indented rows with attributes",
             rows('\n  <c r="A{r}"><f>A{p}+1</f></c>\n  <c r="B{r}"><f>A{r}*2</f><v>4</v></c>\n')
             .replace('<row r=', '\n<row spans="1:2" r=')),
        ]
        check = self.g["_XONLY_BARE_RX"]
        self.addCleanup(self.g.__setitem__, "_XONLY_BARE_RX", check)
        for name, data in cases:
            with self.subTest(name):
                got = []
                for rx in (check, OverBudget()):
                    self.g["_XONLY_BARE_RX"] = rx
                    pm = kit.parts({"Sheet1": data})
                    pm["xl/sharedStrings.xml"] = '<sst %s><si><t>x</t></si></sst>' % kit.NS
                    self.open(self.make(pm))
                    handed = sorted((t, v[0], list(v[1])) for t, v in self.g["_rc_handed_all"]().items())
                    got.append((list(self.g["_raw"].items()), self.read("A1:E%d" % n)["values"], handed))
                self.assertEqual(got[0], got[1])
                self.assertGreaterEqual(len(got[0][0]), n)

    def test_opened_families_order_and_read_as_a_plain_recalculation(self):
        # The open gives a family's members their compiled entry and
        # dependency set from the family's: each must be what the member's
        # own text gives, and the order, the values, the readers and an
        # edit's reruns what a recalculation with every cache emptied
        # finds. The same shapes stand on two sheets; families read single
        # cells, fixed, growing and sliding ranges (small and large, over
        # values and over formulas) and the other sheet, and a chain; the
        # first book also has families reading later cells, a cycle and a
        # volatile function. Others stand alone: in a book of one sheet,
        # broken by plain cells, reading ahead of themselves, in cycles, and
        # reading ranges over their own column or the same large range twice.
        g = self.g
        n = 40
        fams = [("B", "A{r}*2+$A$1"), ("C", "SUM($A$1:A{r})+B{r}"), ("D", "B{r}+Sheet2!A{r}"),
                ("F", "A{r}-1"), ("G", "SUM(A1:A{r})/2"), ("H", "SUM(A{r}:B{r})"), ("I", "A{r}*C{r}-B{r}"),
                ("K", "SUM($A$1:$A$100)+A{r}"), ("L", "SUM($A$1:$A$3)*A{r}"), ("M", "SUM($A$1:A90)-A{r}"),
                ("N", "SUM($B$1:C{r})"), ("O", "AVERAGE(B{p}:C{r})"), ("R", "SUM(A{f}:B{g})+A{r}"),
                ("Y", "{c}+1"), ("Q", "A{r}*A{r}+B{r}"),
                # Families whose shapes differ only in their constants share
                # one compile and pass their constants after the references.
                ("Z", "MOD(B{r}+3,17)"), ("AA", "MOD(Z{r}+4,17)"), ("AB", "ROUND(AA{r}*1.5,1)+Sheet1!A{r}")]

        def sheet(fams, base=1, plain=()):
            # plain: cells holding a number where their family would be.
            rows = []
            for r in range(1, n + 1):
                cells = "".join(('<c r="%s%d"><v>%d</v></c>' % (c, r, r) if c + str(r) in plain else
                                 '<c r="%s%d"><f>%s</f></c>' % (c, r, f.format(r=r, s=r % 3 + 1, p=max(1, r - 3),
                                                                               u=r + 2 if r > 2 else r,
                                                                               v=r + 35 if r > 2 else r,
                                                                               f=r + 200000, g=r + 200002,
                                                                               w=r + 1, x=n + 1 - r,
                                                                               o=max(1, r - 1),
                                                                               z=("A%d" if r < 4 else "T%d") % r,
                                                                               c="Y%d" % (r - 1) if r > 1 else "A1")))
                                for c, f in fams)
                rows.append('<row r="%d"><c r="A%d"><v>%d</v></c>%s</row>' % (r, r, base * r, cells))
            return "".join(rows)

        def graph():
            # The order, the values and who reads what (the reverse graph
            # is made on first need).
            g["_rc_graph_need"]()
            rng = {k: {q: sorted(zip(v[0::2], v[1::2])) for q, v in by.items()} for k, by in g["_rdeps_rng"].items() if by}
            return (dict(g["_gval"]), list(g["_rc_order"]),
                    {k: set(g["_rdeps_of"](k)) for k, v in g["_rdeps"].items() if v}, rng)

        def plain():
            for c in ("_rc_handed", "_rc_handed_runs", "_rc_handed_lazy", "_rc_handed_blocks", "_rc_compiled",
                      "_rc_depcache", "_rc_shapes"):
                g[c].clear()
            g["_rc_sig"][0] = None
            g["recalc"]()
            return graph()

        later = fams + [("E", "F{r}+1")]
        # The second sheet's own family reads the first sheet: an edit there
        # reruns formulas of both.
        books = [(sheet(later + [("J", "IF(ROW()<4,J{s}+1,0)")]), sheet(later + [("J", "TODAY()*0+A{r}")], 3)),
                 (sheet(fams), sheet(fams + [("S", "Sheet1!B{r}*3+D{r}"),
                                             # Families whose every reference names the
                                             # first sheet.
                                             ("AC", "Sheet1!B{r}*1.01+Sheet1!A{r}"),
                                             ("AD", "MOD(Sheet1!Z{r}+2,17)"),
                                             ("AE", "SUM(Sheet1!A1:A{r})+Sheet1!AB{r}"),
                                             # ... and several sheets.
                                             ("AF", "Sheet1!B{r}*AC{r}"), ("AG", "A{r}+Sheet1!AE{r}-AE{r}"),
                                             ("AH", "SUM(Sheet1!A1:A{r})+SUM(A1:A{r})")], 3))]
        # Families reading later formulas, each alone in its book: through
        # moving ranges large and small (from the third member on, which the
        # family's plan places), fixed ranges large and small.
        for f in ("SUM(B{r}:C{v})", "MAX(H{r}:H{u})", "SUM($B$1:$C$40)", "SUM($A$1:$C$3)-A{r}"):
            books.append((sheet(fams + [("P", f)]), sheet(fams, 3)))
        # One sheet (no other sheet read), then families broken by plain
        # cells, reading their next member, in cycles (first and last
        # members reading each other; a member reading itself through a
        # growing range of its own column, a large range holding itself),
        # one reading the members above it, one reading a later family from
        # its fourth member on (the first two take the long way), and one
        # reading the same large range twice.
        alone = [f for f in fams if "Sheet2" not in f[1]]
        books.append((sheet(alone), None))
        books.append((sheet(alone, plain={"F1", "F7", "F8", "I20", "K40", "O3"}), None))
        for c, f, gaps in (("S", "S{w}*2+A{r}", ()), ("T", "A{r}+T{x}", ()), ("U", "SUM($U$1:U{r})+A{r}", ()),
                           ("S", "{z}*2", ()),
                           ("V", "A{r}+SUM(V$1:V{o})", {"V1"}), ("W", "SUM($A$1:W{r})-A{r}", ()),
                           ("X", "SUM($A$1:$B$40)+COUNT($A$1:$B$40)+A{r}", ())):
            books.append((sheet(alone + [(c, f)] + ([("T", "A{r}+1")] if "z" in f else []), plain=gaps), None))
        for one, two in books:
            with self.subTest(book=books.index((one, two))):
                self.open(self.make(kit.parts({"Sheet1": one, "Sheet2": two} if two else {"Sheet1": one})))
                self.assertTrue(g["_rc_handed"])
                g["_rc_graph_need"]()
                deps = g["_rc_deps"]
                self.assertEqual(len(deps), one.count("<f>") + (two or "").count("<f>"))
                for q, ds in deps.items():
                    sh, k = q.split("!")
                    want = g["_deps_q"](sh, g["_sheet_raw"](sh)[k][1:])
                    self.assertEqual((set(ds), list(getattr(ds, "rngs", ()))), (set(want), list(want.rngs)), q)
                # The readers' index holds exactly those sets: each cell its
                # readers, each column its range readers with one span per
                # range read (a range read twice, twice).
                cells, spans = {}, {}
                for q, ds in deps.items():
                    for d in ds:
                        cells.setdefault(d, set()).add(q)
                    for sh, c0, r0, c1, r1 in getattr(ds, "rngs", ()):
                        for c in range(c0, c1 + 1):
                            spans.setdefault((sh, c), {}).setdefault(q, []).append((r0, r1))
                got = graph()
                self.assertEqual(got[2], cells)
                self.assertEqual(got[3], {k: {q: sorted(v) for q, v in by.items()} for k, by in spans.items()})
                # A volatile family sends every edit the full way.
                self.assertEqual(g["_rc_bail"], one == books[0][0])
                # Only the second book, the first two of one sheet and the
                # family reading the members above it list every formula
                # after those it reads: their order is the list, kept with
                # its positions.
                self.assertEqual(g["_rc_topo"][7] is not None, books.index((one, two)) in (1, 6, 7, 12))
                opened = graph()
                self.assertEqual(opened, plain())
        self.assertEqual(opened[0]["Sheet1!C40"], 820 + 81)
        self.assertEqual((opened[0]["Sheet1!K40"], opened[0]["Sheet1!L40"]), (860, 6 * 40))
        def reruns(q):
            # The formulas an edit of q reruns by the graph, in its order.
            seen = set()
            stack = [q]
            while stack:
                for r in g["_readers"](stack.pop()):
                    if r not in seen:
                        seen.add(r)
                        stack.append(r)
            return sorted(seen, key=g["_rc_pos"].get)

        # Edits after the open of a book in order (or of one reading later
        # formulas): an input of growing, sliding and fixed ranges, a
        # formula rewritten in its place (then its input), one rewritten to
        # read a later one (then an input of both), a member rewritten to
        # its own text, a formula of no family (then an input it reads), a
        # new reader of a large range (then an input inside it), two
        # inputs one after the other, a chain's input, a cycle and a
        # volatile member; a member of a sliding range rewritten (then an
        # input it read); a family reading one cell twice: its input, a
        # member rewritten, then an input it no longer reads.
        edits = [(1, {"A2": "7"}, {"Sheet1!C40": 825 + 81, "Sheet2!S2": 3 * 15 + 21}),
                 (1, {"A30": "-4"}, {"Sheet1!H30": -4 - 8 + 1}),
                 (1, {"A50": "5"}, {"Sheet1!K40": 865, "Sheet1!M1": 825 - 1}),
                 (1, {"F5": "=A5*3"}, {"Sheet1!F5": 15}), (1, {"F5": "=A5*3", "A5": "6"}, {"Sheet1!F5": 18}),
                 (1, {"F5": "=A5+G30"}, {"Sheet1!F5": 5 + 465 / 2}), (1, {"F5": "=A5+G30", "A1": "2"}, {}),
                 (1, {"B3": "=A3*2+$A$1", "A3": "4"}, {"Sheet1!B3": 9, "Sheet2!S3": 3 * 9 + 30}),
                 (1, {"T1": "=B2*2"}, {"Sheet1!T1": 10}), (1, {"T1": "=B2*2", "A2": "3"}, {"Sheet1!T1": 14}),
                 (1, {"Z1": "=SUM(A1:B40)"}, {"Sheet1!Z1": 820 * 3 + 40}),
                 (1, {"Z1": "=SUM(A1:B40)", "A40": "0"}, {"Sheet1!Z1": 820 * 3 + 40 - 120}),
                 (1, {"A4": "1", "A2": "0"}, {"Sheet1!B4": 3, "Sheet1!C4": 5 + 3}),
                 (1, {"A1": "2"}, {"Sheet1!Y40": 2 + 40}),
                 (1, {"A3": "=B3"}, {"Sheet1!B3": "#CIRC"}), (1, {"F6": "=A6-1+RAND()*0"}, {"Sheet1!F6": 5}),
                 (1, {"O9": "=A9*3"}, {"Sheet1!O9": 27}), (1, {"O9": "=A9*3", "A9": "2"}, {"Sheet1!O9": 6}),
                 (1, {"A7": "3"}, {"Sheet1!Q7": 9 + 7}), (1, {"Q7": "=A7+1"}, {"Sheet1!Q7": 8}),
                 (1, {"Q7": "=B7+1", "A7": "2"}, {"Sheet1!Q7": 6, "Sheet1!Q8": 81}),
                 (2, {"A2": "7"}, {"Sheet1!C40": 825 + 81}), (5, {"A3": "-1"}, {"Sheet1!F3": -2})]
        # Those of the book of two sheets also on the one of one sheet.
        for at, cells, want in [(b, c, w) for a, c, w in edits for b in ((1, 6) if a == 1 else (a,))]:
            one, two = books[at]
            if two is None:
                want = {k: v for k, v in want.items() if k.startswith("Sheet1!")}
            with self.subTest(book=at, cells=cells):
                self.open(self.make(kit.parts({"Sheet1": one, "Sheet2": two} if two else {"Sheet1": one})))
                runs = g["_rc_runs"][0]
                for k, v in cells.items():
                    self.app.call("write", json.dumps({"cells": {k: v}}))
                if cells == edits[0][1]:
                    # An input of plain families reruns its readers alone.
                    self.assertEqual(g["_rc_runs"][0], runs)
                # The reruns of the last input edited, when the incremental
                # path took it: each formula the graph has it reach, once, in
                # the order.
                last = "Sheet1!" + list(cells)[-1]
                ran = g["_rc_walks"].get(last) if g["_rc_runs"][0] == runs else None
                edited = graph()
                for k, v in want.items():
                    self.assertEqual(edited[0][k], v, k)
                full = g["_rc_runs"][0] != runs
                if not full and any(v.startswith("=") for v in cells.values()):
                    # A formula the edit rewrote keeps the order it had.
                    want = plain()
                    self.assertEqual(edited[:1] + edited[2:], want[:1] + want[2:])
                else:
                    self.assertEqual(edited, plain())
                if ran is not None:
                    self.assertEqual(ran[0], reruns(last))
                    # Each with its place in the order, by which its entry
                    # is taken from the open's.
                    self.assertEqual(ran[1], [g["_rc_pos"][q] for q in ran[0]])

    def test_opened_columns_filled_down_order_as_a_plain_recalculation(self):
        # Columns filled down with no other formula between their members'
        # rows are ordered a block of rows at once: the order, the values,
        # the cells marked in a cycle, the graph and an edit's reruns must
        # be what a recalculation with every cache emptied finds, for
        # members reading the ones above them, below them, themselves
        # through a cycle, plain cells, the next column, ranges fixed,
        # moving over plain cells or over formulas, and the same columns on
        # another sheet; for columns broken by another formula or a number,
        # after another formula, reaching into another family, and of styled
        # cells (handed over as the cell-by-cell way hands them).
        g = self.g
        n = 30

        def sheet(fams, plain=(), style="", extra=None):
            # A{r} = r; each (column, format of r, p = r - 1, pp = r - 2,
            # q = r + 10, y = 5 below row 10, else r) a family, but for the
            # cells of `plain` (numbers) and of `extra` (other formulas).
            rows = []
            for r in range(1, n + 1):
                cells = []
                for c, f in fams:
                    k = c + str(r)
                    if extra and k in extra:
                        cells.append('<c r="%s"><f>%s</f></c>' % (k, extra[k]))
                    elif k in plain:
                        cells.append('<c r="%s"><v>%d</v></c>' % (k, 3 * r))
                    else:
                        cells.append('<c r="%s"%s><f>%s</f></c>' % (
                            k, style, f.format(r=r, p=r - 1, pp=r - 2, q=r + 10, y=5 if r < 10 else r)))
                rows.append('<row r="%d"><c r="A%d"><v>%d</v></c>%s</row>' % (r, r, r, "".join(cells)))
            return "".join(rows)

        def state():
            g["_rc_graph_need"]()
            return (dict(g["_gval"]), list(g["_rc_order"]),
                    {k: set(g["_rdeps_of"](k)) for k, v in g["_rdeps"].items() if v},
                    {k: {q: sorted(zip(v[0::2], v[1::2])) for q, v in by.items()}
                     for k, by in g["_rdeps_rng"].items() if by})

        def plain():
            for c in ("_rc_handed", "_rc_handed_runs", "_rc_handed_lazy", "_rc_handed_blocks", "_rc_compiled",
                      "_rc_depcache", "_rc_shapes"):
                g[c].clear()
            g["_rc_sig"][0] = None
            g["recalc"]()
            return state()

        chain = [("B", "B{p}+1")]
        side = [("B", "A{r}*2"), ("C", "B{r}+C{p}"), ("D", "SUM($A$1:A{r})"), ("E", "MAX(A{r}:A{q})+B{r}"),
                ("F", "SUM($A$1:$A$100)-A{r}")]
        cases = [
            ("the member above", {"Sheet1": sheet(chain, {"B1"})}, "Sheet1!B30", 3 + 29),
            ("two above", {"Sheet1": sheet([("B", "B{pp}*2-A{r}")], {"B1", "B2"})}, "Sheet1!B6", 10),
            ("above and a plain cell", {"Sheet1": sheet([("B", "B{p}+A{r}")], {"B1"})}, "Sheet1!B4", 12),
            ("plain cells only", {"Sheet1": sheet([("B", "A{r}*2+A{p}")])}, "Sheet1!B5", 14),
            ("members below", {"Sheet1": sheet([("B", "B{q}+1")], {"B%d" % r for r in range(21, n + 1)})},
             "Sheet1!B2", 3 * 22 + 2),
            ("members below from the third on", {"Sheet1": sheet(
                [("B", "B{q}+1")], {"B1", "B12", "B13", *("B%d" % r for r in range(21, n + 1))})},
             "Sheet1!B4", 3 * 24 + 2),
            ("a cycle through the first", {"Sheet1": sheet(chain, extra={"B1": "B30*2"})}, "Sheet1!B30", "#CIRC"),
            ("another formula before the members", {"Sheet1": sheet(chain, extra={"B1": "A1*7"})}, "Sheet1!B30",
             7 + 29),
            ("a cycle through itself", {"Sheet1": sheet(chain, {"B1"}, extra={"B20": "B20+1"})},
             "Sheet1!B20", "#CIRC"),
            ("broken by another formula", {"Sheet1": sheet(chain, {"B1"}, extra={"B15": "A15*10"})},
             "Sheet1!B16", 151),
            ("broken by a number", {"Sheet1": sheet(chain, {"B1", "B15"})}, "Sheet1!B30", 3 * 15 + 15),
            ("two above on the second of two sheets", {"Sheet1": sheet(chain, {"B1"}), "Sheet2": sheet(
                [("B", "B{pp}*2-A{r}")], {"B1", "B2"})}, "Sheet2!B6", 10),
            ("reaching the next family", {"Sheet1": sheet([("B", "B{q}+1")], {"B1"}, extra={
                "B%d" % r: "A%d*5" % r for r in range(21, n + 1)})}, "Sheet1!B12", 111),
            ("styled cells", {"Sheet1": sheet(chain, {"B1"}, style=' s="0"')}, "Sheet1!B30", 3 + 29),
            ("the same column on two sheets", {"Sheet1": sheet(chain, {"B1"}), "Sheet2": sheet(chain, {"B1"})},
             "Sheet2!B30", 3 + 29),
            ("a later sheet reading ahead", {"Sheet1": sheet(chain, {"B1"}), "Sheet2": (
                '<row r="1"><c r="A1"><f>B1*2</f></c><c r="B1"><f>Sheet1!B30+1</f></c></row>')},
             "Sheet2!A1", 2 * (3 + 29 + 1)),
            ("columns side by side", {"Sheet1": sheet(side, {"C1"})}, "Sheet1!E3", 13 + 6),
            ("side by side on two sheets", {"Sheet1": sheet(side, {"C1"}), "Sheet2": sheet(side, {"C1"})},
             "Sheet2!C4", 3 + 4 + 6 + 8),
            ("the next column", {"Sheet1": sheet([("B", "C{r}+1"), ("C", "A{r}*3")])}, "Sheet1!B7", 22),
            ("columns broken by a number", {"Sheet1": sheet(side, {"C1", "D12"})}, "Sheet1!D12", 36),
            ("a range over formulas", {"Sheet1": sheet([("B", "A{r}*2"), ("C", "SUM(B1:B{r})")])},
             "Sheet1!C4", 20),
            ("a range over the next column", {"Sheet1": sheet([("B", "SUM(C1:C{r})"), ("C", "A{r}*3")])},
             "Sheet1!B4", 30),
            ("a range over a formula of the next column in one row", {"Sheet1": sheet(
                [("B", "SUM(C1:C{r})"), ("C", "")], {"C%d" % r for r in range(1, n + 1)}, extra={"C4": "A4*3"})},
             "Sheet1!B5", 45),
            ("a range fixed, then moving", {"Sheet1": sheet([("B", "SUM(A1:A{y})+A{r}")])}, "Sheet1!B12", 78 + 12),
        ]
        for name, sheets, cell, value in cases:
            with self.subTest(name):
                self.open(self.make(kit.parts(sheets)))
                self.assertTrue(g["_rc_handed"])
                opened = state()
                self.assertEqual(opened[0][cell], value)
                self.assertEqual(opened, plain())
                # An edit of a plain input after the open reruns what a
                # full recalculation gives.
                self.open(self.make(kit.parts(sheets)))
                self.app.call("write", json.dumps({"cells": {"A4": "40"}}))
                edited = state()
                self.assertEqual(edited, plain())
                # Edits after the open, then a full recalculation with the
                # open's hand-over kept: a member's formula (the column's
                # texts are the import's up to that member only), a member
                # made a number, a number between the members made a
                # formula, a cell before them cleared (the sheet's cells move
                # up a place) and one cleared and written again (it moves to
                # the sheet's end).
                for edits in ([{"B15": "=A15*10+B14"}], [{"B15": "7"}], [{"A15": "=A14*2"}], [{"A3": ""}],
                              [{"A3": ""}, {"A3": "9"}], [{"A29": ""}, {"A29": "=A28+B2"}]):
                    self.open(self.make(kit.parts(sheets)))
                    for cells in edits:
                        self.app.call("write", json.dumps({"cells": cells}))
                    g["_rc_sig"][0] = None
                    g["recalc"]()
                    edited = state()
                    self.assertEqual(edited, plain(), edits)


    def test_opened_families_with_and_without_a_shared_function(self):
        # A family the import found is compiled once for all its members,
        # the first included; a shape no function can serve (ROW or COLUMN
        # of a reference) is compiled cell by cell, the first included.
        g = self.g
        for text, want in [("A{r}*2+B{r}", lambda r: 20 * r + r % 7), ("ROW(A{r})*2+A{r}", lambda r: 12 * r),
                           ("COLUMN(B{r})+A{r}", lambda r: 2 + 10 * r), ("IF(B{r}>3,A{r},-A{r})",
                                                                         lambda r: 10 * r if r % 7 > 3 else -10 * r)]:
            with self.subTest(text=text):
                rows = "".join('<row r="%d"><c r="A%d"><v>%d</v></c><c r="B%d"><v>%d</v></c><c r="C%d"><f>%s</f></c>'
                               '</row>' % (r, r, 10 * r, r, r % 7, r, text.format(r=r)) for r in range(1, 31))
                self.open(self.make(kit.parts({"Sheet1": rows})))
                self.assertTrue(g["_rc_handed"])
                self.assertEqual([g["_gval"]["Sheet1!C%d" % r] for r in range(1, 31)], [want(r) for r in range(1, 31)])
                if "ROW" not in text and "COLUMN" not in text:
                    # The last member took the family's entry through the
                    # import's hand-over: no compile of its own was kept.
                    self.assertNotIn(("Sheet1", text.format(r=30)), g["_rc_compiled"])
                # An edit, then the same values with every cache emptied.
                self.app.call("write", json.dumps({"cells": {"A1": "5", "B1": "4"}}))
                edited = dict(g["_gval"])
                for c in ("_rc_handed", "_rc_handed_runs", "_rc_handed_lazy", "_rc_handed_blocks", "_rc_compiled",
                          "_rc_depcache", "_rc_shapes"):
                    g[c].clear()
                g["_rc_sig"][0] = None
                g["recalc"]()
                self.assertEqual(edited, g["_gval"])

    def test_opened_families_side_by_side_run_their_own_functions(self):
        # Filled columns read row by row: the evaluation meets one family's
        # members between other families' (of other reference counts) and
        # formulas run with their cell's functions (ROW, COLUMN), and each
        # member must run its own family's function with all its references.
        g = self.g
        cols = {"C": ("A{r}*2", lambda r: 20 * r), "D": ("A{r}+B{r}", lambda r: 10 * r + r % 7),
                "E": ("ROW()+A{r}", lambda r: 11 * r), "F": ("SUM(A{r}:B{r})*3", lambda r: 3 * (10 * r + r % 7)),
                "G": ("COLUMN(B{r})*A{r}", lambda r: 20 * r), "H": ("A{r}-B{r}+A1", lambda r: 10 * r - r % 7 + 10),
                "I": ("IF(A{r}>0,A{r}*3,ROW())", lambda r: 30 * r)}
        for layout in ("CE", "DI", "DIF", "CDEF", "ECD", "CGHE", "FEGD", "CIDH"):
            with self.subTest(layout=layout):
                n = 30
                rows = "".join('<row r="%d"><c r="A%d"><v>%d</v></c><c r="B%d"><v>%d</v></c>%s</row>' % (
                    r, r, 10 * r, r, r % 7, "".join('<c r="%s%d"><f>%s</f></c>' % (c, r, cols[c][0].format(r=r))
                                                    for c in sorted(set(layout)))) for r in range(1, n + 1))
                self.open(self.make(kit.parts({"Sheet1": rows})))
                for c in set(layout):
                    self.assertEqual([g["_gval"]["Sheet1!%s%d" % (c, r)] for r in range(1, n + 1)],
                                     [cols[c][1](r) for r in range(1, n + 1)], c)
                self.assertEqual(self.read("C1:I%d" % n)["values"],
                                 [[cols[c][1](r) if c in layout else "" for c in "CDEFGHI"] for r in range(1, n + 1)])

    def test_opened_family_members_run_again_with_their_own_references(self):
        # A member whose first run fails on an error value (a text in an
        # operator, a lookup's #N/A) runs again with the errors marked, and
        # one reading ROW() runs with its cell's functions: each of those runs,
        # at the open and at an edit's rerun, takes the member's references,
        # not its family's. Every fifth row holds a text where a number is.
        g = self.g

        def num(r):
            return None if r % 5 == 0 else 10 * r

        def plus(a, b):
            return "#VALUE!" if a is None else a + b

        # (text, value of row r, values of C12 and C26 after the edits)
        for text, want, edited_want in [
                ("A{r}*2+B{r}", lambda r: plus(num(r) and 2 * num(r), r % 7), ("#VALUE!", 523)),
                ("A{r}*2+1", lambda r: plus(num(r) and 2 * num(r), 1), ("#VALUE!", 521)),
                ("VLOOKUP(B{r},$E$1:$F$3,2,FALSE)+1", lambda r: 100 * (r % 7) + 1 if 1 <= r % 7 <= 3 else "#N/A",
                 ("#N/A", 301)),
                ("IF(ROW()>3,A{r},-1)+B{r}", lambda r: plus(num(r) if r > 3 else -1, r % 7), ("#VALUE!", 263))]:
            with self.subTest(text=text):
                rows = "".join('<row r="%d">%s<c r="B%d"><v>%d</v></c><c r="C%d"><f>%s</f></c>%s</row>' % (
                    r, '<c r="A%d" t="inlineStr"><is><t>x</t></is></c>' % r if num(r) is None else
                    '<c r="A%d"><v>%d</v></c>' % (r, num(r)), r, r % 7, r, text.format(r=r),
                    '<c r="E%d"><v>%d</v></c><c r="F%d"><v>%d</v></c>' % (r, r, r, 100 * r) if r <= 3 else "")
                    for r in range(1, 31))
                self.open(self.make(kit.parts({"Sheet1": rows})))
                self.assertTrue(g["_rc_handed"])
                self.assertEqual([g["_gval"]["Sheet1!C%d" % r] for r in range(1, 31)], [want(r) for r in range(1, 31)])
                # Edits rerun members with the open's entries: a text into
                # a member's input, then a number back into a text's place.
                for cells, r in (({"A12": "y"}, 12), ({"A20": "7"}, 20), ({"B26": "3"}, 26)):
                    self.app.call("write", json.dumps({"cells": cells}))
                    edited = dict(g["_gval"])
                    for c in ("_rc_handed", "_rc_handed_runs", "_rc_handed_lazy", "_rc_handed_blocks", "_rc_compiled",
                              "_rc_depcache", "_rc_shapes"):
                        g[c].clear()
                    g["_rc_sig"][0] = None
                    g["recalc"]()
                    self.assertEqual(edited, g["_gval"], cells)
                self.assertEqual((edited["Sheet1!C12"], edited["Sheet1!C26"]), edited_want)

    def test_shared_formulas_are_live_per_cell(self):
        rows = ['<row r="%d"><c r="A%d"><v>%d</v></c>%s</row>' % (
            r, r, r, '<c r="B%d"><f t="shared" ref="B2:C5" si="0">A2*2+$A$2+C$1</f><v>9</v></c>' % r if r == 2 else
            '<c r="B%d"><f t="shared" si="0"/><v>9</v></c><c r="C%d"><f t="shared" si="0"/><v>9</v></c>' % (r, r)
            if r > 2 else '<c r="C1"><v>100</v></c>') for r in range(1, 6)]
        p = self.make(kit.parts({"Sheet1": "".join(rows)}))
        self.open(p)
        got = self.read("B2:C5")
        self.assertEqual(got["formulas"]["B3"], "=A3*2+$A$2+C$1")
        self.assertEqual(got["formulas"]["C4"], "=B4*2+$A$2+D$1")
        self.assertEqual([r[0] for r in got["values"]], [106, 108, 110, 112])
        # a new input recomputes the filled-down block
        self.app.call("write", json.dumps({"cells": {"A5": "50"}}))
        self.assertEqual(self.read("B5")["values"], [[202]])

    def test_cell_element_forms(self):
        # Prefixes, quotes, attribute order and spacing of the cell elements
        # any writer may choose: each row gives one cell's raw text.
        cases = [
            ('<x:c r="A1" t="s"><x:v>0</x:v></x:c>', "A1", "hello"),
            ("<c r='A2' t='b'><v>1</v></c>", "A2", "TRUE"),
            ('<c t="str" s="0" r="A3"><v>x</v></c>', "A3", "x"),
            ('<c r = "A4"\n t="n"><v xml:space="preserve">4</v></c>', "A4", "4"),
            ('<c r="A5"><x:f>A4+1</x:f><x:v>5</x:v></c>', "A5", "=A4+1"),
            ('<c r="A6"><f >A4*2</f><v>8</v></c>', "A6", "=A4*2"),
            ('<c r="A07"><v>7</v></c >', "A7", "7"),
            ('<c r="A8" s="0"/><c r="A9"><v/></c><c r="a10"><v>1</v></c>', None, None),
            ('<c r="A11" t="inlineStr"><is><t>in</t></is></c>', "A11", "in"),
        ]
        data = "".join('<row r="%d">%s</row>' % (i + 1, xml) for i, (xml, _k, _v) in enumerate(cases))
        pm = kit.parts({"Sheet1": data})
        pm["xl/sharedStrings.xml"] = '<sst %s><si><t>hello</t></si></sst>' % kit.NS
        self.open(self.make(pm))
        want = {k: v for _x, k, v in cases if k}
        self.assertEqual(self.g["_raw"], want)

    def test_plain_number_cells_read_as_any_other(self):
        # Plain number cells are cut out of the sheet in bulk; a second space
        # in each tag sends the same cells the one-by-one way. Both must give
        # the same texts in the same order among cells of every other kind,
        # on a protected sheet and beside an array formula too.
        rows = ['<c r="A1"><v>1</v></c><c r="B1" t="s"><v>0</v></c><c r="C1" t="n"><v>2.5</v></c>',
                '<c r="A2"><f>A1+1</f></c><c r="AZ2"><v>-3</v></c><c r="BA2"><v>4</v></c><c r="C2"><v>8</v></c>',
                '<c r="A03"><v>5</v></c><c r="B3"><v>1&amp;2</v></c><c r="C3" s="1"><v>6</v></c>',
                '<c r="A4"><v>7</v></c><c r="B4"><v>8</v></c>',
                '<c r="A999999"><v>9</v></c><c r="A1000000"><v>10</v></c>']
        array = '<c r="D1"><f t="array" ref="D1:D2">A1:A2*2</f><v>2</v></c><c r="D2"><v>4</v></c>'
        styles = ('<styleSheet %s><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="10"/></cellXfs>'
                  '</styleSheet>' % kit.NS)
        for tail in ("", '<sheetProtection sheet="1"/>'):
            for extra in ("", array):
                got = []
                for tag in ('<c r=', '<c  r='):
                    data = "".join('<row r="%d">%s</row>' % (i + 1, r) for i, r in enumerate(rows))
                    data = (data + '<row r="1000001">%s</row>' % extra).replace('<c r=', tag)
                    pm = kit.parts({"Sheet1": data})
                    pm["xl/worksheets/sheet1.xml"] = kit.sheet(data, tail=tail)
                    pm["xl/sharedStrings.xml"] = '<sst %s><si><t>hello</t></si></sst>' % kit.NS
                    pm["xl/styles.xml"] = styles
                    self.open(self.make(pm))
                    got.append((list(self.g["_raw"].items()), sorted(self.g["_locks"]),
                                sorted(self.g["_style"]), self.g["statusBar"].text.split(" — ")[-1]))
                self.assertEqual(got[0], got[1], (tail, extra))
                raw = dict(got[0][0])
                self.assertEqual((raw["A1"], raw["B1"], raw["C1"], raw["AZ2"], raw["B3"], raw["A999999"]),
                                 ("1", "hello", "2.5", "-3", "1&2", "9"))
                self.assertEqual(list(raw)[:7], ["A1", "B1", "C1", "A2", "AZ2", "C2", "A3"])

    def test_formula_cells_read_as_any_other(self):
        # A formula cell whose tag holds only its reference takes a short
        # way; a second space in each tag sends the same cells the general
        # way. Both must give the same texts, values, order and counts, for
        # families whose members break the pattern too.
        cells = ['<c r="A1"><v>1</v></c><c r="B1"><f>A1+1</f></c>',
                 '<c r="A2"><v>2</v></c><c r="B2"><f>A2+1</f><v>3</v></c>',
                 '<c r="B3"><f>NOSUCH(A3)+1</f><v>7</v></c><c r="C3"><f>NOSUCH(A3)</f></c>',
                 '<c r="B4"><f>A4&amp;"A4"</f></c><c r="C4"><f>"B4"&amp;B4</f></c>',
                 '<c r="B05"><f>A5+1</f></c><c r="BA5"><f>A5+1</f></c><c r="B6"><f> </f><v>6</v></c>',
                 '<c r="B7"><f>\'Q1 Sales\'!A7+1</f></c><c r="C7"><f>Q1Sales!A7+1</f></c>',
                 '<c r="B8"><f>$A$1:$A$9</f></c><c r="C8"><f>SUM(A1:A8)</f></c><c r="D8"><f>A1:A9*2</f></c>',
                 '<c r="B9"><f>A9+1</f><v>5</v></c><c r="C9"><f>1+</f><v>4</v></c>',
                 # bare cells around plain ones, an empty or escaped value
                 '<c r="A10"><v>3</v></c><c r="B10"><f>NOSUCH(1)</f><v></v></c><c r="C10"><v>4</v></c>'
                 '<c r="D10"><f>A10+1</f><v>x&amp;y</v></c><c r="E10"><f>NOSUCH(2)</f><v>a&amp;b</v></c>'
                 '<c r="F10"><f>NOSUCH(3)</f><v>9</v></c><c r="G10"><v>5</v></c>'
                 '<c r="H10"><f>NOSUCH(4)</f><v>&lt;</v></c><c r="I10"><f>IF(A10&gt;1,"&lt;","")</f></c>']
        for tail in ("", '<sheetProtection sheet="1"/>'):
            got = []
            for tag in ('<c r=', '<c  r='):
                data = "".join('<row r="%d">%s</row>' % (i + 1, r) for i, r in enumerate(cells)).replace('<c r=', tag)
                pm = kit.parts({"Sheet1": data, "Q1 Sales": '<row r="7"><c r="A7"><v>70</v></c></row>'})
                pm["xl/worksheets/sheet1.xml"] = kit.sheet(data, tail=tail)
                self.open(self.make(pm))
                got.append((list(self.g["_raw"].items()), self.read("A1:I10")["values"],
                            self.g["statusBar"].text.split(" — ")[-1]))
            self.assertEqual(got[0], got[1], tail)
            raw = dict(got[0][0])
            self.assertEqual((raw["B1"], raw["B2"], raw["B3"], raw["B4"], raw["C4"], raw["B5"], raw["B7"],
                              raw["B8"], raw["C9"]),
                             ("=A1+1", "=A2+1", "7", '=A4&"A4"', '="B4"&B4', "=A5+1", "=Q1Sales!A7+1",
                              "=A8", "=1+"))
            self.assertNotIn("C3", raw)
            self.assertEqual(list(raw)[:4], ["A1", "B1", "A2", "B2"])
            self.assertEqual([(k, raw[k]) for k in list(raw) if k.endswith("10")],
                             [("A10", "3"), ("C10", "4"), ("D10", "=A10+1"), ("E10", "a&b"), ("F10", "9"),
                              ("G10", "5"), ("H10", "<"), ("I10", '=IF(A10>1,"<","")')])

    def test_cell_kinds(self):
        sst = ('<sst %s><si><t>hello</t></si><si><r><t>rich </t></r><r><t xml:space="preserve">text</t></r></si>'
               '<si><t>a &amp; b &lt;c&gt;</t></si></sst>' % kit.NS)
        data = ('<row r="1"><c s="0" r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
                '<c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>99</v></c></row>'
                '<row r="2"><c r="A2" t="b"><v>1</v></c><c r="B2" t="b"><v>0</v></c>'
                '<c r="C2" t="e"><v>#N/A</v></c><c r="D2" t="inlineStr"><is><t>inline</t></is></c></row>'
                '<row r="3"><c r="A3"><v>1.5</v></c><c r="B3" t="str"><f>NOSUCH(1)</f><v>cached</v></c>'
                '<c r="C3"/><c r="D3"><f>UNKNOWN(2)</f></c></row>'
                '<row r="4"><c r="BA4"><v>1</v></c><c r="A1000001"><v>1</v></c></row>')
        pm = kit.parts({"Sheet1": data})
        pm["xl/sharedStrings.xml"] = sst
        self.open(self.make(pm))
        raw = self.g["_raw"]
        self.assertEqual(raw, {"A1": "hello", "B1": "rich text", "C1": "a & b <c>", "A2": "TRUE", "B2": "FALSE",
                               "C2": "#N/A", "D2": "inline", "A3": "1.5", "B3": "cached"})
        self.assertIn("2 cell(s) beyond column AZ or row 1000000 were left out", self.g["statusBar"].text)

    def test_styles_notes_validations_rules_and_print(self):
        styles = ('<styleSheet %s><numFmts><numFmt numFmtId="164" formatCode="0.0%%"/></numFmts>'
                  '<fonts><font/><font><b/><i/><color rgb="FF112233"/></font></fonts>'
                  '<fills><fill><patternFill patternType="none"/></fill><fill/>'
                  '<fill><patternFill patternType="solid"><fgColor rgb="FFAABBCC"/></patternFill></fill></fills>'
                  '<cellXfs><xf numFmtId="0" fontId="0" fillId="0"/><xf numFmtId="164" fontId="1" fillId="2">'
                  '<protection locked="0"/></xf><xf numFmtId="14" fontId="0" fillId="0"/></cellXfs>'
                  '<dxfs><dxf><fill><patternFill><bgColor rgb="FF00FF00"/></patternFill></fill></dxf></dxfs>'
                  '</styleSheet>' % kit.NS)
        head = '<sheetViews><sheetView><pane xSplit="1" ySplit="2" topLeftCell="B3" state="frozen"/></sheetView></sheetViews>'
        tail = ('<sheetProtection sheet="1"/><mergeCells><mergeCell ref="C1:D3"/></mergeCells>'
                '<conditionalFormatting sqref="A1:A5 C1"><cfRule type="cellIs" dxfId="0" operator="greaterThan">'
                '<formula>10</formula></cfRule><cfRule type="expression"><formula>A1</formula></cfRule>'
                '</conditionalFormatting>'
                '<dataValidations><dataValidation type="list" sqref="E1:E2 F5"><formula1>"x, y,,z"</formula1>'
                '</dataValidation><dataValidation type="list" sqref="G1"><formula1>$A$1:$A$3</formula1>'
                '</dataValidation></dataValidations>'
                '<printOptions gridLines="0" headings="1"/><pageMargins left="0.25" top="0.25"/>'
                '<pageSetup orientation="landscape" paperSize="1" fitToWidth="1" fitToHeight="0"/>'
                '<rowBreaks><brk id="9"/></rowBreaks><colBreaks><brk id="3"/></colBreaks>')
        pm = kit.parts({"S": ""})
        pm["xl/worksheets/sheet1.xml"] = kit.sheet('<row r="1"><c r="A1" s="1"><v>0.25</v></c>'
                                                   '<c r="B1" s="2"><v>45352</v></c><c r="B2"><v>1</v></c></row>',
                                                   head, tail + '<legacyDrawing r:id="x"/>')
        pm["xl/styles.xml"] = styles
        pm["xl/worksheets/_rels/sheet1.xml.rels"] = (
            '<Relationships><Relationship Id="x" Type="%s/vmlDrawing" Target="../drawings/commentsDrawing1.vml"/>'
            '<Relationship Id="y" Type="%s/comments" Target="/xl/comments/comment1.xml"/></Relationships>'
            % (kit.REL, kit.REL))
        pm["xl/comments/comment1.xml"] = ('<comments><commentList><comment ref="B2"><text><r><t>Look </t></r>'
                                          '<r><t>here</t></r></text></comment></commentList></comments>')
        pm["xl/workbook.xml"] = kit.workbook(["S"], '<definedName name="_xlnm.Print_Area" localSheetId="0">'
                                             "S!$A$1:$C$9</definedName>"
                                             '<definedName name="_xlnm.Print_Titles" localSheetId="0">'
                                             "S!$A:$B,S!$1:$1</definedName>"
                                             '<definedName name="Top">S!$B$2</definedName>'
                                             '<definedName name="Bad name">S!$B$2</definedName>')
        self.open(self.make(pm))
        g = self.g
        self.assertEqual(g["_style"], {"A1": {"bold": True, "italic": True, "fg": "#112233", "bg": "#aabbcc",
                                              "fmt": "pct:1"}, "B1": {"fmt": "date"}})
        self.assertEqual(g["_locks"], {"B1": True, "B2": True})
        self.assertIs(g["_protect"], True)
        self.assertEqual((g["_freeze_r"], g["_freeze_c"]), (2, 1))
        self.assertEqual(g["_merges"], {"C1": [3, 2]})
        self.assertEqual(g["_cfrules"], [{"op": ">", "val": 10, "bg": "#00ff00", "range": [0, 0, 4, 0]}])
        self.assertEqual(g["_validations"], {"E1": ["x", "y", "z"], "E2": ["x", "y", "z"], "F5": ["x", "y", "z"],
                                             "G1": {"src": "A1:A3"}})
        self.assertEqual(g["_notes"], {"B2": "Look here"})
        self.assertEqual((g["_rowbreaks"], g["_colbreaks"], g["_print_area"]), ([10], [3], [0, 0, 8, 2]))
        ps = g["_pagesetup"]
        self.assertEqual((ps["orientation"], ps["paper"], ps["fit"], ps["margins"], ps["gridlines"], ps["headings"]),
                         ("landscape", "Letter", "width", "narrow", False, True))
        self.assertEqual((ps["titles_rows"], ps["titles_cols"]), ("1:1", "A:B"))
        self.assertEqual(g["_names"], {"Top": "S!B2"})

    def test_replaces_the_book_and_marks_it_clean(self):
        g = self.g
        self.app.call("write", json.dumps({"cells": {"A1": "old"}}))
        g["_names"]["Old"] = "A1"
        g["_bookpath"] = "/somewhere/own.sarnet"
        self.open(self.make(kit.parts({"New": '<row r="1"><c r="A1"><v>7</v></c></row>'})))
        self.assertEqual((g["_sheetnames"], g["_names"], g["_bookpath"], g["_dirty"]), (["New"], {}, "", False))


class ViewAfterOpenTest(XlsxCase):
    def test_the_first_page_equals_every_cell_drawn_one_by_one(self):
        # The view an open draws takes whole columns at once when each is
        # filled from row 1 down and falls back otherwise: either way every
        # row, and the rows shown, must be what drawing each cell gives.
        def col(letters, rows, value=lambda r: "<v>%d</v>" % r):
            return [(r, '<c r="%s%d">%s</c>' % (letters, r, value(r))) for r in rows]
        def other(r):
            return "<v>%d</v>" % -r
        kinds = ["<v>7</v>", "<v>2.5</v>", "<v>-0</v>", "<v>1E+20</v>", "<v>0.1</v>", "<f>0.1+0.2</f>",
                 "<f>1/0</f>", '<f>""</f>', "<f>A1&gt;0</f>", "<f>A1=1</f>", "<f>1E+15</f>", "<f>-0.5*0</f>"]
        cases = {
            "kinds": col("A", range(1, 13), lambda r: kinds[r - 1])
                     + [(r, '<c r="B%d" t="b"><v>%d</v></c>' % (r, r % 2)) for r in range(1, 5)]
                     + [(r, '<c r="C%d" t="inlineStr"><is><t>%s</t></is></c>' % (r, t))
                        for r, t in ((1, "x"), (2, "12"), (3, "TRUE"))],
            "uneven heights": col("A", range(1, 8)) + col("B", range(1, 4)) + col("AA", range(1, 5))
                              + col("AZ", range(1, 3)),
            "a column from row 2": col("A", range(1, 5)) + col("B", range(2, 5)),
            "a gap": col("A", [1, 2, 3, 5]),
            "cells past a gap": col("A", [1, 2, 3, 4, 9]) + col("B", range(1, 10)),
            "a hole and as many cells past it": col("A", [1, 2, 4, 5, 9]),
            "taller than a page": col("A", range(1, 2101)) + col("B", range(1, 11)),
            "one column": col("A", range(1, 8)),
            "one column taller than a page": col("A", range(1, 2101)),
            "a table": col("A", range(1, 13), lambda r: kinds[r - 1]) + col("B", range(1, 13))
                       + col("C", range(1, 13), lambda r: '<f>B%d*2</f>' % r),
            "a table with an empty column": col("A", range(1, 5)) + col("C", range(1, 5)),
            "a table taller than a page": col("A", range(1, 2101)) + col("B", range(1, 2101)),
            "a table with a row stored out of order":
                [c for r in range(1, 5) for c in (col("B", [r], other) + col("A", [r]) if r == 2 else
                                                  col("A", [r]) + col("B", [r], other))],
            "a table stored column by column": col("B", range(1, 4), other) + col("A", range(1, 4)),
            # Taller than a page, with a cell past the page missing (which
            # the search for the height does not see) and as many cells
            # more elsewhere in the page: beside the column, and below the
            # end of a shorter one.
            "a cell missing past the page and one beside the column":
                col("A", [r for r in range(1, 2101) if r != 2099]) + col("B", [5]),
            "a cell missing past the page and one in the page below a column's end":
                col("A", [r for r in range(1, 2101) if r != 2099]) + col("B", [1, 2, 3, 10]),
            "a table taller than a page with a cell beside it":
                col("A", [r for r in range(1, 2101) if r != 2099]) + col("B", range(1, 2101)) + col("D", [7]),
            "no cells": [],
            "one cell": col("C", [1]),
        }
        g = self.g
        for name, cells in cases.items():
            with self.subTest(name):
                rows = {}
                for r, c in sorted(cells, key=lambda rc: rc[0]):
                    rows.setdefault(r, []).append(c)
                data = "".join('<row r="%d">%s</row>' % (r, "".join(cs)) for r, cs in sorted(rows.items()))
                self.open(self.make(kit.parts({"Sheet1": data})))
                got = [list(row) for row in g["_vw_rows"]]
                used = g["_used_row"](2000)
                self.assertEqual(got, [g["_build_row"](r) for r in range(len(got))])
                self.assertEqual(len(got), min(max(used, 100), 2000))
                self.assertEqual(g["_vw_n"], 1000000 if used > 2000 else max(used, 100))
        # The last case drew its cell (the view is not empty everywhere).
        self.assertEqual(got[0][2], "1")

    def test_values_past_the_page_without_texts_do_not_page_the_view(self):
        # The rows shown follow the texts: a column of values taller than the
        # page whose texts end within it is one page, not paged.
        g = self.g
        data = "".join('<row r="%d"><c r="A%d"><v>%d</v></c></row>' % (r, r, r) for r in range(1, 2101))
        self.open(self.make(kit.parts({"Sheet1": data})))
        self.assertEqual(g["_vw_n"], 1000000)
        for r in range(1991, 2101):
            del g["_raw"]["A%d" % r]
        g["_view"]()
        got = [list(row) for row in g["_vw_rows"]]
        self.assertEqual(g["_vw_n"], 1990)
        self.assertEqual(got, [g["_build_row"](r) for r in range(1990)])


class HostileImportTest(XlsxCase):
    def refused(self, path, text):
        before = self.app.call("sheets", "{}")
        ans = self.open(path)
        self.assertEqual(ans, {"ok": False, "error": "Could not open " + path + " (a .sarnet or .xlsx file)"})
        self.assertEqual(self.app.call("sheets", "{}"), before)
        shown = []
        self.g["msgbox"] = shown.append
        self.assertIs(self.app.fire("_import_xlsx", path), False)
        self.assertEqual(len(shown), 1)
        self.assertRegex(shown[0], text)

    def test_refusals(self):
        ok = kit.parts({"Sheet1": '<row r="1"><c r="A1"><v>1</v></c></row>'})
        not_zip = self.path("plain.xlsx")
        with open(not_zip, "w") as f:
            f.write("name,value\n")
        cases = [
            ("not a zip", not_zip, r"^Could not read .*plain\.xlsx:\n"),
            ("no workbook", self.make({k: v for k, v in ok.items() if k != "xl/workbook.xml"}, "nowb.xlsx"),
             r"xl/workbook\.xml"),
            ("a document, not a workbook",
             self.make(dict(ok, **{"[Content_Types].xml": kit.content_types(
                 "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml")}), "doc.xlsx"),
             r"not a spreadsheet workbook"),
            ("no content types", self.make({k: v for k, v in ok.items() if k != "[Content_Types].xml"}, "noct.xlsx"),
             r"Content_Types"),
            ("malformed workbook xml", self.make(dict(ok, **{"xl/workbook.xml": "<workbook><sheets><sheet na"}),
                                                 "bad.xlsx"),
             r"^No sheets found in "),
        ]
        for what, path, text in cases:
            with self.subTest(what):
                self.refused(path, text)

    def test_declared_sizes_bound_what_is_inflated(self):
        ok = kit.parts({"Sheet1": '<row r="1"><c r="A1"><v>1</v></c></row>'})
        bomb = self.make(ok, "bomb.xlsx")
        kit.patch_declared_size(bomb, "xl/worksheets/sheet1.xml", 0xFFFFFF00)
        self.refused(bomb, r"sheet1\.xml is too large")
        liar = self.make(dict(ok, **{"xl/worksheets/sheet1.xml": kit.sheet("<row>" + " " * 100000 + "</row>")}),
                         "liar.xlsx")
        kit.patch_declared_size(liar, "xl/worksheets/sheet1.xml", 100)
        self.refused(liar, r"(?i)crc|size|compressed")
        huge = self.make(dict(ok, **{"xl/worksheets/sheet1.xml": kit.sheet(" " * (140 << 20))}), "huge.xlsx")
        self.refused(huge, r"sheet1\.xml is too large")

    def test_thousands_of_sheets_take_the_first_32(self):
        names = ["S%d" % i for i in range(3000)]
        pm = kit.parts({"S0": '<row r="1"><c r="A1"><v>1</v></c></row>'})
        pm["xl/workbook.xml"] = kit.workbook(names)
        pm["xl/_rels/workbook.xml.rels"] = kit.workbook_rels(3000, "worksheets/sheet1.xml")
        ans = self.open(self.make(pm))
        self.assertEqual(ans["sheets"], names[:32])

    def test_targets_never_leave_the_archive(self):
        secret = self.path("secret.xml")
        with open(secret, "w") as f:
            f.write(kit.sheet('<row r="1"><c r="A1" t="inlineStr"><is><t>leaked</t></is></c></row>'))
        pm = kit.parts({"Sheet1": ""})
        pm["xl/_rels/workbook.xml.rels"] = kit.workbook_rels(1, "../../../../../../.." + secret)
        pm["xl/worksheets/sheet1.xml"] = kit.sheet("", "", '<legacyDrawing r:id="c"/>')
        pm["xl/worksheets/_rels/sheet1.xml.rels"] = (
            '<Relationships><Relationship Id="c" Type="%s/comments" Target="%s" TargetMode="External"/>'
            "</Relationships>" % (kit.REL, "file://" + secret))
        ans = self.open(self.make(pm))
        self.assertEqual(ans["ok"], False)
        self.assertEqual(self.g["_zp"]("../../../../etc/passwd", "xl/worksheets"), "etc/passwd")
        self.assertEqual(self.g["_zp"]("/xl/comments/c1.xml", "xl/worksheets"), "xl/comments/c1.xml")
        self.assertEqual(self.g["_zp"]("..\\comments1.xml", "xl/worksheets"), "xl/comments1.xml")


class ExportTest(XlsxCase):
    def cells_of(self, path, n=1):
        xml = self.part(path, "xl/worksheets/sheet%d.xml" % n)
        return dict(re.findall(r'<c r="([A-Z]+\d+)"([^>]*?/>|.*?</c>)', xml))

    def test_formula_bridge_table(self):
        fx = self.g["_xl_formula"]
        self.g["_names"].update({"Top": "$A$1:$B$2", "Fn": "=LAMBDA(x, x+1)"})
        cases = [
            ("SUM(A1:A3)", "SUM(A1:A3)"),
            ("A1**2", "A1^2"),
            ("A1!=B1", "A1<>B1"),
            ("A1==B1", "A1=B1"),
            ("AVG(A1:A3)", "AVERAGE(A1:A3)"),
            ("TDISTL(1,5,TRUE)", "_xlfn.T.DIST(1,5,TRUE)"),
            ('IFS(A1>1,"a",TRUE,"b")&TEXTJOIN(",",TRUE,A1:A2)', '_xlfn.IFS(A1>1,"a",TRUE,"b")&_xlfn.TEXTJOIN(",",TRUE,A1:A2)'),
            ("SUM(FILTER(A1:A3,A1:A3>1))+STDEV.S(A1:A3)", "SUM(_xlfn._xlws.FILTER(A1:A3,A1:A3>1))+_xlfn.STDEV.S(A1:A3)"),
            ("SUM($A:$A)*10%+SUM({1,2;3,4})", "SUM($A:$A)*10%+SUM({1,2;3,4})"),
            ("TDIST(1,5,1)+TINV(0.1,3)+STDEV(A1:A2)", "TDIST(1,5,1)+TINV(0.1,3)+STDEV(A1:A2)"),
            ("sum(Top)+Sheet2!$B$1", "SUM(Top)+Sheet2!$B$1"),
            ('IF(A1>0,"a==b","")', 'IF(A1>0,"a==b","")'),
            ("SPARKLINE(A1:A3)", None),
            ("DBSUM(\"s\",\"x\")", None),
            ("MYFUNC(1)", None),
            ("Fn(1)", None),
            ("A1 if B1 else 2", None),
            ("A1//2", None),
            ("A1%2", None),
            ("Nope+1", None),
        ]
        for f, want in cases:
            with self.subTest(f):
                self.assertEqual(fx(f), want)

    def test_filled_columns_export_each_formula(self):
        # Formulas differing only in their references share one translation
        # on export too; each keeps its own references and literals.
        want = {"B1": "A1*2", "B2": "A2*2", "B3": "A3^2", "B4": "A2^2", "B5": "A1=A2", "B6": "A2=A3",
                "B7": 'A1&amp;&quot;A1&quot;', "B8": 'A2&amp;&quot;A2&quot;', "B9": "AVERAGE(A1:A3)",
                "B10": "AVERAGE(A1:A2)", "B11": None, "B12": None}
        self.app.call("write", json.dumps({"cells": {
            "A1": "1", "A2": "2", "A3": "3", "B1": "=A1*2", "B2": "=A2*2", "B3": "=A3**2", "B4": "=A2**2",
            "B5": "=A1==A2", "B6": "=A2==A3", "B7": '=A1&"A1"', "B8": '=A2&"A2"', "B9": "=AVG(A1:A3)",
            "B10": "=AVG(A1:A2)", "B11": "=SPARKLINE(A1:A2)", "B12": "=SPARKLINE(A2:A3)"}}))
        p = self.path("out.xlsx")
        self.assertTrue(self.save(p)["ok"])
        cells = self.cells_of(p)
        got = {k: (re.search(r"<f>(.*?)</f>", cells[k]) or [None, None])[1] for k in want}
        self.assertEqual(got, want)

    def test_cells_carry_their_current_values(self):
        self.app.call("write", json.dumps({"cells": {
            "A1": "4", "A2": "=A1*2", "A3": "=1/0", "A4": "=A1>0", "A5": '="x"&A1', "A6": '=""',
            "A7": "TRUE", "A8": "#N/A", "A9": "=SPARKLINE(A1:A2)", "A10": "hello <&>",
            "B1": "=A1**0.5", "B2": "=1e308*10"}}))
        self.g["_style"]["C3"] = {"bg": "#ff0000"}
        p = self.path("out.xlsx")
        self.assertEqual(self.save(p), {"ok": True, "saved": p})
        c = self.cells_of(p)
        self.assertEqual(c["A1"], "><v>4</v></c>")
        self.assertEqual(c["A2"], "><f>A1*2</f><v>8</v></c>")
        self.assertEqual(c["A3"], ' t="e"><f>1/0</f><v>#DIV/0!</v></c>')
        self.assertEqual(c["A4"], ' t="b"><f>A1&gt;0</f><v>1</v></c>')
        self.assertEqual(c["A5"], ' t="str"><f>&quot;x&quot;&amp;A1</f><v>x4</v></c>')
        self.assertEqual(c["A6"], ' t="str"><f>&quot;&quot;</f><v></v></c>')
        self.assertEqual(c["A7"], ' t="b"><v>1</v></c>')
        self.assertEqual(c["A8"], ' t="inlineStr"><is><t xml:space="preserve">#N/A</t></is></c>')
        self.assertNotIn("<f>", c["A9"])
        self.assertIn("hello &lt;&amp;&gt;", c["A10"])
        self.assertEqual(c["B1"], "><f>A1^0.5</f><v>2</v></c>")
        self.assertEqual(c["B2"], ' t="e"><f>1e308*10</f><v>#NUM!</v></c>')
        self.assertEqual(c["C3"], ' s="1"/>')

    def test_styles_share_formats(self):
        st = self.g["_style"]
        st.update({"A1": {"bold": True, "fg": "#112233", "fmt": "pct"}, "A2": {"bold": True, "fg": "#112233", "fmt": "pct"},
                   "A3": {"fmt": "cur:0"}})
        p = self.path("s.xlsx")
        self.save(p)
        c = self.cells_of(p)
        self.assertEqual((c["A1"], c["A2"], c["A3"]), (' s="1"/>', ' s="1"/>', ' s="2"/>'))
        styles = self.part(p, "xl/styles.xml")
        self.assertIn('<numFmt numFmtId="164" formatCode="0.0%"/>', styles)
        self.assertIn('<numFmt numFmtId="165" formatCode="$#,##0"/>', styles)

    def test_locks_and_notes_on_the_third_sheet(self):
        g = self.g
        self.app.call("write", json.dumps({"cells": {"A1": "1", "A2": "2"}, "sheet": "Sheet3"}))
        g["_protect"] = True
        g["_locks"]["A1"] = True
        g["_notes"].update({"A10": "ten", "A2": "two"})
        p = self.path("n.xlsx")
        self.save(p)
        with zipfile.ZipFile(p) as z:
            names = z.namelist()
        self.assertIn("xl/comments3.xml", names)
        self.assertNotIn("xl/comments1.xml", names)
        com = self.part(p, "xl/comments3.xml")
        self.assertLess(com.index('ref="A10"'), com.index('ref="A2"'))
        c = self.cells_of(p, 3)
        self.assertEqual((c["A1"], c["A2"]), ("><v>1</v></c>", ' s="1"><v>2</v></c>'))
        self.assertIn('<protection locked="0"/>', self.part(p, "xl/styles.xml"))

    def test_save_failures_keep_the_old_file(self):
        p = self.path("keep.xlsx")
        with open(p, "wb") as f:
            f.write(b"old contents")
        shown = []
        self.g["msgbox"] = shown.append
        # a folder in the way of the temporary file makes the write fail
        os.mkdir(p + ".tmp")
        os.mkdir(os.path.join(p + ".tmp", "x"))
        ans = self.save(p)
        self.assertEqual(ans, {"ok": False, "error": "Could not write " + p})
        self.assertTrue(shown[0].startswith("Could not write " + p + ":\n"))
        with open(p, "rb") as f:
            self.assertEqual(f.read(), b"old contents")
        missing = self.path("no/such/folder/x.xlsx")
        self.assertEqual(self.save(missing), {"ok": False, "error": "Could not write " + missing})


class RoundTripTest(XlsxCase):
    def test_values_formulas_styles_and_names_survive(self):
        g = self.g
        self.app.call("write", json.dumps({"cells": {
            "A1": "10", "A2": "=A1*3", "A3": "text", "A4": "=SUM(A1:A2)", "B1": "=Top*2", "B2": "=A1>5",
            "B3": "=STDEV(A1:A2)"}}))
        self.app.call("write", json.dumps({"cells": {"C1": "=Sheet1!A1+1"}, "sheet": "Sheet2"}))
        self.app.call("write", json.dumps({"cells": {}, "sheet": "Sheet1"}))
        g["_names"]["Top"] = "A1"
        g["_style"]["A1"] = {"bold": True, "italic": True, "fg": "#123456", "bg": "#abcdef", "fmt": "num:2"}
        g["_merges"]["D1"] = [2, 3]
        g["_validations"]["E1"] = ["a", "b"]
        g["_validations"]["E2"] = {"src": "A1:A3"}
        g["_cfrules"].append({"op": ">=", "val": 5, "bg": "#00ff00", "range": [0, 0, 3, 0]})
        g["_notes"]["A3"] = "a note"
        g["_freeze_r"], g["_freeze_c"] = 1, 2
        g["_print_area"] = [0, 0, 9, 3]
        g["_rowbreaks"].append(5)
        self.app.fire("recalc")
        before = [self.read("A1:E4", s) for s in ("Sheet1", "Sheet2")]
        p = self.path("rt.xlsx")
        self.save(p)
        self.open(p)
        after = [self.read("A1:E4", s) for s in ("Sheet1", "Sheet2")]
        self.assertEqual(after, before)
        self.app.call("read", json.dumps({"range": "A1", "sheet": "Sheet1"}))
        # The file pins the name to the first sheet; it comes back so.
        self.assertEqual(g["_names"], {"Top": "Sheet1!A1"})
        self.assertEqual(g["_style"]["A1"], {"bold": True, "italic": True, "fg": "#123456", "bg": "#abcdef",
                                              "fmt": "num:2"})
        self.assertEqual((g["_merges"], g["_notes"]), ({"D1": [2, 3]}, {"A3": "a note"}))
        self.assertEqual(g["_validations"], {"E1": ["a", "b"], "E2": {"src": "A1:A3"}})
        self.assertEqual(g["_cfrules"], [{"op": ">=", "val": 5, "bg": "#00ff00", "range": [0, 0, 3, 0]}])
        self.assertEqual((g["_freeze_r"], g["_freeze_c"], g["_print_area"], g["_rowbreaks"]),
                         (1, 2, [0, 0, 9, 3], [5]))


if __name__ == "__main__":
    import unittest
    unittest.main()
