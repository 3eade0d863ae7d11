"""Large ranges: read through the stored cells only, kept whole as
dependencies, and references beyond the sheet failing at once."""
import unittest

from fbase import FormulaCase

# A column of 100,000 rows with a few values of every kind, and a second
# column beside it for the paired criteria functions.
CELLS = {
    "A1": "7", "A2": "x", "A50": "TRUE", "A51": "#N/A", "A5000": "2.5", "A99999": "12", "A100000": "",
    "A60": "=\"5\"", "A61": "=1/0", "A62": "=-0.5",
    "B1": "1", "B50": "2", "B5000": "4", "B70000": "8", "B99999": "16",
}

FORMULAS = [
    "=SUM(A1:A100000)", "=SUM(B1:B100000)", "=COUNT(A1:A100000)", "=COUNTA(A1:A100000)",
    "=COUNTBLANK(A1:A100000)", "=AVERAGE(B1:B100000)", "=MIN(B1:B100000)", "=MAX(A1:B100000)",
    "=COUNTIF(A1:A100000,\">5\")", "=COUNTIF(A1:A100000,\"\")", "=COUNTIF(A1:B100000,\"<>x\")",
    "=SUMIF(A1:A100000,\">5\",B1:B100000)", "=SUMIF(A1:A100000,\"\",B1:B100000)",
    "=AVERAGEIF(B1:B100000,\">1\")", "=COUNTIFS(A1:A100000,\"\",B1:B100000,\"\")",
    "=COUNTIFS(A1:A100000,\">0\",B1:B100000,\">0\")", "=SUMIFS(B1:B100000,A1:A100000,\"<>x\")",
    "=AVERAGEIFS(B1:B100000,A1:A100000,\"\")", "=MAXIFS(B1:B100000,A1:A100000,\"\")",
    "=MINIFS(B1:B100000,B1:B100000,\">1\")", "=SUMPRODUCT((B1:B100000>3)*1)",
    "=SUM(A2:A100000)", "=COUNTIF(A1:A100000,\"=2.5\")", "=COUNTIF(A1:A100000,\"<>12\")",
    "=COUNTIF(A1:A100000,\"<=7\")", "=COUNTIF(A1:A100000,\"<2\")", "=COUNTIF(A1:A100000,5)",
    "=SUMIFS(B1:B100000,A1:A100000,\">=2.5\")", "=SUMIFS(B1:B100000,A1:A100000,\"<>12\")",
    "=AVERAGEIF(A1:A100000,\"<12\",B1:B100000)", "=SUMIF(A1:A100000,\"<>7\")",
    "=COUNTIFS(B1:B100000,\">3\")", "=MAXIFS(A1:A100000,B1:B100000,\"<5\")",
    "=COUNTA(A1:A100000,B1:B10,\"\",A2)", "=TEXTJOIN(\",\",TRUE,A1:A100000)",
    "=LEN(TEXTJOIN(\",\",FALSE,A1:A100000))", "=TEXTJOIN(\"-\",TRUE,B1:B100000,A1:A100000,\"z\")",
    "=CONCAT(A1:A100000)",
]


class LargeRangeValues(FormulaCase):
    def values(self):
        cells = dict(CELLS)
        for i, f in enumerate(FORMULAS):
            cells["D%d" % (i + 1)] = f
        self.put(cells)
        return [self.val("D%d" % (i + 1)) for i in range(len(FORMULAS))]

    def test_stored_cell_reading_gives_what_reading_every_cell_gives(self):
        sparse = self.values()
        g = self.g
        limit = g["_RNG_SPARSE"]
        g["_RNG_SPARSE"] = 10 ** 9
        try:
            self.clear()
            dense = self.values()
        finally:
            g["_RNG_SPARSE"] = limit
        for f, s, d in zip(FORMULAS, sparse, dense):
            with self.subTest(formula=f):
                self.assertEqual(s, d)
                self.assertEqual(type(s), type(d))

    def test_sum_of_a_column_with_one_other_value(self):
        # 5,000 whole numbers, the one in row 77 replaced: logicals and texts
        # are passed over, an error is the answer.
        whole = 5000 * 5001 // 2 - 77
        for odd, total, count in [("77", whole + 77, 5000), ("2.5", whole + 2.5, 5000), ("TRUE", whole, 4999),
                                  ("x", whole, 4999), ("=\"5\"", whole, 4999), ("", whole, 4999),
                                  ("=1/0", "#DIV/0!", 4999), ("=NA()", "#N/A", 4999)]:
            cells = {"A%d" % r: str(r) for r in range(1, 5001)}
            cells["A77"] = odd
            for bottom in (5000, 100000):
                with self.subTest(odd=odd, rows=bottom):
                    self.clear()
                    a = "A1:A%d" % bottom
                    self.put(dict(cells, C1="=SUM(%s)" % a, C2="=COUNT(%s)" % a, C3="=AVERAGE(%s)" % a))
                    avg = total / count if isinstance(total, int) or isinstance(total, float) else total
                    self.assertEqual([self.val(k) for k in ("C1", "C2", "C3")], [total, count, avg])

    def test_range_value_keeps_its_shape(self):
        self.put({"A3": "5", "B60000": "6"})
        g = self.g
        a = g["_rng"](g["_cur"], "A1", "B100000")
        self.assertEqual((len(a), len(a[0]), len(a[-1])), (100000, 2, 2))
        self.assertEqual((a[2], a[59999], a[0]), ([5, g["_BLANK"]], [g["_BLANK"], 6], [0, 0]))
        self.assertIs(a[0][0], g["_BLANK"])


# A column of 6,000 rows with gaps on a sheet holding more keys than that:
# its large ranges are read by a look-up a row, not through the index of
# stored keys, until such reads add up to the sheet's keys.
DIRECT_ROWS = 6000
DIRECT_KINDS = ["7", "x", "2.5", "TRUE", "=1/0", "=\"5\"", "-3", "12", "=B{r}*2", "=\"\"", "0"]


def direct_cells():
    cells = {}
    for r in range(1, DIRECT_ROWS + 1):
        if r % 13:
            cells["A%d" % r] = DIRECT_KINDS[r % len(DIRECT_KINDS)].format(r=r)
        cells["B%d" % r] = str(r % 7)
    return cells


class DirectColumnReads(FormulaCase):
    def values(self, formulas):
        cells = direct_cells()
        for i, f in enumerate(formulas):
            cells["D%d" % (i + 1)] = f
        self.put(cells)
        return [self.val("D%d" % (i + 1)) for i in range(len(formulas))]

    def test_they_give_what_reading_every_cell_gives(self):
        every = [f.replace("100000", str(DIRECT_ROWS)) for f in FORMULAS]
        # Columns alone, all read directly; then every kind of read, the
        # later ones through the index.
        for formulas in ([f for f in every if "A1:B" not in f and "B1:B10," not in f], every):
            with self.subTest(formulas=len(formulas)):
                self.clear()
                direct = self.values(formulas)
                g = self.g
                limit = g["_RNG_SPARSE"]
                g["_RNG_SPARSE"] = 10 ** 9
                try:
                    self.clear()
                    dense = self.values(formulas)
                finally:
                    g["_RNG_SPARSE"] = limit
                for f, d, e in zip(formulas, direct, dense):
                    with self.subTest(formula=f):
                        self.assertEqual(d, e)
                        self.assertEqual(type(d), type(e))

    def test_edits_reach_what_they_read(self):
        a = "A1:A%d" % DIRECT_ROWS
        formulas = ["=SUM(%s)" % a, "=COUNT(%s)" % a, "=COUNTA(%s)" % a, "=COUNTIF(%s,\">5\")" % a,
                    "=AVERAGEIFS(%s,%s,\"<10\")" % (a, a), "=MATCH(99,%s,0)" % a, "=MAX(%s)" % a]
        keys = ["D%d" % (i + 1) for i in range(len(formulas))]
        self.values(formulas)
        g = self.g
        for k, v in [("A14", "99"), ("A26", "5"), ("A7", ""), ("A8", "y"), ("A5999", "=B1+100"),
                     ("A14", "")]:
            with self.subTest(edit=(k, v)):
                g["_raw"][k] = v
                if g["_recalc_cell"](k) is None:
                    g["recalc"]()
                edited = [self.val(x) for x in keys]
                g["recalc"]()
                self.assertEqual(edited, [self.val(x) for x in keys])


class ReferencesBeyondTheSheet(FormulaCase):
    def test_fail_with_ref_at_once(self):
        cases = ["=3:100000000000000000000", "=A1:A100000000000000000000", "=SUM(A1:A1000001)",
                 "=A1000001", "=SUM(BA1:BA5)", "=Sheet2!A100000000000000000000+1"]
        self.put({"A1": "1", **{"C%d" % (i + 1): f for i, f in enumerate(cases)}})
        for i, f in enumerate(cases):
            with self.subTest(formula=f):
                self.assertEqual(self.val("C%d" % (i + 1)), "#REF!")

    def test_iferror_catches_it_and_the_last_row_is_inside(self):
        self.put({"A1000000": "4", "C1": "=IFERROR(A2000000,9)", "C2": "=A1000000+1",
                  "C3": "=SUM(A999999:A1000000)"})
        self.assertEqual([self.val(k) for k in ("C1", "C2", "C3")], [9, 5, 4])

    def test_offset_past_the_edge_reads_blanks(self):
        self.put({"A999999": "3", "C1": "=SUM(OFFSET(A1,999997,0,5,1))",
                  "C2": "=COUNTBLANK(OFFSET(A1,999997,0,5,1))", "C3": "=SUM(OFFSET(A1,0,0,2000000,1))"})
        self.assertEqual([self.val("C1"), self.val("C2"), self.val("C3")], [3, 4, "#REF!"])


class LargeRangeDependencies(FormulaCase):
    def test_an_edit_inside_a_large_range_recomputes_its_readers(self):
        self.put({"A1": "1", "A90000": "2", "C1": "=SUM(A1:A100000)", "C2": "=C1*10",
                  "C3": "=SUM(A1:A10)", "C4": "=COUNTIF(A50000:A100000,\">0\")"})
        self.assertEqual([self.val(k) for k in ("C1", "C2", "C3", "C4")], [3, 30, 1, 1])
        g = self.g
        g["_raw"]["A70000"] = "5"
        self.assertEqual(g["_recalc_cell"]("A70000"), {70000, 1, 2, 4})
        self.assertEqual([self.val(k) for k in ("C1", "C2", "C3", "C4")], [8, 80, 1, 2])
        # a cell outside every range: nothing else runs
        g["_raw"]["B5"] = "5"
        self.assertEqual(g["_recalc_cell"]("B5"), {5})
        # a formula edited away from the range no longer reads it
        g["_raw"]["C1"] = "=SUM(B1:B10)"
        self.assertEqual(g["_recalc_cell"]("C1"), {1, 2})
        g["_raw"]["A70000"] = "6"
        self.assertEqual(g["_recalc_cell"]("A70000"), {70000, 4})
        self.assertEqual([self.val(k) for k in ("C1", "C2")], [5, 50])

    def test_an_edit_inside_a_large_range_reaches_what_its_readers_keep(self):
        # COUNTA and TEXTJOIN keep what they derive on the shared range value.
        self.put({"A1": "a", "A90000": "b", "C1": "=COUNTA(A1:A100000)", "C2": "=TEXTJOIN(\",\",TRUE,A1:A100000)",
                  "C3": "=COUNTA(A1:A100000)+1", "C4": "=TEXTJOIN(\";\",TRUE,A1:A100000)"})
        self.assertEqual([self.val(k) for k in ("C1", "C2", "C3", "C4")], [2, "a,b", 3, "a;b"])
        g = self.g
        g["_raw"]["A70000"] = "c"
        g["_recalc_cell"]("A70000")
        self.assertEqual([self.val(k) for k in ("C1", "C2", "C3", "C4")], [3, "a,c,b", 4, "a;c;b"])
        g["_raw"]["A1"] = ""
        g["_recalc_cell"]("A1")
        self.assertEqual([self.val(k) for k in ("C1", "C2", "C3", "C4")], [2, "c,b", 3, "c;b"])

    def test_order_follows_formulas_inside_a_large_range(self):
        self.put({"A60000": "=B1*2", "B1": "=A1+1", "A1": "3", "C1": "=SUM(A1:A100000)"})
        self.assertEqual(self.val("C1"), 11)

    def test_many_readers_of_a_range_of_formulas(self):
        # Every reader of A1:An comes after every formula inside it; a cycle
        # through the range marks its members only. The sizes cover a range
        # shared from its second reading, one shared from the first, and one
        # read through the index of stored keys.
        for n in (100, 1500, 5000):
            base = {}
            for r in range(1, n + 1):
                base["A%d" % r] = "=B%d*2" % r
                base["B%d" % r] = str(r)
            for r in range(1, 6):
                base["C%d" % r] = "=SUM(A1:A%d)+%d" % (n, r)
            total = n * (n + 1)
            for extra, keys, want in [
                ({}, ("C1", "C5", "A100"), [total + 1, total + 5, 200]),
                ({"D1": "=C3*10", "A7": "=D2+1", "D2": "=5"}, ("C1", "C3", "D1", "A7"),
                 [total - 7, total - 5, (total - 5) * 10, 6]),
                ({"A50": "=C1"}, ("C1", "A50", "A49", "A51"), ["#CIRC", "#CIRC", 98, 102]),
                ({"A60": "=SUM(A1:A%d)" % n}, ("A60", "A59"), ["#CIRC", 118]),
            ]:
                with self.subTest(rows=n, extra=extra):
                    self.clear()
                    self.put(dict(base, **extra))
                    self.assertEqual([self.val(k) for k in keys], want)
            with self.subTest(rows=n, edit="B7"):
                self.clear()
                self.put(base)
                g = self.g
                g["_raw"]["B7"] = "10"
                if g["_recalc_cell"]("B7") is None:
                    g["recalc"]()
                self.assertEqual([self.val(k) for k in ("A7", "C1", "C2")], [20, total + 7, total + 8])

    def test_cycle_through_a_large_range(self):
        self.put({"A5000": "=SUM(A1:A100000)"})
        self.assertEqual(self.val("A5000"), "#CIRC")

    def test_spill_landing_inside_a_watched_range(self):
        for n in (30, 1500, 100000):
            with self.subTest(rows=n):
                self.clear()
                self.put({"A%d" % (n - 20): "={1;2;3}", "C1": "=SUM(A1:A%d)" % n,
                          "C2": "=COUNT(A1:A%d)" % n})
                self.assertEqual([self.val("C1"), self.val("C2")], [6, 3])

    def test_results_landing_inside_a_shared_small_range(self):
        # The INDIRECT readers run first (what they read is known only when
        # they run) and share A1:A3 before the formulas inside it have run;
        # the readers after those formulas must see their results.
        self.put({"B1": "=SUM(INDIRECT(\"A1:A3\"))", "B2": "=COUNT(INDIRECT(\"A1:A3\"))",
                  "A2": "=5", "A3": "=A2+1", "C1": "=SUM(A1:A3)", "C2": "=COUNT(A1:A3)",
                  "C3": "=SUM(A1:A3)*2"})
        self.assertEqual([self.val(k) for k in ("C1", "C2", "C3")], [11, 2, 22])

    def test_rows_inserted_above_move_the_range(self):
        self.put({"A10": "4", "A99990": "5", "C1": "=SUM(A2:A99995)"})
        self.assertEqual(self.val("C1"), 9)
        g = self.g
        g["_insert_lines"](True, 1, 3)
        self.assertEqual(g["_raw"]["C4"], "=SUM(A5:A99998)")
        self.assertEqual(self.val("C4"), 9)
        g["_raw"]["A99993"] = "6"
        self.assertEqual(g["_recalc_cell"]("A99993"), {99993, 4})
        self.assertEqual(self.val("C4"), 10)

    def test_formulaexplain_lists_range_cells_in_text_order(self):
        self.put({"A1": "1", "C1": "=SUM(A1:A100)", "C2": "=FORMULAEXPLAIN(\"C1\")"})
        self.assertEqual(self.val("C2"), "C1: =SUM(A1:A100); depends on A1, A10, A100, A11, A12, A13, "
                         "A14, A15, …; result 1")

    def test_first_rows_in_text_order(self):
        lex = self.g["_lex_rows"]
        for lo, hi in [(1, 100), (5, 12), (95, 1000), (999990, 1000000), (7, 7), (1, 9)]:
            with self.subTest(lo=lo, hi=hi):
                want = sorted(range(lo, hi + 1), key=str)[:9]
                self.assertEqual(lex(lo, hi, 9), want)


if __name__ == "__main__":
    unittest.main()
