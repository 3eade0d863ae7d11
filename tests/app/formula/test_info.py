"""Logical and information functions, the rewrite of the functions that look
at references, the database functions and QUERY."""
import os
import unittest

from fbase import FormulaCase
from test_lookup import SpillCase

INFO_CELLS = {"A1": "TRUE", "A3": "x", "A4": "#N/A", "B2": "5", "C1": '=""', "D1": "word",
              "E1": "=1/0", "F1": "'quoted"}


class Logical(FormulaCase):
    def test_logical(self):
        self.check_table([
            ("=AND(A1:A3)", True), ("=AND(B1,Q1:Q3)", "#VALUE!"), ("=OR(A1,A4)", "#N/A"),
            ("=OR(A3:A4)", "#N/A"), ("=AND(1,0)", False), ('=AND("true",1)', True), ("=OR(0,0)", False),
            ("=AND(Q1:Q3)", "#VALUE!"), ("=XOR(TRUE,TRUE,TRUE)", True), ("=XOR(TRUE,TRUE)", False),
            ('=XOR("a","",0)', True), ("=NOT(0)", True), ("=NOT(B2)", False),
            ('=IF(1,"a")', "a"), ('=IF(0,"a")', False), ("=IF(1,,2)", 0),
            ("=IFS(FALSE,1,TRUE,2)", 2), ("=IFS(FALSE,1)", "#N/A"), ('=IFERROR(1/0,"e")', "e"),
            ('=IFERROR(E1,"e")', "e"), ('=IFNA(NA(),"n")', "n"), ('=IFNA(1/0,"n")', "#DIV/0!"),
            ('=IFNA(B2,"n")', 5),
            ('=SWITCH(2,1,"a",2,"b")', "b"), ('=SWITCH(3,1,"a","d")', "d"), ('=SWITCH(3,1,"a")', "#N/A"),
        ], INFO_CELLS)

    def test_eager_forms(self):
        # the catalogue entries used where no translation runs
        g = self.g["_BUILTINS"]
        self.assertEqual(g["IF"](False, 1), "")
        self.assertEqual(g["IFERROR"]("#DIV/0!", 0), 0)
        self.assertEqual(g["CHOOSE"](2, "a", "b"), "b")
        self.assertEqual(g["SWITCH"](2, 1, "a", 2, "b"), "b")
        self.assertEqual(g["AND"](True, [[True, self.g["_BLANK"]]]), True)


class Information(FormulaCase):
    def test_type_tests(self):
        self.check_table([
            ("=ISNUMBER(B2)", True), ("=ISNUMBER(A1)", False), ("=ISNUMBER(B1)", False),
            ('=ISTEXT("#N/A")', False), ("=ISTEXT(D1)", True), ("=ISNONTEXT(B1)", True),
            ("=ISNONTEXT(D1)", False), ("=ISNONTEXT(E1)", True), ("=ISLOGICAL(A1)", True),
            ("=ISERR(NA())", False), ("=ISERR(1/0)", True), ("=ISERROR(E1)", True), ("=ISNA(A4)", True),
            ("=ISNA(E1)", False), ("=ISEVEN(-3.5)", False), ("=ISODD(-3.5)", True), ("=ISEVEN(2.9)", True),
            ('=ISEVEN("x")', "#VALUE!"), ("=N(A1)", 1), ("=N(D1)", 0), ("=N(B2)", 5), ("=N(A4:A4)", 0),
            ("=NA()", "#N/A"),
            ("=TYPE(B1)", 1), ("=TYPE(A1:A2)", 64), ("=TYPE(D1)", 2), ("=TYPE(A1)", 4), ("=TYPE(1/0)", 16),
            ("=TYPE(A4)", 16), ("=ERROR.TYPE(1/0)", 2), ("=ERROR.TYPE(5)", "#N/A"), ("=ERROR.TYPE(NA())", 7),
            ("=ERROR.TYPE(A4)", 7)
        ], INFO_CELLS)

    def test_reference_looking_functions(self):
        self.check_table([
            ("=SUM(ROW(B5:B7))", 18), ("=INDEX(ROW(B5:B7),3)", 7), ("=COLUMN(D10)", 4),
            ("=ISREF(A1)", True), ('=ISREF("A1")', False), ("=ISBLANK(C1)", False), ("=ISBLANK(Q9)", True),
            ('=ISBLANK("")', True), ("=ISFORMULA(C1)", True), ("=ISFORMULA(B2)", False),
            ("=FORMULATEXT(C1)", '=""'), ("=FORMULATEXT(B2)", "#N/A"), ("=FORMULATEXT(Sheet2!A1)", "=1+1"),
            ("=SHEET()", 1), ('=SHEET("sheet2")', 2), ('=SHEET("nope")', "#N/A"), ("=SHEET(Sheet3!A1)", 3),
            ("=SHEETS()", 3), ("=SHEETS(A1:B2)", 1),
            ('=CELL("address",B3)', "$B$3"), ('=CELL("col",D1)', 4), ('=CELL("row")', 1),
            ('=CELL("contents",B2)', 5), ('=CELL("type",B1)', "b"), ('=CELL("type",D1)', "l"),
            ('=CELL("type",B2)', "v"), ('=CELL("filename",A1)', "[Book1]Sheet1"),
            ('=CELL("filename",Sheet2!A1)', "[Book1]Sheet2"), ('=CELL("prefix",D1)', "'"),
            ('=CELL("prefix",B2)', ""), ('=CELL("width",A1)', 10), ('=CELL("format",A1)', "G"),
            ('=CELL("bogus",A1)', "#VALUE!"), ('=CELL("contents",Sheet2!A1)', 2),
            ('=INFO("numfile")', 3), ('=INFO("osversion")', "macOS"), ('=INFO("origin")', "$A:$A$1"),
            ('=INFO("RECALC")', "Automatic"), ('=INFO("system")', "mac"), ('=INFO("release")', "1.0"),
            ('=INFO("bad")', "#VALUE!"),
        ], INFO_CELLS, {"Sheet2": {"A1": "=1+1"}})
        home = os.path.expanduser("~")
        self.assertEqual(self.calc('=INFO("directory")'), home.rstrip("/") + "/")

    def test_rewrite_skips_quotes_and_is_idempotent(self):
        rw = self.g["_gap_rewrite"]
        for text, want in [
            ("ROW(B5)+LEN(\"ROW(A1)\")", "5+LEN(\"ROW(A1)\")"),
            ("ROW('My Sheet'!B5)", "5"),
            ("ROW('O''Brien'!C7:C8)", "[[7],[8]]"),
            ("FORMULATEXT('O''Brien'!A1)", '_FORMULATEXT("O\'Brien","A1")'),
            ("ISBLANK('x ROW(y'!A1)", '_ISBLANKREF("x ROW(y","A1")'),
            ("CELL(\"row\",'a ROW(b'!C3)", '_CELL("row","a ROW(b","C3")'),
            ("SHEET()+SHEETS()", '_SHEETIDX("Data")+3'),
            ("isblank(a1)&cell(\"col\")", '_ISBLANKREF("Data","A1")&_CELL("col","Data","A1")'),
            ("ISREF(\"A1\")", "False"), ("ROW(1+1)", "ROW(1+1)"),
        ]:
            with self.subTest(text=text):
                got = rw(text, "Data")
                self.assertEqual(got, want)
                self.assertEqual(rw(got, "Data"), got)


class Catalogue(FormulaCase):
    def test_no_function_of_these_families_is_missing(self):
        g = self.g
        linked = {"DBLOOKUP", "DBSUM", "DBAVG", "DBCOUNT", "DBMIN", "DBMAX", "DBROWS"}
        names = [n for cat, ns in g["_FN_FAMILIES"]
                 if cat in ("Lookup & Reference", "Engineering", "Logical", "Information", "Database")
                 for n in ns.split() if n not in linked]
        names += ["_FORMULATEXT", "_ISFORMULA", "_SHEETIDX", "_CELL"]
        self.assertIn("XLOOKUP", names)
        for n in names:
            with self.subTest(name=n):
                self.assertIn(n, g["_FN_IMPL"])

    def test_every_function_of_these_families_has_a_help_row(self):
        g = self.g
        for cat, ns in g["_FN_FAMILIES"]:
            if cat not in ("Lookup & Reference", "Engineering", "Logical", "Information", "Database"):
                continue
            for n in ns.split():
                with self.subTest(name=n):
                    got_cat, syntax, desc = g["_fn_doc"](n)
                    self.assertEqual(got_cat, cat)
                    self.assertTrue(syntax.startswith(n + "(") and syntax.endswith(")") and desc.endswith("."))

    def test_help_rows_drive_the_argument_hints(self):
        g = self.g
        for name, hint in [("VLOOKUP", "3 required, 1 optional"), ("XLOOKUP", "3 required, 3 optional"),
                           ("SORTBY", "2+ arguments (add more as needed)"), ("NA", "No arguments"),
                           ("DSUM", "3 arguments required")]:
            with self.subTest(name=name):
                self.assertEqual(g["_fn_arg_hint"](g["_fn_doc"](name)[1]), hint)


DB = {"A1": "Name", "B1": "Region", "C1": "Sales",
      "A2": "Ann", "B2": "East", "C2": "10", "A3": "Bob", "B3": "West", "C3": "20",
      "A4": "Cy", "B4": "East", "C4": "30", "A5": "Di", "B5": "West", "C5": "x",
      "E1": "Region", "E2": "East", "G1": "Region", "G2": "West", "H1": "Sales", "H2": ">25",
      "I1": "Region", "I2": "East", "I3": "West", "J1": "Region", "K1": "Sales", "J2": "West", "K2": ">15",
      "L1": "Zone", "L2": "x", "M1": "Zone", "N1": "Region", "N2": "North"}


class Database(FormulaCase):
    def test_database_functions(self):
        self.check_table([
            ('=DSUM(A1:C5,"Sales",E1:E2)', 40), ("=DSUM(A1:C5,3,E1:E2)", 40), ('=DAVERAGE(A1:C5,"Sales",E1:E2)', 20.0),
            ('=DCOUNT(A1:C5,"Sales",E1:E2)', 2), ('=DCOUNTA(A1:C5,"Sales",G1:G2)', 2),
            ('=DCOUNT(A1:C5,"Sales",G1:G2)', 1), ('=DMAX(A1:C5,"Sales",E1:E2)', 30),
            ('=DMIN(A1:C5,"Sales",E1:E2)', 10), ('=DPRODUCT(A1:C5,"Sales",E1:E2)', 300),
            ('=DPRODUCT(A1:C5,"Sales",N1:N2)', 1), ('=DMAX(A1:C5,"Sales",N1:N2)', 0),
            ('=DAVERAGE(A1:C5,"Sales",N1:N2)', "#DIV/0!"),
            ('=DGET(A1:C5,"Name",H1:H2)', "Cy"), ('=DGET(A1:C5,"Name",E1:E2)', "#NUM!"),
            ('=DGET(A1:C5,"Name",N1:N2)', "#VALUE!"), ('=DSTDEV(A1:C5,"Sales",E1:E2)', 14.142135623730951),
            ('=DSTDEVP(A1:C5,"Sales",E1:E2)', 10.0), ('=DVAR(A1:C5,"Sales",E1:E2)', 200.0),
            ('=DVARP(A1:C5,"Sales",E1:E2)', 100.0), ('=DVAR(A1:C5,"Sales",H1:H2)', "#DIV/0!"),
            ('=DSUM(A1:C5,"Sales",E1)', 60), ('=DSUM(A1:C5,"Sales",I1:I3)', 60),
            ('=DSUM(A1:C5,"Sales",J1:K2)', 20), ('=DSUM(A1:C5,"Sales",L1:L2)', 0),
            ('=DSUM(A1:C5,"Sales",M1:M2)', 60), ('=DSUM(A1:C5,"Nope",E1:E2)', "#VALUE!"),
            ('=DSUM(A1:C5,"sales",E1:E2)', "#VALUE!"), ('=DSUM(A1:C1,"Sales",E1:E2)', "#VALUE!"),
            ('=DSUM(A1:C5,TRUE,E1:E2)', "#VALUE!"), ('=DCOUNTA(A1:C5,9,E1:E2)', 0),
        ], DB)


    def test_tables_computed_in_the_same_recalculation(self):
        # The spilled column is blank in the first pass and filled in the
        # next; matches kept from the first pass must not survive it.
        self.put({"A1": "Name", "B1": "V", "A2": "a", "A3": "b", "A4": "a", "B2": "=SEQUENCE(3,1,0)",
                  "E1": "V", "E2": ">=0", "G1": "Name", "G2": "a",
                  "D1": '=DSUM(A1:B4,"V",E1:E2)', "D2": '=DCOUNT(A1:B4,"V",E1:E2)',
                  "D3": '=DSUM(A1:B4,"V",G1:G2)', "D4": '=DSUM(A1:B4,2,G1:G2)'})
        self.assertEqual([self.val("D%d" % r) for r in range(1, 5)], [3, 3, 2, 2])
        g = self.g
        g["_raw"]["A3"] = "a"
        if g["_recalc_cell"]("A3") is None:
            g["recalc"]()
        self.assertEqual([self.val("D%d" % r) for r in range(1, 5)], [3, 3, 3, 3])
        g["_raw"]["E2"] = ">0"
        if g["_recalc_cell"]("E2") is None:
            g["recalc"]()
        self.assertEqual([self.val("D%d" % r) for r in range(1, 5)], [3, 2, 3, 3])


Q = {"A1": "Name", "B1": "Qty", "C1": "Region",
     "A2": "ann", "B2": "5", "C2": "East", "A3": "bob", "B3": "3", "C3": "West",
     "A4": "ann", "B4": "2", "C4": "West", "A5": "cy", "B5": "9", "C5": "East",
     "A6": "bob", "B6": "4", "C6": "East"}


class Query(SpillCase):
    def test_queries(self):
        self.check_grids([
            ('=QUERY(A1:C6,"select Name, sum(Qty) group by Name order by sum(Qty) desc limit 2")',
             [["Name", "sum(Qty)"], ["cy", 9], ["ann", 7]]),
            ('=QUERY(A1:C6,"select A, sum(B) group by A")', [["Name", "sum(B)"], ["ann", 7], ["bob", 7], ["cy", 9]]),
            ('=QUERY(A1:C6,"select Name where Qty > 3")', [["Name"], ["ann"], ["cy"], ["bob"]]),
            ('=QUERY(A1:C6,"select Name where Region = \'east\' and Qty >= 5")', [["Name"], ["ann"], ["cy"]]),
            ('=QUERY(A1:C6,"select Name where Region = \'West\' or Qty > 8")', [["Name"], ["bob"], ["ann"], ["cy"]]),
            ('=QUERY(A1:C6,"select Name where Name contains \'N\'")', [["Name"], ["ann"], ["ann"]]),
            ('=QUERY(A1:C6,"select Name where Name starts  with \'b\' and Qty <> 3")', [["Name"], ["bob"]]),
            ('=QUERY(A1:C6,"select Name where Name ends with \'Y\'")', [["Name"], ["cy"]]),
            ('=QUERY(A1:C6,"select count(*) where Qty > 100")', [["count(*)"], [0]]),
            ('=QUERY(A1:C6,"select Region, count(Name), avg(Qty), min(Qty), max(Qty) group by Region")',
             [["Region", "count(Name)", "avg(Qty)", "min(Qty)", "max(Qty)"], ["East", 3, 6.0, 4, 9],
              ["West", 2, 2.5, 2, 3]]),
            ('=QUERY(A1:C6,"select Name order by Name desc limit 2")', [["Name"], ["cy"], ["bob"]]),
            ('=QUERY(A1:C6,"select Name, Qty order by Qty limit 1")', [["Name", "Qty"], ["ann", 2]]),
            ('=QUERY(A1:C6,"select `Qty` limit 2")', [["Qty"], [5], [3]]),
            ('=QUERY(A2:B3,"select Col2",0)', [["Col2"], [5], [3]]),
            ('=QUERY(A1:C6,"SELECT name WHERE qty < 3")', [["Name"], ["ann"]]),
            ('=QUERY(A1:C6,"select Name where Region = \'a or b\'")', [["Name"]]),
            ('=QUERY(A1:C6,"select Name limit -1")', [["Name"]]),
            ('=QUERY(A1:C6,"select * where Qty = 9")', [["Name", "Qty", "Region"], ["cy", 9, "East"]]),
            ('=QUERY(A1:C6,"select Name where Nope = 1")', [["Name"]]),
        ], Q)
        self.check_table([
            ('=QUERY(A1:C6,"select Nope")', "#VALUE!"), ('=QUERY(A1:C6,"where Qty > 1")', "#VALUE!"),
            ('=QUERY(A1:C6,"select Name limit 2.5")', "#VALUE!"), ('=QUERY(A1:C6,"select Name order by Qty")', "#VALUE!"),
            ('=QUERY(A1:C6,"select sum(*)")', "#VALUE!"), ('=QUERY(A1:C6,"select Name where Name = \'open")', "#VALUE!"),
            ('=QUERY(A1:C6,"select (Name")', "#VALUE!"), ('=QUERY(A1:C6,"select __import__(\'os\')")', "#VALUE!"),
            ('=QUERY(A1:C6,"select sum(Qty) group by Nope")', "#VALUE!"),
            ('=QUERY(A1:C6,"junk select Name")', "#VALUE!"), ('=QUERY(A1:C6,"select Name where Qty ~ 1")', "#VALUE!"),
            ('=QUERY(A1:C6,"")', "#VALUE!"),
            ('=QUERY(A1:C6,"select Name select Qty")', "#VALUE!"),
        ], Q)

    def test_malformed_queries_never_escape(self):
        q = self.g["QUERY"]
        data = [["a", "b"], [1, 2]]
        for text in ["select", "select ,", "select a,", "select a where", "select a where a", "order by",
                     "select a order by", "select a limit", "select a where a >= 'x", "select `a",
                     "select a where (a > 1", "select count(", "select a group by", "select a ) b",
                     None, 5, "select a where a contains", "select a where or a = 1"]:
            with self.subTest(text=text):
                got = q(data, text)
                self.assertTrue(got == "#VALUE!" or isinstance(got, list), got)


if __name__ == "__main__":
    unittest.main()
