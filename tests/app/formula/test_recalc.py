"""Recalculation order, cycles, spills, long chains and the incremental
path."""
import unittest

from fbase import FormulaCase


class FullRecalc(FormulaCase):
    def test_cycles(self):
        self.put({"A1": "=B1", "B1": "=A1", "C1": "=A1+1", "D1": "=D1+1", "E1": "=5", "F1": "=E1*2"})
        self.assertEqual(self.val("A1"), "#CIRC")
        self.assertEqual(self.val("B1"), "#CIRC")
        self.assertEqual(self.val("C1"), None)
        self.assertEqual(self.val("D1"), "#CIRC")
        self.assertEqual(self.val("F1"), 10)
        # the cached order gives the same marks on the next recalculation
        self.g["recalc"]()
        self.assertEqual(self.val("A1"), "#CIRC")
        self.assertEqual(self.val("C1"), None)

    def test_order_follows_dependencies_not_position(self):
        self.put({"A1": "=A2*2", "A2": "=A3+1", "A3": "=Sheet2!B1", "B1": "=A1&\"!\""},)
        self.put({"B1": "4"}, sheet="Sheet2")
        self.assertEqual(self.val("A1"), 10)
        self.assertEqual(self.val("B1"), "10!")

    def test_long_chain_has_no_recursion(self):
        cells = {"A1": "1"}
        for r in range(2, 5001):
            cells["A%d" % r] = "=A%d+1" % (r - 1)
        cells["C1"] = "=A5000"
        self.put(cells)
        self.assertEqual(self.val("C1"), 5000)
        self.g["_raw"]["A1"] = "10"
        self.assertEqual(self.g["_recalc_cell"]("A1"), set(range(1, 5001)))
        self.assertEqual(self.val("C1"), 5009)

    def test_long_chain_through_indirect_has_no_recursion(self):
        # Each cell reads the next one by a reference built at run time, so
        # every one waits for a cell that comes later in the order.
        cells = {"A%d" % r: '=INDIRECT("A%d")+1' % (r + 1) for r in range(1, 3000)}
        cells["A3000"] = "=1"
        self.put(cells)
        self.assertEqual(self.val("A1"), 3000)
        self.assertEqual(self.g["_errdet"], {})

    def test_spills(self):
        self.put({"A1": "={1;2;3}", "C1": "=SUM(A1:A3)", "E1": "={1,2;3,4}", "E5": "=MUNIT(2)"})
        self.assertEqual([self.val(k) for k in ("A1", "A2", "A3")], [1, 2, 3])
        self.assertEqual(self.val("C1"), 6)
        self.assertEqual([self.val(k) for k in ("E1", "F1", "E2", "F2")], [1, 2, 3, 4])
        self.assertEqual(self.g["_spill"]["A2"], "A1")
        self.assertEqual(self.val("F6"), 1.0)
        self.put({"A2": "5"})
        self.assertEqual(self.val("A1"), "#SPILL!")
        self.assertEqual(self.val("A3"), None)

    def test_spill_cut_at_the_edge(self):
        self.put({"AY1": "={1,2,3}", "A999999": "={1;2;3}"})
        self.assertEqual(self.val("AZ1"), 2)
        self.assertEqual(self.val("A1000000"), 2)
        self.assertNotIn(self.g["_cur"] + "!BA1", self.g["_gval"])

    def test_short_rows_are_padded_and_empty_arrays_are_blank(self):
        self.put({"A1": '=LET(x, 1, [[1,2],[3]])', "D1": "=LET(x, 1, [])"})
        self.assertEqual(self.val("B2"), "")
        self.assertEqual(self.val("D1"), "")
        self.assertIsNone(self.g["_recalc_cell"]("A1"))

    def test_results_are_stored_in_full_spellings(self):
        self.put({"A1": "=CHOOSE(9,1)", "A2": "=A7", "A3": "=MROUND(-1,2)"})
        self.assertEqual(self.val("A1"), "#VALUE!")
        self.assertEqual(self.val("A2"), 0)
        self.assertEqual(self.val("A3"), "#NUM!")

    def test_formulaexplain(self):
        self.put({"B7": "=1/0", "B8": "=B7+Sheet2!A1", "B9": "5", "C1": "=FORMULAEXPLAIN(B7)",
                  "C2": "=FORMULAEXPLAIN(B9)", "C3": '=FORMULAEXPLAIN("Q1")',
                  "C4": "=FORMULAEXPLAIN(B8)", "C5": '=FORMULAEXPLAIN("1x")'})
        self.assertEqual(self.val("C1"), "B7: =1/0; no cell dependencies; error division by zero")
        self.assertEqual(self.val("C2"), "B9: value 5")
        self.assertEqual(self.val("C3"), "Q1: blank")
        self.assertEqual(self.val("C4"), "B8: =B7+Sheet2!A1; depends on B7, Sheet2!A1; error B7 is #DIV/0!")
        self.assertEqual(self.val("C5"), "#VALUE!")


class FilledFamilies(FormulaCase):
    """Formulas filled down share one compiled form; each member must still
    read its own cells, and a family whose translation depends on the
    references' values must not share."""

    FAMILIES = [
        ("=A{r}*2+B{r}", lambda r: 20 * r + r),
        ("=A{r}+A{r}", lambda r: 20 * r),
        ("=ROW(A{r})*100", lambda r: 100 * r),
        ("=COLUMN(B{r})+ROW()", lambda r: 2 + r),
        ("=OFFSET(A{r},0,1)", lambda r: r),
        ("=SUM(A1:A{r})", lambda r: 5 * r * (r + 1)),
        ("=Sheet2!A{r}+1", lambda r: 3 * r + 1),
        ('="A1"&B{r}', lambda r: "A1" + str(r)),
        ('=B{r}&"-"&A{r}&"B2"&C{r}', lambda r: "%d-%dB2%s" % (r, 10 * r, "x" if r == 2 else "")),
        ("=IF(A{r}>20,B{r},-B{r})", lambda r: r if r > 2 else -r),
        ("=ISBLANK(C{r})", lambda r: r != 2),
        ("=FORMULATEXT(E{r})", lambda r: "=%d+0" % r),
    ]

    def test_each_member_reads_its_own_cells(self):
        rows = range(1, 6)
        self.put({"A%d" % r: str(3 * r) for r in rows}, sheet="Sheet2", calc=False)
        cells = {"C2": "x"}
        for r in rows:
            cells.update({"A%d" % r: str(10 * r), "B%d" % r: str(r), "E%d" % r: "=%d+0" % r})
        self.put(cells)
        for text, want in self.FAMILIES:
            with self.subTest(family=text):
                self.put({"G%d" % r: text.format(r=r) for r in rows})
                self.assertEqual([self.val("G%d" % r) for r in rows], [want(r) for r in rows])

    def test_a_member_beyond_the_sheet_fails_alone(self):
        self.put({"A1": "1", "A2": "2", "D1": "=A1+1", "D2": "=A2+1", "D3": "=A1000001+1", "D4": "=BA2+1",
                  "D5": "=A2+1"})
        self.assertEqual([self.val("D%d" % r) for r in range(1, 6)], [2, 3, "#REF!", "#REF!", 3])



class FamilyDependencies(FormulaCase):
    """A filled family's dependency sets are placed from one shape; each
    member's set must be what reading its own text gives, and the order
    and the values what the formulas say."""

    # (member text for row r, value of row r); rows 1..5 over A{r} = 10r,
    # B{r} = r, and the family in G.
    FAMILIES = [
        ("=$A$1+A{r}", lambda r: 10 + 10 * r),
        ("=A$1*B{r}", lambda r: 10 * r),
        ("=SUM($A$1:A{r})", lambda r: 5 * r * (r + 1)),
        ("=SUM(A{r}:B{r})+SUM(A{r}:A{r})", lambda r: 21 * r),
        ("=SUM($A$1:$A$100)+B{r}", lambda r: 150 + r),
        ("=Sheet2!A{r}+A{r}", lambda r: 13 * r),
        ("=SUM(B:B)+B{r}", lambda r: 15 + r),
        ("=Start+B{r}", lambda r: 1 + r),
        ('=A{r}&"B1:B2"', lambda r: str(10 * r) + "B1:B2"),
        ("=IF(B{r}>2,A{r},-A{r})", lambda r: 10 * r if r > 2 else -10 * r),
        ("=A{r}+A1000001", lambda r: "#REF!"),
    ]

    def setUp(self):
        self.clear()
        self.put({"A%d" % r: str(3 * r) for r in range(1, 6)}, sheet="Sheet2", calc=False)
        self.put({"A%d" % r: str(10 * r) for r in range(1, 6)}, calc=False)
        self.put({"B%d" % r: str(r) for r in range(1, 6)}, calc=False)

    def tearDown(self):
        self.g["_names"].pop("Start", None)

    def assert_members_read_their_own(self, keys):
        g = self.g
        g["_rc_graph_need"]()
        for k in keys:
            got = g["_rc_deps"]["Sheet1!" + k]
            want = g["_deps_q"]("Sheet1", g["_raw"][k][1:])
            self.assertEqual((set(got), list(getattr(got, "rngs", ()))), (set(want), list(want.rngs)), k)

    def test_each_member_reads_its_own_cells(self):
        g = self.g
        for text, want in self.FAMILIES:
            with self.subTest(family=text):
                if "Start" in text:
                    g["_names"]["Start"] = "Sheet1!B1"
                rows = range(1, 6)
                self.put({"G%d" % r: text.format(r=r) for r in rows})
                self.assertEqual([self.val("G%d" % r) for r in rows], [want(r) for r in rows])
                self.assert_members_read_their_own(["G%d" % r for r in rows])
                self.put({"G%d" % r: None for r in rows}, calc=False)
                g["_names"].pop("Start", None)

    def test_members_reading_later_members_and_a_cycle(self):
        # Each member reads the next row's member: the order is not the
        # cells' order, and a cycle closed through the last member marks
        # the whole family.
        cells = {"G%d" % r: "=G%d+1" % (r + 1) for r in range(1, 6)}
        cells["G6"] = "5"
        self.put(cells)
        self.assertEqual([self.val("G%d" % r) for r in range(1, 6)], [10, 9, 8, 7, 6])
        self.assert_members_read_their_own(["G%d" % r for r in range(1, 6)])
        self.put({"G6": "=G1"})
        self.assertEqual([self.val("G%d" % r) for r in range(1, 7)], ["#CIRC"] * 6)

    def test_a_range_holding_formulas_orders_its_readers(self):
        # Readers of a large range of formulas come after every formula in
        # it, whether the cells come before or after them.
        cells = {"H1": "=SUM(A1:A100)"}
        cells.update({"A%d" % r: "=B%d*2" % r for r in range(6, 101)})
        cells.update({"B%d" % r: "1" for r in range(6, 101)})
        cells["H2"] = "=H1+SUM(A1:A100)"
        self.put(cells)
        self.assertEqual(self.val("H1"), 150 + 190)
        self.assertEqual(self.val("H2"), 680)
        self.g["_raw"]["B50"] = "2"
        self.assertIsNotNone(self.g["_recalc_cell"]("B50"))
        self.assertEqual(self.val("H2"), 684)
        got = dict(self.g["_gval"])
        self.g["recalc"]()
        self.assertEqual(got, dict(self.g["_gval"]))

    def test_volatile_member_declines_the_incremental_path(self):
        self.put({"G%d" % r: "=OFFSET(A%d,0,1)" % r for r in range(1, 6)})
        self.assertEqual([self.val("G%d" % r) for r in range(1, 6)], [1, 2, 3, 4, 5])
        self.g["_raw"]["B3"] = "7"
        self.assertIsNone(self.g["_recalc_cell"]("B3"))

class ConstantFamilies(FormulaCase):
    """Formulas differing only in their constants share one compile; each
    must still give what it gives compiled on its own."""

    # Members of one family each, put down one column together.
    FAMILIES = [
        ["=SUM(A1:A5)/%d" % n for n in (3, 4, 0, 8)] + ["=SUM(A1:A5)/2.5", "=SUM(A1:A5)/.5"],
        ['=COUNTIF(A1:A5,">%d")' % n for n in (15, 25, 45)] + ['=COUNTIF(A1:A5,"<>30")', "=COUNTIF(A1:A5,40)"],
        ['=AVERAGEIFS(A1:A5,A1:A5,">%d")' % n for n in (5, 25, 45)],
        # a text that looks like a reference, one built into one
        ['=A1&"B2"', '=A1&"C3"', '=A1&"Sheet2!A1"', '=A1&"a""b"', '=A1&"x\\y"', '=A1&""'],
        ['=INDIRECT("A"&2)+B1', '=INDIRECT("A"&3)+B1', '=INDIRECT("Sheet2!A"&1)+B1'],
        # exponents, signs, percentages, powers
        ["=A1*1E3", "=A1*2E3", "=A1*1E+3", "=A1*1.5E-2", "=A1*2e2"],
        ["=A1^2", "=A1^0.5", "=-3^2+A1", "=-2^2+A1", "=2^-B1+A1", "=A1*50%", "=A1*25%"],
        ["=A1+007", "=A1+5", "=A1+0", "=A1+123456789012345"],
        # sheet names and rows that hold digits, array constants
        ["='My Sheet'!A1+1", "='My Sheet'!A1+2", "=Sheet2!A1+1", "=Sheet2!A1+2"],
        ["=SUM(1:2)*B1", "=SUM(2:3)*B1", "=SUM(A1:A2)*3", "=SUM(A1:A2)*4"],
        ["=SUM({1,2}*A1)", "=SUM({3,4}*A1)", "=SUM({1;2}*A1)"],
        ['=IF(A1>15,"big","small")', '=IF(A1>5,"big","small")', '=IF(A2>15,"big","small")'],
        ['=TEXT(A1,"0.00")', '=TEXT(A1,"0%")', '=ROUND(A1/7,2)', '=ROUND(A1/7,0)'],
    ]

    def fill(self):
        self.put({"A1": "7"}, sheet="My Sheet", calc=False)
        self.put({"A1": "3"}, sheet="Sheet2", calc=False)
        self.put({"A%d" % r: str(10 * r) for r in range(1, 6)}, calc=False)
        self.put({"B1": "2", "B2": "1"}, calc=False)

    def forget(self):
        g = self.g
        for c in ("_rc_compiled", "_rc_older", "_rc_shapes", "_rc_depcache"):
            g[c].clear()

    def test_each_member_gives_its_own_value(self):
        g = self.g
        for family in self.FAMILIES:
            with self.subTest(family=family[0]):
                self.clear()
                self.fill()
                keys = ["G%d" % r for r in range(1, len(family) + 1)]
                alone = []
                for k, text in zip(keys, family):
                    self.forget()
                    self.put({k: text})
                    alone.append((self.val(k), g["_errdet"].get("Sheet1!" + k)))
                    self.put({k: None}, calc=False)
                self.forget()
                self.put(dict(zip(keys, family)))
                together = [(self.val(k), g["_errdet"].get("Sheet1!" + k)) for k in keys]
                self.assertEqual(together, alone)
                # and the same after an edit of the cells they read
                self.put({"A1": "70", "B1": "3"})
                after = [self.val(k) for k in keys]
                for k, text in zip(keys, family):
                    self.forget()
                    self.put({k2: None for k2 in keys}, calc=False)
                    self.put({k: text})
                    self.assertEqual(self.val(k), after[keys.index(k)], text)

    def test_criteria_differing_in_their_text_share_a_compile(self):
        g = self.g
        self.fill()
        self.forget()
        texts = ['=COUNTIF(A1:A5,">%d")' % n for n in range(5, 50, 10)]
        self.put({"G%d" % r: t for r, t in enumerate(texts, 1)})
        self.assertEqual([self.val("G%d" % r) for r in range(1, 6)], [5, 4, 3, 2, 1])
        fns = {g["_rc_compiled"][("Sheet1", t[1:])][0] for t in texts[1:]}
        self.assertEqual(len(fns), 1)


class Incremental(FormulaCase):
    def test_edit_recomputes_readers_only(self):
        cells = {"A1": "1"}
        for r in range(1, 11):
            cells["B%d" % r] = "=A1*%d" % r
        cells["C20"] = "7"
        self.put(cells)
        self.put({"A1": "=2"}, sheet="Sheet2", calc=False)
        self.put({"D1": "=Sheet1!A1+100"}, sheet="Sheet2")
        self.g["_raw"]["A1"] = "3"
        rows = self.g["_recalc_cell"]("A1")
        self.assertEqual(rows, set(range(1, 11)))
        self.assertEqual(self.val("B10"), 30)
        self.assertEqual(self.val("D1", "Sheet2"), 103)
        self.assertEqual(self.g["_val"]["B2"], 6)

    def test_declines(self):
        g = self.g
        self.put({"A1": "1", "B1": "=A1"})
        g["_raw"]["A1"] = "=A1"
        self.assertIsNone(g["_recalc_cell"]("A1"))
        g["recalc"]()
        self.assertEqual(self.val("A1"), "#CIRC")
        self.put({"A1": "1"})
        g["_raw"]["C1"] = "=TODAY()"
        self.assertIsNone(g["_recalc_cell"]("C1"))
        g["_raw"]["A1"] = "2"
        self.assertIsNone(g["_recalc_cell"]("A1"))
        self.put({"C1": None})
        g["_raw"]["A1"] = "3"
        self.assertEqual(g["_recalc_cell"]("A1"), {1})
        g["_raw"]["D1"] = "={1;2}"
        self.assertIsNone(g["_recalc_cell"]("D1"))

    def test_graph_after_edits_and_a_full_recalculation(self):
        g = self.g
        self.put({"A1": "1", "B1": "=A1", "C1": "2"})
        for text in ("=C1", "=A1"):
            g["_raw"]["B1"] = text
            self.assertEqual(g["_recalc_cell"]("B1"), {1})
        g["recalc"]()
        g["recalc"]()
        g["_rc_graph_need"]()
        self.assertIn("Sheet1!B1", g["_rdeps_of"]("Sheet1!A1"))
        self.assertNotIn("Sheet1!B1", g["_rdeps_of"]("Sheet1!C1"))
        g["_raw"]["A1"] = "5"
        self.assertEqual(g["_recalc_cell"]("A1"), {1})
        self.assertEqual(self.val("B1"), 5)
        g["_raw"]["C1"] = "9"
        g["_recalc_cell"]("C1")
        self.assertEqual(self.val("B1"), 5)

    def test_graph_left_for_the_first_edit_is_the_last_recalculations(self):
        # Full recalculations with no edit between them: the first edit
        # after them walks the graph of the last one's texts.
        g = self.g
        self.put({"A1": "1", "C1": "2", "B1": "=A1*10", "D1": "=B1+1"})
        for b1, edits in [("=C1*10", [("C1", "3", {1}, 31), ("A1", "4", {1}, 31)]),
                          ("=A1*10", [("A1", "5", {1}, 51), ("C1", "6", {1}, 51)]),
                          ("=SUM(A1:A100)", [("A50", "7", {1, 50}, 13), ("A1", "0", {1}, 8)])]:
            with self.subTest(b1=b1):
                g["_raw"]["B1"] = b1
                g["recalc"]()
                g["recalc"]()
                for key, text, rows, d1 in edits:
                    g["_raw"][key] = text
                    self.assertEqual(g["_recalc_cell"](key), rows)
                    self.assertEqual(self.val("D1"), d1)

    def test_readers_of_a_cell_grow_from_one_and_shrink_back(self):
        # A cell's one reader is kept apart from a set of several: each
        # step of edits must leave exactly the readers the texts name.
        g = self.g
        self.put({"A1": "1", "B1": "=A1*2"})

        def readers():
            # The graph a full recalculation leaves is made on first need.
            g["_rc_graph_need"]()
            return set(g["_rdeps_of"]("Sheet1!A1"))

        steps = [("C1", "=A1+1", {"Sheet1!B1", "Sheet1!C1"}, {"B1": 6, "C1": 4}),
                 ("C1", "=A1+B1", {"Sheet1!B1", "Sheet1!C1"}, {"B1": 6, "C1": 9}),
                 ("B1", "7", {"Sheet1!C1"}, {"B1": 7, "C1": 10}),
                 ("C1", "=A1-1", {"Sheet1!C1"}, {"C1": 2}),
                 ("C1", "0", set(), {"C1": 0})]

        def edit(cell, text):
            # As the cell editor does: the full path when the edit's own
            # cannot decide.
            g["_raw"][cell] = text
            if g["_recalc_cell"](cell) is None:
                g["recalc"]()

        for cell, text, want, vals in steps:
            with self.subTest(cell=cell, text=text):
                g["_raw"][cell] = text
                ran = g["_recalc_cell"](cell)
                # The edit's own path has updated the readers already.
                self.assertEqual(readers(), want)
                if ran is None:
                    g["recalc"]()
                    self.assertEqual(readers(), want)
                edit("A1", "3")
                for k, v in vals.items():
                    self.assertEqual(self.val(k), v)
        # A one reader entered and dropped again by edits alone.
        g["recalc"]()
        g["_raw"]["C1"] = "=A1*5"
        g["_recalc_cell"]("C1")
        self.assertEqual(readers(), {"Sheet1!C1"})
        g["_raw"]["C1"] = "1"
        g["_recalc_cell"]("C1")
        self.assertEqual(readers(), set())
        g["recalc"]()
        self.assertEqual(readers(), set())

    def test_readers_through_several_large_ranges_of_one_column(self):
        # Each span of a column is its own: a cell between two of them
        # is read by neither.
        g = self.g
        self.put({"A1": "1", "B1": "=SUM(A1:A100)+SUM(A200:A300)", "C1": "=SUM(A150:A400)"})
        g["_rc_graph_need"]()
        readers = g["_readers"]
        for cell, want in [("A1", {"Sheet1!B1"}), ("A100", {"Sheet1!B1"}), ("A150", {"Sheet1!C1"}),
                           ("A101", set()), ("A250", {"Sheet1!B1", "Sheet1!C1"}), ("A401", set())]:
            with self.subTest(cell=cell):
                self.assertEqual(set(readers("Sheet1!" + cell)), want)
        # An edit adds and drops its spans again.
        g["_raw"]["C1"] = "=SUM(A90:A200)+SUM(A350:A500)"
        g["_recalc_cell"]("C1")
        for cell, want in [("A95", {"Sheet1!B1", "Sheet1!C1"}), ("A150", {"Sheet1!C1"}), ("A320", set()),
                           ("A360", {"Sheet1!C1"})]:
            with self.subTest(cell=cell):
                self.assertEqual(set(readers("Sheet1!" + cell)), want)
        g["_raw"]["A250"] = "7"
        if g["_recalc_cell"]("A250") is None:
            g["recalc"]()
        self.assertEqual(self.val("B1"), 8)

    def test_volatility(self):
        vol = self.g["_rc_vol"]
        for text, want in [("=OFFSET(A1,1,1)", True), ('="OFFSET"&A1', False), ("=RANDBETWEEN(1,2)", True),
                           ("=NOW()", True), ("=NOWX(1)", False), ("=INDIRECT(\"A1\")", True)]:
            with self.subTest(text=text):
                self.assertEqual(vol(text), want)

    def test_removed_formula_and_errors(self):
        g = self.g
        self.put({"A1": "=1/0", "B1": "=A1"})
        self.assertIn("Sheet1!A1", g["_errdet"])
        g["_raw"].pop("A1")
        self.assertEqual(g["_recalc_cell"]("A1"), {1})
        self.assertNotIn("Sheet1!A1", g["_errdet"])
        self.assertEqual(self.val("B1"), 0)
        self.assertNotIn("A1", g["_val"])

    def test_an_edit_after_a_name_moved_reads_through_the_name_now(self):
        # The last full recalculation compiled its formulas under the names
        # it saw; a rerun after a name changed must not run those.
        g = self.g
        g["_names"]["Top"] = "Sheet1!A1"
        try:
            self.put({"A1": "1", "A2": "2", "B1": "=Top*2", "B2": "=A1+B1"})
            g["_names"]["Top"] = "Sheet1!A2"
            g["_raw"]["A1"] = "5"
            self.assertIsNotNone(g["_recalc_cell"]("A1"))
            self.assertEqual((self.val("B1"), self.val("B2")), (4, 9))
        finally:
            g["_names"].pop("Top", None)

    def test_edits_give_what_a_full_recalculation_gives(self):
        # The readers of one input end in every kind of result: numbers,
        # texts, booleans, raised failures, error values returned or passed
        # through an operator, a text too long for a cell, an overflow, and
        # a formula with cell functions.
        g = self.g
        readers = {
            "B1": "=A1+1", "B2": '=A1&"x"', "B3": "=1/A1", "B4": "=IF(A1>1,NA(),A1)",
            "B5": "=ISNA(NA()+A1)", "B6": '=REPT("ab",A1)', "B7": "=A1>2", "B8": "=ROW()+A1",
            "B9": "=10^A1", "B10": "=VLOOKUP(A1,C1:D2,2,FALSE)", "B11": "=B1*2+B3",
            "B12": "=LEN(B6)", "C1": "1", "D1": "one", "C2": "3", "D2": "three",
        }
        for text in ("1", "0", "3", "20000", "400", "text", "-1"):
            with self.subTest(text=text):
                cells = dict(readers, A1="2")
                self.put(cells)
                g["_raw"]["A1"] = text
                self.assertIsNotNone(g["_recalc_cell"]("A1"))
                got = (dict(g["_gval"]), dict(g["_errdet"]), dict(g["_val"]))
                g["recalc"]()
                self.assertEqual(got, (dict(g["_gval"]), dict(g["_errdet"]), dict(g["_val"])))


    def test_walks_along_chains_give_what_a_full_recalculation_gives(self):
        # An edit's readers found along a chain of single readers and past
        # it: a chain alone, one whose middle cell has a second reader (and
        # that one its own), a chain listed against its order, one run into
        # a cycle, a formula edited in the middle of a chain, and a chain
        # whose next step lies on another sheet.
        g = self.g
        chain = {"A1": "1", "B1": "=A1+1", "B2": "=B1+1", "B3": "=B2+1", "B4": "=B3+1"}
        cases = [
            (chain, {}, "A1", "5", False),
            (dict(chain, C1="=B2*2", C2="=C1+B4"), {}, "A1", "5", False),
            ({"A1": "1", "B5": "=A1+1", "B4": "=B5+1", "B3": "=B4+1", "B1": "=B3+1"}, {}, "A1", "5", False),
            (dict(chain, B2="=B1+B4"), {}, "A1", "5", True),
            (chain, {}, "B2", "=B1*10", False),
            (dict(chain, B2="=B1+Sheet2!A1"), {"A1": "=Sheet1!B1*3", "A2": "=A1+Sheet1!A1"}, "A1", "5", False),
        ]
        for cells, other, key, text, declines in cases:
            with self.subTest(cells=cells, key=key):
                self.clear()
                self.put(other, sheet="Sheet2", calc=False)
                self.put(cells)
                g["_raw"][key] = text
                rows = g["_recalc_cell"](key)
                self.assertEqual(rows is None, declines)
                if declines:
                    continue
                walk = g["_rc_walks"].get("Sheet1!" + key)
                got = (dict(g["_gval"]), dict(g["_val"]))
                g["recalc"]()
                self.assertEqual(got, (dict(g["_gval"]), dict(g["_val"])))
                if walk is None:
                    continue
                # Every formula the edit reaches, once, in the order, each
                # with its place there.
                g["_rc_graph_need"]()
                seen, stack = set(), ["Sheet1!" + key]
                while stack:
                    for r in g["_readers"](stack.pop()):
                        if r not in seen:
                            seen.add(r)
                            stack.append(r)
                self.assertEqual(walk[0], sorted(seen, key=g["_rc_pos"].get))
                self.assertEqual(walk[1], [g["_rc_pos"][q] for q in walk[0]])


if __name__ == "__main__":
    unittest.main()
