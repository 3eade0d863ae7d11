"""Lookups, reference helpers and dynamic arrays: the functions, their
spills, the references INDIRECT and OFFSET make at run time, and lookups
over large ranges."""
import json
import unittest

from fbase import SERVER, FormulaCase, _colname

CELLS = {
    "A1": "1", "A2": "2", "A3": "3", "B1": "x", "B2": "y", "B3": "z",
    "D1": "a", "D2": "B", "D3": "c", "E1": "10", "E2": "20", "E3": "30",
    "F1": "1", "F2": "x", "F3": "3", "F4": "5", "G1": "p", "G2": "q", "G3": "r", "G4": "s",
    "H1": "1", "H2": "5", "H3": "2", "H4": "3", "I1": "a", "I2": "b", "I3": "c", "I4": "d",
    "J2": "2", "K1": "zero", "K2": "two",
    "L1": "k", "L2": "m", "L3": "k", "M1": "1", "M2": "2", "M3": "3",
    "O2": "5",
    "R1": "East", "R2": "West", "R3": "East", "R4": "West", "S1": "1", "S2": "2", "S3": "3",
    "S4": "4", "T1": "q1", "T2": "q1", "T3": "q2", "T4": "q2",
}


class SpillCase(FormulaCase):
    def grid(self, formula, cells=None):
        """The spilled result of a formula in Z1 as rows, read until the
        first empty row and column."""
        self.calc(formula, CELLS if cells is None else cells)
        rows = []
        r = 1
        while True:
            row = []
            c = 25
            while c < 52:
                k = _colname(c) + str(r)
                if not self.holds_value(k):
                    break
                row.append(self.val(k))
                c += 1
            if not row:
                break
            rows.append(row)
            r += 1
        return rows

    def write(self, cells):
        """Cells written through the tool operation (a full recalculation)."""
        out = json.loads(self.app.call("write", json.dumps({"cells": cells})))
        self.assertTrue(out["ok"], out)

    def edit(self, key, text):
        """One cell edited as the grid does: the incremental path, or a full
        recalculation where it declines."""
        g = self.g
        g["_raw"][key] = text
        if g["_recalc_cell"](key) is None:
            g["recalc"]()

    def check_grids(self, table, cells=None):
        for formula, want in table:
            with self.subTest(formula=formula):
                if SERVER:
                    got = self.grid_shaped(formula, want, cells)
                else:
                    got = self.grid(formula, cells)
                self.assertEqual(got, want)

    def grid_shaped(self, formula, want, cells=None):
        """The block of want's shape from Z1, read through the server, whose
        answers cannot tell a spilled empty text from a blank; a value just
        past the block's right or lower edge is added, so a spill larger
        than wanted fails too."""
        self.calc(formula, CELLS if cells is None else cells)
        rows = []
        for r, want_row in enumerate(want or [[]], start=1):
            row = [self.val(_colname(25 + c) + str(r)) for c in range(len(want_row))]
            edge = _colname(25 + len(want_row)) + str(r)
            if self.holds_value(edge):
                row.append(self.val(edge))
            rows.append(row)
        if not want:
            return [] if rows == [[]] else rows
        below = "Z" + str(len(want) + 1)
        if self.holds_value(below):
            rows.append([self.val(below)])
        return rows


class Lookups(SpillCase):
    def test_vlookup_hlookup_lookup(self):
        self.check_table([
            ("=VLOOKUP(2.5,A1:B3,2)", "y"), ("=VLOOKUP(2.5,A1:B3,2,FALSE)", "#N/A"),
            ("=VLOOKUP(0,A1:B3,2)", "#N/A"), ("=VLOOKUP(2,A1:B3,0)", "#N/A"),
            ("=VLOOKUP(2,A1:B3,0,FALSE)", "#REF!"), ("=VLOOKUP(2,A1:B3,3,FALSE)", "#REF!"),
            ('=VLOOKUP("b",D1:E3,2,FALSE)', 20), ('=VLOOKUP("?",D1:E3,2,FALSE)', 10),
            ('=VLOOKUP("c*",D1:E3,2,0)', 30),
            # text and numbers cannot be ordered: the walk passes them over
            ("=VLOOKUP(4,F1:G4,2)", "r"), ('=VLOOKUP("y",F1:G4,2)', "q"),
            # texts order by character code with case: "x" is above "X"
            ('=VLOOKUP("X",F1:G4,2)', "#N/A"),
            # the walk stops at the first key above the value, sorted or not
            ("=VLOOKUP(4,H1:I4,2)", "a"), ("=VLOOKUP(9,H1:I4,2)", "d"),
            # an empty first cell counts as 0
            ("=VLOOKUP(1,J1:K2,2)", "zero"),
            ('=HLOOKUP("c",{"a","b","c";1,2,3},2,FALSE)', 3), ("=HLOOKUP(2.5,{1,2,3;4,5,6},2)", 5),
            ('=LOOKUP(4,{1;3;5},{"a";"b";"c"})', "b"), ('=LOOKUP("B",{"a";"b";"c"})', "b"),
            ('=LOOKUP(2,{1,2,3;"x","y","z"})', "y"), ("=LOOKUP(0,{1;2})", "#N/A"),
            ('=LOOKUP(9,{1;3;5},{"a";"b"})', "#N/A"),
        ], CELLS)

    def test_match_xmatch(self):
        self.check_table([
            ("=MATCH(5,{1,3,5,7},1)", 3), ("=MATCH(6,{1,3,5,7})", 3), ("=MATCH(0,{1,3,5,7})", "#N/A"),
            ("=MATCH(5,{7,5,3,1},-1)", 2), ('=MATCH("a*",D1:D3,0)', 1), ('=MATCH("b",D1:D3,0)', 2),
            # the data is scanned completely, not searched by halves
            ("=MATCH(4,H1:H4,1)", 4), ("=MATCH(4,H1:H4,-1)", 2),
            ("=MATCH(TRUE,{1,TRUE},0)", 2), ("=MATCH(1,{TRUE,1},0)", 2),
            ('=MATCH("",J1:J2,0)', 1), ('=MATCH("a",J1:J2,1)', 1), ("=MATCH(0,J1:J2,0)", 1),
            ("=XMATCH(25,{10;20;20;30},-1)", 2), ("=XMATCH(25,{10;20;30},1)", 3),
            ('=XMATCH("b",{"a";"b";"b"},0,-1)', 3), ('=XMATCH("B",{"a";"b";"b"})', 2),
            ('=XMATCH("b?",{"a";"bc"},2)', 2), ("=XMATCH(99,{1;2})", "#N/A"),
        ], CELLS)

    def test_xlookup(self):
        self.check_table([
            ('=XLOOKUP("b",D1:D3,E1:E3)', 20), ('=XLOOKUP(25,{10;20;30},{"a";"b";"c"},"none",-1)', "b"),
            ('=XLOOKUP(25,{10;20;30},{"a";"b";"c"},"none",1)', "c"),
            ('=XLOOKUP(25,{10;20;30},{"a";"b";"c"},"none")', "none"),
            ("=XLOOKUP(25,{10;20;30},{1;2;3})", "#N/A"),
            ('=XLOOKUP("k",L1:L3,M1:M3,,0,-1)', 3), ('=XLOOKUP("k",L1:L3,M1:M3)', 1),
            ('=XLOOKUP("m",{"k","m"},{1,2})', 2), ('=XLOOKUP("a?p*",{"x";"Apple"},{1;2},,2)', 2),
            # ties among the nearest keys: the higher position below, the lower above
            ("=XLOOKUP(25,{10;20;20;30},{1;2;3;4},,-1)", 3), ("=XLOOKUP(15,{10;20;20;30},{1;2;3;4},,1)", 2),
            ("=XLOOKUP(3,{1;2;3},{1;2})", "#N/A"),
        ], CELLS)
        self.check_grids([("=XLOOKUP(2,A1:A3,A1:B3)", [[2, "y"]]),
                          ('=XLOOKUP("m",{"k","m"},{1,2;3,4})', [[2], [4]])])

    def test_index_choose_and_reference_helpers(self):
        self.check_table([
            ("=INDEX({1,2,3},2)", 2), ("=INDEX(A1:B3,2,2)", "y"), ("=INDEX(A1:B3,4,1)", "#REF!"),
            ("=INDEX(A1:B3,1,3)", "#REF!"), ("=INDEX(A1:A3,2)", 2), ("=INDEX(5,1,1)", 5),
            # one cell of a column, its last, past it, a row number to cut,
            # one row read by column, a MATCH that misses
            ("=INDEX(A1:A3,3)", 3), ("=INDEX(A1:A3,4)", "#REF!"), ("=INDEX(A1:A3,2.9)", 2),
            ("=INDEX(A1:A3,2,1)", 2), ("=INDEX(A1:C1,2)", "x"), ("=INDEX(B1:B3,MATCH(3,A1:A3,0))", "z"),
            ("=INDEX(B1:B3,MATCH(4,A1:A3,0))", "#N/A"), ('=INDEX(A1:A3,"2")', 2),
            ('=CHOOSE(2,"a","b")', "b"), ('=CHOOSE(3,"a","b")', "#VALUE!"),
            ("=ROWS(A1:B3)", 3), ("=COLUMNS(A1:B3)", 2), ("=ROWS(5)", 1), ("=COLUMNS(SEQUENCE(4))", 1),
            ("=ADDRESS(2,3)", "$C$2"), ("=ADDRESS(2,3,2)", "C$2"), ("=ADDRESS(2,3,3)", "$C2"),
            ("=ADDRESS(2,3,4)", "C2"), ("=ADDRESS(2,3,1,FALSE)", "R2C3"),
            ("=ADDRESS(2,3,4,FALSE)", "R[2]C[3]"), ('=ADDRESS(1,1,1,TRUE,"My Sheet")', "'My Sheet'!$A$1"),
            ('=ADDRESS(1,1,1,TRUE,"S1")', "S1!$A$1"), ('=ADDRESS(1,28,1,TRUE,"O\'Neil")', "'O''Neil'!$AB$1"),
            ("=ADDRESS(0,1)", "#VALUE!"), ("=ADDRESS(1,1,5)", "#VALUE!"),
            ('=HYPERLINK("http://x","site")', "site"), ('=HYPERLINK("http://x")', "http://x"),
        ], CELLS)
        self.check_grids([("=INDEX(A1:B3,0,2)", [["x"], ["y"], ["z"]]), ("=INDEX(A1:B3,2,0)", [[2, "y"]])])


class DynamicArrays(SpillCase):
    def test_sort_unique_filter(self):
        self.check_grids([
            ("=UNIQUE(D1:D3)", [["a"], ["B"], ["c"]]),
            ('=UNIQUE({"a";"A";"b"})', [["a"], ["b"]]), ('=UNIQUE({"a";"A";"b"},,TRUE)', [["b"]]),
            ("=UNIQUE({1,2;1,2;3,4})", [[1, 2], [3, 4]]), ("=UNIQUE({1,1,2},TRUE)", [[1, 2]]),
            ('=SORT({3;"b";TRUE;1;"A"})', [[1], [3], ["A"], ["b"], [True]]),
            ("=SORT(A1:B3,2,-1)", [[3, "z"], [2, "y"], [1, "x"]]), ("=SORT({3,1,2})", [[1, 2, 3]]),
            ('=SORT({"b","a";2,1},1,1,TRUE)', [["a", "b"], [1, 2]]),
            ("=SORTBY(A1:B3,{3;1;2})", [[2, "y"], [3, "z"], [1, "x"]]),
            ('=SORTBY({"a";"b";"c"},{1;2;1},1,{3;2;1},-1)', [["a"], ["c"], ["b"]]),
            ("=FILTER(A1:B3,A1:A3>1)", [[2, "y"], [3, "z"]]), ("=FILTER(A1:B3,{1,0})", [[1], [2], [3]]),
            ('=FILTER(A1:B3,B1:B3<>"y")', [[1, "x"], [3, "z"]]),
        ])
        self.check_table([
            ("=UNIQUE({1;1})", 1), ("=SORTBY(A1:B3,{1;2})", "#VALUE!"), ("=SORTBY(A1:B3)", "#VALUE!"),
            ("=FILTER(A1:B3,A1:A3>5)", "#CALC!"), ('=FILTER(A1:B3,A1:A3>5,"none")', "none"),
            ("=FILTER(A1:B3,{1,0,1,1})", "#VALUE!"), ("=SORT(A1:B3,3)", "#VALUE!"),
        ], CELLS)

        # A blank sorted into a spill is the blank, not a zero; the server
        # answers a blank the spill carries as the number it counts as.
        if not SERVER:
            self.check_grids([("=SORT(J1:J2)", [[2], [""]])])

    def test_shapes(self):
        self.check_grids([
            ("=SEQUENCE(2,3)", [[1, 2, 3], [4, 5, 6]]), ("=SEQUENCE(3)", [[1], [2], [3]]),
            ("=SEQUENCE(2,2,0,-1)", [[0, -1], [-2, -3]]), ("=TRANSPOSE({1,2;3,4})", [[1, 3], [2, 4]]),
            ("=TRANSPOSE({1,2;3})", [[1, 3], [2, ""]]),
            ("=TOCOL({1,2;3,4})", [[1], [2], [3], [4]]), ("=TOCOL({1,2;3,4},0,TRUE)", [[1], [3], [2], [4]]),
            ("=TOCOL(J1:K2,1)", [["zero"], [2], ["two"]]), ("=TOROW(A1:B2)", [[1, "x", 2, "y"]]),
            ('=TOCOL({1,"#N/A"},2)', [[1]]),
            ("=TAKE(A1:B3,2)", [[1, "x"], [2, "y"]]), ("=TAKE(A1:B3,-1)", [[3, "z"]]),
            ("=TAKE(A1:B3,,1)", [[1], [2], [3]]), ("=DROP(A1:B3,1,1)", [["y"], ["z"]]),
            ("=DROP(A1:B3,-2)", [[1, "x"]]), ("=TAKE(A1:B3,-2,-1)", [["y"], ["z"]]),
            ("=CHOOSEROWS(A1:B3,3,1)", [[3, "z"], [1, "x"]]), ("=CHOOSEROWS(A1:B3,-1)", [[3, "z"]]),
            ("=CHOOSECOLS(A1:B3,2)", [["x"], ["y"], ["z"]]), ("=CHOOSECOLS(A1:B3,-1,1)", [["x", 1], ["y", 2], ["z", 3]]),
            ("=WRAPROWS({1,2,3,4,5},2)", [[1, 2], [3, 4], [5, "#N/A"]]),
            ("=WRAPCOLS({1,2,3},2,0)", [[1, 3], [2, 0]]),
            ("=HSTACK(A1:A2,{5})", [[1, 5], [2, "#N/A"]]), ("=VSTACK({1,2},{3})", [[1, 2], [3, "#N/A"]]),
            ("=EXPAND({1,2},2,3,0)", [[1, 2, 0], [0, 0, 0]]), ("=EXPAND({1},2)", [[1], ["#N/A"]]),
            ("=TRIMRANGE(N1:P4)", [[5]]), ("=TRIMRANGE(N1:P4,2,3)", [[""], [5]]),
        ])
        self.check_table([
            ("=SEQUENCE(0)", "#VALUE!"), ("=CHOOSEROWS(A1:B3,4)", "#VALUE!"), ("=WRAPROWS({1},0)", "#NUM!"),
            ("=EXPAND({1,2},1,1)", "#VALUE!"), ("=TAKE(A1:B3,0)", "#VALUE!"), ("=TRIMRANGE(Q1:Q3)", "#CALC!"),
            ("=ROWS(TRIMRANGE(N1:P4,0,0))", 4), ("=SEQUENCE(2000000)", "#VALUE!"),
        ], CELLS)

    def test_grouping(self):
        self.check_grids([
            ('=GROUPBY(R1:R4,S1:S4,"SUM")', [["East", 4], ["West", 6], ["Total", 10]]),
            ('=GROUPBY(R1:R4,S1:S4,"count",0,1,-1)', [["West", 2], ["East", 2], ["Total", 4]]),
            ('=GROUPBY(R1:R4,S1:S4,"SUM",0,0,1,S1:S4>1)', [["East", 3], ["West", 6]]),
            ("=GROUPBY(R1:R4,S1:S4,LAMBDA(v,MAX(v)))", [["East", 3], ["West", 4], ["Total", 4]]),
            ('=GROUPBY(R1:T4,S1:S4,"SUM",0,0)', [["East", 1, "q1", 1], ["East", 3, "q2", 3],
                                                  ["West", 2, "q1", 2], ["West", 4, "q2", 4]]),
            ('=PIVOTBY(R1:R4,T1:T4,S1:S4,"SUM")', [["", "q1", "q2", "Total"], ["East", 1, 3, 4],
                                                    ["West", 2, 4, 6], ["Total", 3, 7, 10]]),
        ])
        self.check_table([('=GROUPBY(R1:R4,S1:S4,"nope")', "#VALUE!"), ('=GROUPBY(R1:R4,S1:S3,"SUM")', "#VALUE!"),
                          ('=PIVOTBY(R1:R4,T1:T3,S1:S4,"SUM")', "#VALUE!")], CELLS)

    def test_lambda_helpers(self):
        self.check_grids([
            ("=MAP(A1:A3,LAMBDA(x,x*2))", [[2], [4], [6]]),
            ("=MAP(A1:A3,S1:S3,LAMBDA(a,b,a+b))", [[2], [4], [6]]),
            ("=BYROW(A1:B3,LAMBDA(r,COUNTA(r)))", [[2], [2], [2]]),
            ("=BYCOL(A1:B3,LAMBDA(c,COUNTA(c)))", [[3, 3]]),
            ("=SCAN(0,A1:A3,LAMBDA(a,v,a+v))", [[1], [3], [6]]),
            ("=MAKEARRAY(2,2,LAMBDA(r,c,r*10+c))", [[11, 12], [21, 22]]),
        ])
        self.check_table([("=REDUCE(0,A1:A3,LAMBDA(a,v,a+v))", 6),
                          ("=BYROW(A1:A2,LAMBDA(v,v*10))", 10)], CELLS)


class SpillsAndReferences(SpillCase):
    def test_blocked_spill_and_dependants_of_the_anchor(self):
        self.put({"A1": "3", "Z1": "=SEQUENCE(A1)", "Z3": "x"})
        self.assertEqual(self.val("Z1"), "#SPILL!")
        self.put({"Z3": None, "Y1": "=SUM(Z1:Z5)", "Y2": "=Z3"})
        self.assertEqual((self.val("Y1"), self.val("Y2")), (6, 3))
        self.write({"A1": "5"})
        self.assertEqual((self.val("Y1"), self.val("Y2"), self.val("Z5")), (15, 3, 5))
        self.edit("A1", "2")
        self.assertEqual((self.val("Y1"), self.val("Y2"), self.val("Z3")), (3, 0, None))

    def test_sort_spill_follows_its_source(self):
        self.put({"A1": "3", "A2": "1", "A3": "2", "C1": "=SORT(A1:A3)", "D1": "=C1*100"})
        self.assertEqual(self.val("D1"), 100)
        self.edit("A2", "9")
        self.assertEqual([self.val("C%d" % r) for r in (1, 2, 3)], [2, 3, 9])
        self.assertEqual(self.val("D1"), 200)

    def test_indirect_and_offset_follow_edits(self):
        self.put({"A1": "1", "A2": "2", "A3": "3", "B1": "2", "C1": '=INDIRECT("A"&B1)',
                  "C2": "=SUM(OFFSET(A1,B1-1,0,2,1))", "C3": "=OFFSET(A1,B1,0)"})
        self.assertEqual((self.val("C1"), self.val("C2"), self.val("C3")), (2, 5, 3))
        self.edit("A2", "20")
        self.assertEqual((self.val("C1"), self.val("C2")), (20, 23))
        self.write({"B1": "1"})
        self.assertEqual((self.val("C1"), self.val("C2"), self.val("C3")), (1, 21, 20))
        self.edit("A3", "7")
        self.assertEqual(self.val("C2"), 21)

    def test_indirect_texts(self):
        self.check_table([
            ('=INDIRECT("nonsense")', "#REF!"), ('=INDIRECT("A1:A")', "#REF!"), ('=INDIRECT("B1")', "v"),
            ('=SUM(INDIRECT("A1:A2"))', 3), ('=INDIRECT("Sheet2!A1")', 7),
            ("=INDIRECT(\"'Sheet2'!A1\")", 7), ('=INDIRECT("Nope!A1")', "#REF!"),
            ('=INDIRECT("A1000001")', "#REF!"),
        ], {"A1": "1", "A2": "2", "B1": "v"}, {"Sheet2": {"A1": "7"}})


class LargeRangeLookups(SpillCase):
    # A column of 100,000 keys 2, 4, 6, ... with a large key early (row
    # 100), a text (row 50000) and a small key late (row 60001), so a
    # search that assumed sorted data would answer differently.
    FORMULAS = [
        ("=VLOOKUP(1001,A1:B100000,2)", "v99"), ("=VLOOKUP(150,A1:B100000,2)", "v75"),
        ("=VLOOKUP(5000,A1:B100000,2)", "v99"), ("=VLOOKUP(2000000,A1:B100000,2)", "v100000"),
        ('=VLOOKUP("u",A1:B100000,2)', "v50000"), ('=VLOOKUP("a",A1:B100000,2)', "#N/A"),
        ("=MATCH(70000,A1:A100000,1)", 60001), ("=MATCH(6,A1:A100000,1)", 60001),
        ("=MATCH(999999,A1:A100000,-1)", 100), ("=MATCH(1000000,A1:A100000,-1)", "#N/A"),
        ("=MATCH(700,A1:A100000,0)", 350), ('=MATCH("TEXT",A1:A100000,0)', 50000),
        ("=MATCH(0,A1:A100000,0)", "#N/A"), ("=XLOOKUP(702,A1:A100000,B1:B100000)", "v351"),
        ("=XLOOKUP(5,A1:A100000,B1:B100000,,-1,-1)", "v60001"),
        ("=XLOOKUP(7,A1:A100000,B1:B100000,,-1)", "v3"), ("=XMATCH(199999,A1:A100000,1)", 100000),
        ("=LOOKUP(700,A1:A100000,B1:B100000)", "v60001"),
    ]

    def values(self):
        cells = {}
        for r in range(1, 100001):
            cells["A%d" % r] = str(2 * r)
            cells["B%d" % r] = "v%d" % r
        cells.update({"A100": "999999", "A50000": "text", "A60001": "5"})
        for i, (f, _w) in enumerate(self.FORMULAS):
            cells["D%d" % (i + 1)] = f
        self.put(cells)
        return [self.val("D%d" % (i + 1)) for i in range(len(self.FORMULAS))]

    def test_views_kept_on_large_ranges_give_the_scan_results(self):
        got = self.values()
        for (f, want), v in zip(self.FORMULAS, got):
            with self.subTest(formula=f):
                self.assertEqual(v, want)

    def test_a_changed_table_is_read_again(self):
        self.values()
        self.edit("A100", "200")
        self.assertEqual((self.val("D1"), self.val("D3")), ("v500", "v2500"))
        self.write({"A351": "x"})
        self.assertEqual(self.val("D14"), "#N/A")


if __name__ == "__main__":
    unittest.main()
