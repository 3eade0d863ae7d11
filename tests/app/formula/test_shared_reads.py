"""Work shared between the formulas of one recalculation (criteria answers
kept per range and criterion, growing ranges read once with their running
extremes) and tool writes that take the incremental path: each must give
what a fresh full recalculation gives."""
import json
import os
import sys
import unittest

from fbase import FormulaCase

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from run_transcripts import server_json  # noqa: E402


class SharedReads(FormulaCase):
    def write(self, cells):
        out = json.loads(self.app.call("write", server_json({"cells": cells})))
        self.assertTrue(out["ok"], out)
        return out

    def assert_same_as_full(self):
        # What the last write left equals a full recalculation from scratch.
        g = self.g
        got = (dict(g["_gval"]), dict(g["_errdet"]), dict(g["_val"]))
        g["recalc"]()
        self.assertEqual(got, (dict(g["_gval"]), dict(g["_errdet"]), dict(g["_val"])))

    def assert_view_fresh(self):
        # The grid rows the writes redrew cell by cell equal a full repaint.
        g = self.g
        got = [list(r) for r in g["_vw_rows"]]
        more = {i: list(r) for i, r in g["_vw_more"].items()}
        g["_view"]()
        self.assertEqual(got, [list(r) for r in g["_vw_rows"]])
        self.assertEqual(more, {i: list(r) for i, r in g["_vw_more"].items() if i in more})

    def test_typed_edits_redraw_the_cells_they_change(self):
        # A chain and a text reader, edited as a user types into the grid:
        # numbers, a percentage (which also formats the cell), a text and a
        # removal; the redrawn cells equal a full repaint.
        g = self.g
        cells = {"A1": "1", "C1": '=A1&"!"'}
        for r in range(2, 41):
            cells["A%d" % r] = "=A%d+1" % (r - 1)
        self.write(cells)
        g["_view"]()
        for value in ("5", "12%", "x", "", "2.5"):
            with self.subTest(value=value):
                g["Sheet_CellEdit"](0, 0, value)
                self.assert_same_as_full()
                self.assert_view_fresh()

    def test_conditional_sums_follow_edits_of_either_range(self):
        # A column of SUMIFs and AVERAGEIFs by text criteria (some that a
        # blank passes) over a table of regions and amounts, short (shared
        # dense) and tall (read through the index of stored keys); edits
        # land in the amounts, in the regions, and in blank rows of either.
        regions = ["North", "South", "East", "", "West", "#N/A", "7"]
        amounts = ["5", "2.5", "x", "", "TRUE", "-3", "=1/0", "11"]
        for n in (300, 5000):
            cells = {}
            for r in range(1, n + 1):
                if regions[r % 7] == "#N/A":
                    cells["C%d" % r] = "=NA()"
                elif regions[r % 7]:
                    cells["C%d" % r] = regions[r % 7]
                if amounts[r % 8]:
                    cells["B%d" % r] = amounts[r % 8]
            rng = "$C$1:$C$%d" % n, "$B$1:$B$%d" % n
            for r in range(1, 41):
                crit = ["C%d" % r, '"North"', '"So*"', '"<>North"', '""', '"7"'][r % 6]
                cells["I%d" % r] = "=SUMIF(%s,%s,%s)" % (rng[0], crit, rng[1])
                cells["J%d" % r] = "=AVERAGEIF(%s,%s,%s)" % (rng[0], crit, rng[1])
            cells["K1"] = "=SUMIF(%s,\"North\")" % rng[1]
            sequences = [
                [{"B1": "100"}, {"B1": "7.25"}, {"B7": "text"}],
                [{"C8": "North"}, {"B8": "40"}, {"C8": ""}],
                [{"B4": "9"}, {"C4": "South"}, {"B%d" % n: "1000"}],
                [{"C2": "=1/0"}, {"B2": "3"}, {"C2": "North"}],
            ]
            for seq in sequences:
                with self.subTest(rows=n, seq=seq):
                    self.clear()
                    self.write(cells)
                    for edit in seq:
                        self.write(edit)
                    self.assert_same_as_full()
                    self.assert_view_fresh()

    def test_each_criterion_keeps_its_own_selection(self):
        # Four filled rows of a 300-row table (large enough to be shared):
        # every criterion selects its own rows, before and after edits.
        t = "$C$1:$C$300,%s,$B$1:$B$300"
        self.put({"C1": "North", "C2": "South", "C3": "North", "C4": "East",
                    "B1": "1", "B2": "2", "B3": "4", "B4": "8",
                    "I1": "=SUMIF(%s)" % (t % '"North"'), "I2": "=SUMIF(%s)" % (t % '"So*"'),
                    "I3": "=SUMIF(%s)" % (t % "C4"), "I4": "=AVERAGEIF(%s)" % (t % '"north"')})
        for edit, want in [({}, [5, 2, 8, 2.5]), ({"B3": "10"}, [11, 2, 8, 5.5]),
                           ({"C2": "North"}, [13, 0, 8, 13 / 3]), ({"C4": "South"}, [13, 8, 8, 13 / 3]),
                           ({"B1": ""}, [12, 8, 8, 6])]:
            with self.subTest(edit=edit):
                if edit:
                    self.write(edit)
                self.assertEqual([self.val("I%d" % r) for r in range(1, 5)], want)

    def test_growing_ranges_give_each_prefix_its_own_extremes(self):
        # Numbers, texts, logicals, blanks and one error value down column
        # B; MAX and MIN of every prefix, some read twice.
        col = ["5", "x", "=B1*3", "", "TRUE", "-2", "=2^5", "7", "", "=1/0", "40", "1"]
        cells = {"B%d" % (i + 1): v for i, v in enumerate(col) if v}
        for r in range(1, len(col) + 1):
            cells["H%d" % r] = "=MAX($B$1:B%d)" % r
            cells["I%d" % r] = "=MIN($B$1:B%d)" % r
            cells["J%d" % r] = "=MAX($B$1:B%d)+0" % r
        self.put(cells)
        nums = [5, None, 15, None, None, -2, 32, 7, None, "err", 40, 1]
        for r in range(1, len(col) + 1):
            seen = nums[:r]
            if "err" in seen:
                want_max = want_min = "#DIV/0!"
            else:
                xs = [x for x in seen if x is not None]
                want_max, want_min = max(xs), min(xs)
            with self.subTest(row=r):
                self.assertEqual((self.val("H%d" % r), self.val("I%d" % r), self.val("J%d" % r)),
                                 (want_max, want_min, want_max))

    def test_tall_growing_ranges(self):
        # Past the size at which ranges are read through the index of
        # stored keys; the column has gaps, and an edit lands inside.
        cells = {"B%d" % r: str((r * 37) % 1001) for r in range(1, 5001) if r % 7}
        for r in range(4090, 4111):
            cells["H%d" % r] = "=MAX($B$1:B%d)" % r
            cells["I%d" % r] = "=MIN($B$2:B%d)" % r
        self.write(cells)
        self.assert_same_as_full()
        self.write({"B4100": "5000", "B4095": "-3"})
        low = min((r * 37) % 1001 for r in range(2, 4095) if r % 7)
        self.assertEqual([self.val("H4099"), self.val("H4100"), self.val("I4094"), self.val("I4095")],
                         [1000, 5000, low, -3])
        self.assert_same_as_full()

    def test_growing_range_over_formulas_computed_between_its_readers(self):
        # Each B cell reads the MAX above it, so the rows of the growing
        # range are written between its reads.
        cells = {"B1": "3"}
        for r in range(2, 40):
            cells["B%d" % r] = "=MOD(H%d*7,11)" % (r - 1)
        for r in range(1, 40):
            cells["H%d" % r] = "=MAX($B$1:B%d)" % r
        self.put(cells)
        b, h = [3], [3]
        for r in range(2, 40):
            b.append(h[-1] * 7 % 11)
            h.append(max(h[-1], b[-1]))
        self.assertEqual([self.val("H%d" % r) for r in range(1, 40)], h)
        self.write({"B1": "10"})
        self.assert_same_as_full()

    def test_results_landing_inside_a_growing_range(self):
        # The INDIRECT readers run before the formulas inside their ranges.
        self.put({"B1": '=MAX(INDIRECT("A1:A3"))', "B2": '=MAX(INDIRECT("A1:A4"))',
                  "A2": "=5", "A3": "=A2+1", "A4": "=A3-10",
                  "C1": "=MAX(A1:A3)", "C2": "=MAX(A1:A4)", "C3": "=MIN(A1:A4)", "C4": "=MIN(A1:A3)"})
        self.assertEqual([self.val(k) for k in ("B1", "B2", "C1", "C2", "C3", "C4")], [6, 6, 6, 6, -4, 5])

    def test_an_edit_to_a_watched_cell_reaches_every_kept_answer(self):
        # Many readers of one table ask a few questions (text criteria,
        # number criteria, several criteria); edits inside the table, and
        # to a cell a formula inside the table reads, go through write_cells.
        regions = ["North", "South", "East", "West"]
        cells = {"Z1": "4"}
        for r in range(1, 301):
            cells["A%d" % r] = regions[r % 4]
            cells["B%d" % r] = str(r % 17)
            cells["D%d" % r] = '=SUMIF($A$1:$A$300,A%d,$B$1:$B$300)' % r
            cells["E%d" % r] = '=COUNTIF($A$1:$A$300,A%d)' % r
            cells["F%d" % r] = '=AVERAGEIFS($B$1:$B$300,$A$1:$A$300,A%d,$B$1:$B$300,">%d")' % (r, r % 5)
            cells["G%d" % r] = '=SUMIF($B$1:$B$300,">%d")' % (r % 9)
            cells["H%d" % r] = '=COUNTIFS($A$1:$A$300,"<>North",$B$1:$B$300,"<=%d")' % (r % 7)
        cells["B150"] = "=Z1*3"
        self.write(cells)
        self.assert_same_as_full()
        for edit in ({"A7": "North"}, {"B9": "100"}, {"Z1": "50"}, {"A300": ""}, {"B150": "2.5"},
                     {"A12": "north"}):
            with self.subTest(edit=edit):
                self.write(edit)
                self.assert_same_as_full()

    def test_kept_range_values_patched_by_edits(self):
        # Range values and what the aggregates derive from them outlive the
        # recalculation and are patched by each edit inside them: a tall
        # column (read through the index of stored keys) with gaps, and a
        # shorter one read densely, each under many kinds of readers.
        # Sequences of writes, each sequence checked once at its end, so
        # that patches build on patches.
        cells = {"A%d" % r: str((r * 37) % 101) for r in range(1, 5001) if r % 13}
        cells.update({"C%d" % r: str(r % 9) for r in range(1, 301)})
        cells["A100"] = "=Z1*2"
        cells["Z1"] = "3"
        readers = ["SUM(%s)", "COUNT(%s)", "AVERAGE(%s)", "MAX(%s)", "MIN(%s)", "COUNTA(%s)",
                   'COUNTIF(%s,">50")', 'COUNTIF(%s,"<>7")', 'SUMIF(%s,"<20")',
                   'AVERAGEIFS(%s,%s,">40")', 'COUNTIFS(%s,">=10",%s,"<90")', "MATCH(77,%s,0)",
                   "COUNTBLANK(%s)", 'COUNTIF(%s,"abc")']
        for i, f in enumerate(readers):
            for col, rng in (("D", "$A$1:$A$5000"), ("E", "$C$1:$C$300")):
                for k in range(2):
                    cells["%s%d" % (col, 2 * i + k + 1)] = "=" + f.replace("%s", rng)
        self.write(cells)
        self.assert_same_as_full()
        sequences = [
            [{"A5": "7"}, {"A5": "8"}, {"C5": "100"}],          # number to number
            [{"A6": "2.5"}, {"C6": "0.25"}],                      # a fraction: sums no longer whole
            [{"A7": "abc"}, {"C7": "TRUE"}],                      # number to text and logical
            [{"A8": ""}, {"C8": ""}],                             # a row becomes blank
            [{"A13": "9"}, {"A26": "77"}, {"A13": "10"}],         # a blank row filled
            [{"A9": "=1/0"}, {"C9": "#N/A"}],                     # error values inside
            [{"A9": "4"}, {"Z1": "50"}, {"Z1": "-1"}],            # a formula inside, through its input
            [{"A11": "123456789012345678901234567890"}, {"A11": "5"}],  # beyond a float
            [{"A12": "'77"}, {"C12": "'3"}],                      # numbers as texts
        ]
        for seq in sequences:
            with self.subTest(seq=seq):
                for edit in seq:
                    self.write(edit)
                self.assert_same_as_full()

    def test_kept_reductions_tell_questions_apart(self):
        # One criteria range, several questions: other value ranges, other
        # reductions, a criterion spelled like a reduction's name. Each
        # formula stands twice, so the second reads what the first kept.
        a = ["a", "b", "sum"]
        cells = {}
        rows = range(1, 301)
        for r in rows:
            cells["A%d" % r] = a[r % 3]
            cells["B%d" % r] = str(r % 7)
            cells["C%d" % r] = str(r % 5)
        A, B, C = "$A$1:$A$300", "$B$1:$B$300", "$C$1:$C$300"

        def pick(col, want, cond=lambda r: True):
            return [col(r) for r in rows if a[r % 3] == want and cond(r)]
        b = lambda r: r % 7  # noqa: E731
        c = lambda r: r % 5  # noqa: E731
        cases = [
            ("SUMIF(%s,\"a\",%s)" % (A, B), sum(pick(b, "a"))),
            ("SUMIF(%s,\"a\",%s)" % (A, C), sum(pick(c, "a"))),
            ("AVERAGEIF(%s,\"a\",%s)" % (A, C), sum(pick(c, "a")) / len(pick(c, "a"))),
            ("SUMIFS(%s,%s,\"a\")" % (B, A), sum(pick(b, "a"))),
            ("SUMIFS(%s,%s,\"a\")" % (C, A), sum(pick(c, "a"))),
            ("AVERAGEIFS(%s,%s,\"a\",%s,\"sum\")" % (B, A, B), "#DIV/0!"),
            ("SUMIFS(%s,%s,\"a\",%s,\">3\")" % (B, A, B), sum(pick(b, "a", lambda r: b(r) > 3))),
            ("MAXIFS(%s,%s,\"b\")" % (B, A), max(pick(b, "b"))),
            ("MINIFS(%s,%s,\"sum\")" % (C, A), min(pick(c, "sum"))),
            ("COUNTIFS(%s,\"a\",%s,\">3\")" % (A, B), len(pick(b, "a", lambda r: b(r) > 3))),
        ]
        for i, (f, _want) in enumerate(cases):
            cells["E%d" % (2 * i + 1)] = cells["E%d" % (2 * i + 2)] = "=" + f
        self.write(cells)
        for i, (f, want) in enumerate(cases):
            with self.subTest(formula=f):
                self.assertEqual((self.val("E%d" % (2 * i + 1)), self.val("E%d" % (2 * i + 2))), (want, want))
        self.write({"B3": "100", "A4": "a"})
        self.assert_same_as_full()

    def test_one_reference_readers_after_edits_of_every_kind(self):
        # Formulas reading one cell run inline in the incremental loop: a
        # failure, an error value, an error text and a marked run must give
        # what the full recalculation gives.
        # Three rows, so that rows 2 and 3 are members of each shape, which
        # get their reference as an argument.
        row = {"A": "1", "B": "=A#+1", "C": "=B#*2", "D": '=B#&"x"', "E": "=IFERROR(C#,-1)",
               "F": "=LEN(A#)", "G": "=A#", "H": "=ISERROR(G#)", "I": '=IF(A#="","none",A#)'}
        base = {c + str(r): t.replace("#", str(r)) for r in (1, 2, 3) for c, t in row.items()}
        for text in ["x", "=1/0", "=NA()", "#N/A", "'#REF!", "", "TRUE", "2.5", "=\"#x\"", "7"]:
            with self.subTest(text=text):
                self.clear()
                self.write(base)
                self.write({"A1": text, "A2": text, "A3": text})
                self.assert_same_as_full()

    def test_incremental_order_on_a_diamond(self):
        # E1 reads A1 itself and, through a chain, D1: it must run after D1.
        self.write({"A1": "1", "B1": "=A1*2", "C1": "=B1+1", "D1": "=C1+1", "E1": "=A1+D1",
                    "F1": "=E1&\"/\"&B1", "G1": "=Sheet2!A1+E1"})
        self.put({"A1": "=Sheet1!F1"}, sheet="Sheet2")
        out = self.write({"A1": "10"})
        self.assertEqual(out["values"], {"A1": 10})
        self.assertEqual([self.val(k) for k in ("B1", "C1", "D1", "E1", "F1")], [20, 21, 22, 32, "32/20"])
        self.assertEqual(self.val("A1", "Sheet2"), "32/20")
        self.assertEqual(self.val("G1"), "#VALUE!")
        self.assert_same_as_full()

    def test_formulas_added_by_earlier_writes_run_in_order(self):
        # Each write adds a formula reading the one before, in reverse key
        # order; then the head changes.
        self.write({"A1": "1", "Z1": "=A1"})
        for c in "YXWVUT":
            self.write({c + "1": "=%s1+1" % chr(ord(c) + 1)})
        self.write({"A1": "5"})
        self.assertEqual(self.val("T1"), 11)
        self.assert_same_as_full()

    def test_an_input_edited_again_reaches_readers_added_meanwhile(self):
        # The second and third edits of A1 follow writes that add readers:
        # one by the incremental path, one by a write too large for it.
        self.put({"A1": "1", "B1": "=A1+1"})
        self.write({"A1": "2"})
        self.write({"A1": "3"})
        big = {"D%d" % r: str(r) for r in range(1, 80)}
        big["C1"] = "=B1*2"
        self.write(big)
        self.write({"A1": "4"})
        self.assertEqual(self.val("C1"), 10)
        self.write({"E1": "=A1-1"})
        self.write({"A1": "5"})
        self.assertEqual((self.val("C1"), self.val("E1")), (12, 4))
        self.assert_same_as_full()

    def test_writes_that_decline_give_the_full_values(self):
        # A cycle closed by the write, a spill, a volatile formula and a
        # formula removed: each write answers what the full path gives.
        self.write({"A1": "1", "B1": "=A1+1", "C1": "=B1*2"})
        for edit, want in [({"A1": "=C1"}, {"A1": "#CIRC"}), ({"A1": "2"}, {"A1": 2}),
                           ({"D1": "=SEQUENCE(2)"}, {"D1": 1}), ({"D1": ""}, {"D1": ""}),
                           ({"E1": "=B1+RAND()*0"}, {"E1": 3}), ({"B1": ""}, {"B1": ""})]:
            with self.subTest(edit=edit):
                self.assertEqual(self.write(edit)["values"], want)
                self.assert_same_as_full()

    def test_readers_rerun_from_kept_state_as_their_texts_change(self):
        # Each reader an edit reruns keeps what it ran last; the edits
        # change readers' own texts in between, make errors come and go,
        # and (last) move the compile cache's generations at every edit.
        # Each sequence is checked once at its end, so that kept state
        # builds on kept state.
        book = {"A1": "1", "A2": "=A1+1", "A3": "=A2+1", "A4": "=A3+1", "B1": "=A4*ROW()",
                "C1": "=IF(A4>3,1/0,A4)", "D1": "=Sheet2!A1+1"}
        sequences = [
            ([{"A1": "2"}, {"A1": "3"}], None),                                  # kept state reused
            ([{"A1": "2"}, {"A3": "=A2*5"}, {"A1": "4"}], None),                 # a reader rewritten
            ([{"A3": "7"}, {"A1": "5"}, {"A3": "=A2+1"}, {"A1": "6"}], None),    # constant and back
            ([{"A1": "-5"}, {"A1": "9"}, {"A1": "0"}], None),                    # an error comes, goes
            ([{"A1": "2"}, {"B1": "=A4&\"x\""}, {"A1": "8"}], None),            # a number turns text
            ([{"B1": "=D1*2"}, {"A1": "5"}], None),                              # now reads a later one
            ([{"B1": "=SUM(C1:C100)"}, {"A1": "0"}], None),                      # ... through a range
            ([{"A1": "2"}, {"A2": "=A1+2"}, {"A1": "3"}, {"A4": "=A3-1"}, {"A1": "4"}], 2),
        ]
        for seq, cache_max in sequences:
            with self.subTest(seq=seq):
                self.clear()
                self.put({"A1": "=Sheet1!A3*10"}, sheet="Sheet2", calc=False)
                self.write(book)
                was = self.g["_RC_CACHE_MAX"]
                if cache_max is not None:
                    self.g["_RC_CACHE_MAX"] = cache_max
                try:
                    for edit in seq:
                        self.write(edit)
                    self.assert_same_as_full()
                finally:
                    self.g["_RC_CACHE_MAX"] = was

    def test_sliding_windows_follow_their_column(self):
        # Small windows sliding down a column (each read once) over numbers,
        # texts, logicals, blanks, an error and formulas that run after
        # some of their readers (they read the window column further down),
        # then edits inside, above and below the windows.
        col = ["5", "x", "", "TRUE", "-2", "=B20*2", "7", "", "2.5", "=B22+1", "40", "1",
               "", "9", "=1/0", "3", "4", "", "6", "8", "", "11", "", "2"]
        cells = {"B%d" % (i + 1): v for i, v in enumerate(col) if v}
        n = len(col)
        for r in range(1, n + 1):
            cells["L%d" % r] = "=AVERAGE(B%d:B%d)" % (r, r + 3)
            cells["M%d" % r] = "=SUM(B%d:B%d)" % (r, r + 2)
            cells["N%d" % r] = "=COUNT(B%d:B%d)" % (r, r + 4)
        self.put(cells)

        def nums():
            out = {}
            for r in range(1, n + 8):
                v = self.val("B%d" % r)
                out[r] = v if type(v) in (int, float) or (type(v) is str and v.startswith("#")) else None
            return out

        def want(b, r0, r1, fn):
            xs = [b.get(r) for r in range(r0, r1 + 1)]
            if any(isinstance(x, str) for x in xs):
                return next(x for x in xs if isinstance(x, str)) if fn != "count" else \
                    sum(1 for x in xs if x is not None and not isinstance(x, str))
            xs = [x for x in xs if x is not None]
            if fn == "avg":
                return sum(xs) / len(xs) if xs else "#DIV/0!"
            return sum(xs) if fn == "sum" else len(xs)

        for edit in ({}, {"B3": "100"}, {"B22": "=B1*4"}, {"B15": "1"}, {"B24": ""}, {"B1": "x"},
                     {"B15": "=1/0", "B16": "4"}):
            with self.subTest(edit=edit):
                if edit:
                    self.write(edit)
                    self.assert_same_as_full()
                b = nums()
                for r in range(1, n + 1):
                    self.assertEqual((self.val("L%d" % r), self.val("M%d" % r), self.val("N%d" % r)),
                                     (want(b, r, r + 3, "avg"), want(b, r, r + 2, "sum"), want(b, r, r + 4, "count")),
                                     r)

    def test_one_sliding_window_column_edited(self):
        # One column of windows over plain numbers: an edit inside the rows
        # already read reaches every window holding it.
        cells = {"B%d" % r: str(r) for r in range(1, 30)}
        for r in range(1, 25):
            cells["L%d" % r] = "=SUM(B%d:B%d)" % (r, r + 3)
        self.put(cells)
        b = list(range(30))
        for edit in ({"B5": "100"}, {"B20": "-7"}, {"B1": ""}):
            with self.subTest(edit=edit):
                self.write(edit)
                for k, v in edit.items():
                    b[int(k[1:])] = int(v) if v else 0
                self.assertEqual([self.val("L%d" % r) for r in range(1, 25)],
                                 [sum(b[r:r + 4]) for r in range(1, 25)])
                self.assert_same_as_full()

    def test_average_windows_of_whole_numbers_and_others(self):
        # AVERAGE of windows sliding down one and two columns and of the
        # growing range from the top, where the column turns from whole
        # numbers to floats (whose sums depend on their order), logicals,
        # texts, blanks and errors and back; each against the same AVERAGE
        # inside "+0", which reads its range in full.
        n = 30
        base = {"B%d" % r: str((r * 7919) % 101 - 50) for r in range(1, n + 6)}
        base.update({"C%d" % r: str(r * 3) for r in range(1, n + 6)})
        base["B9"] = "123456789012345"
        cells = dict(base)
        # (column, its plain twin's column, text, window height - 1)
        shapes = [("L", "P", "AVERAGE(B%d:B%d)", 4), ("M", "Q", "AVERAGE(B%d:C%d)", 2),
                  ("N", "R", "AVERAGE($B$1:B%d)", None), ("O", "S", "MAX($B$1:B%d)", None)]
        for r in range(1, n + 1):
            for col, twin, text, h in shapes:
                t = text % (r, r + h) if h else text % r
                cells["%s%d" % (col, r)] = "=" + t
                cells["%s%d" % (twin, r)] = "=" + t + "+0"
        self.put(cells)
        edits = [{}, {"B7": "0.1", "B8": "0.2", "B10": "0.3"}, {"B7": "7", "B8": "8", "B10": "10"},
                 {"B12": "TRUE"}, {"B13": "x", "C13": ""}, {"B12": "", "B13": "4"}, {"B15": "=1/0"},
                 {"B15": "=B16*2"}, {"C14": "2.5"}, {"B1": "-0"}]
        for edit in edits:
            with self.subTest(edit=edit):
                if edit:
                    self.write(edit)
                    self.assert_same_as_full()
                for r in range(1, n + 1):
                    self.assertEqual([self.val("%s%d" % (s[0], r)) for s in shapes],
                                     [self.val("%s%d" % (s[1], r)) for s in shapes], r)

    def test_running_reads_interleaved_along_rows(self):
        # Families of growing and sliding reads side by side on each row, as
        # a book's columns are evaluated: corners written either way round,
        # a column read bottom to top, windows ending at the sheet's last
        # row, and a SUMIF whose sum range starts at a growing range's
        # corner; each against the values worked out here from the column.
        last = self.g["NROWS"]
        col = [(r * 31) % 101 - 20 for r in range(1, 41)]
        col[9] = "x"
        col[22] = None
        cells = {"B%d" % (i + 1): str(v) for i, v in enumerate(col) if v is not None}
        cells.update({"C%d" % r: "NS"[r % 2] for r in range(1, 41)})
        tail = {last - 9 + i: 5 * i - 7 for i in range(10)}
        cells.update({"B%d" % r: str(v) for r, v in tail.items()})
        nums = {i + 1: v for i, v in enumerate(col) if v.__class__ is int}
        nums.update(tail)

        def agg(fn, r0, r1):
            xs = [nums[r] for r in range(min(r0, r1), max(r0, r1) + 1) if r in nums]
            if fn == "AVERAGE":
                return sum(xs) / len(xs) if xs else "#DIV/0!"
            return (max if fn == "MAX" else min)(xs) if xs else 0

        # (column, formula of row r, (function, first row, last row) or None)
        shapes = [("H", "MAX($B$1:B%d)", lambda r: ("MAX", 1, r)),
                  ("I", "SUMIF($C$1:$C$40,C%d,$B$1:$B$40)", None),
                  ("J", "MIN(B%d:$B$3)", lambda r: ("MIN", 3, r)),
                  ("K", "AVERAGE(B%d:B%d)", lambda r: ("AVERAGE", r, r + 4)),
                  ("L", "MAX(B%d:B%d)", lambda r: ("MAX", 41 - r, 41 - r + 2)),
                  ("M", "AVERAGE($B$2:B%d)", lambda r: ("AVERAGE", 2, r))]
        for r in range(1, 37):
            for c, text, _ in shapes:
                n = text.count("%d")
                args = {1: (r,), 2: (r, r + 4) if c == "K" else (41 - r, 41 - r + 2)}[n]
                cells["%s%d" % (c, r)] = "=" + text % args
        for i, r in enumerate(range(last - 12, last - 2)):
            cells["N%d" % (i + 1)] = "=AVERAGE(B%d:B%d)" % (r, r + 3)
            cells["O%d" % (i + 1)] = "=MAX($B$%d:B%d)" % (last - 9, r + 3)
        self.write(cells)
        for r in range(1, 37):
            for c, text, want in shapes:
                with self.subTest(cell="%s%d" % (c, r)):
                    if want is None:
                        w = sum(nums.get(k, 0) for k in range(1, 41) if "NS"[k % 2] == "NS"[r % 2])
                    else:
                        w = agg(*want(r))
                    self.assertEqual(self.val("%s%d" % (c, r)), w)
        for i, r in enumerate(range(last - 12, last - 2)):
            with self.subTest(row=r):
                self.assertEqual((self.val("N%d" % (i + 1)), self.val("O%d" % (i + 1))),
                                 (agg("AVERAGE", r, r + 3), agg("MAX", last - 9, r + 3)))
        self.assert_same_as_full()
        self.write({"B5": "500", "B30": "-90"})
        self.assert_same_as_full()

    def test_text_criteria_over_keys_of_every_kind(self):
        # A text criterion answers each distinct key once over a shared key
        # column: keys that read alike but differ in kind (1, "1", 1.0,
        # TRUE, a case variant, a blank, an error, a number past 1e15 and
        # its float) must each get their own answer. Seven rows read once
        # (scanned key by key) are the oracle for the same rows fifty times.
        keys = ["North", "north", "1", "=1", "=1.0", "TRUE", "", "=NA()", "10000000000000000",
                "=1E16", "1E+16", "'1", "So", "=2/2"]
        k = len(keys)
        cells = {}
        for r in range(1, 50 * k + 1):
            if keys[(r - 1) % k]:
                cells["C%d" % r] = keys[(r - 1) % k]
            cells["B%d" % r] = str(2 ** ((r - 1) % k))
        crits = ['"North"', '"1"', '"TRUE"', '"1E+16"', '"10000000000000000"', '"So*"', '"=1"', '"<>1"',
                 '"1e+16*"', '"10000000000000000*"']
        for i, c in enumerate(crits):
            cells["I%d" % (i + 1)] = "=SUMIF($C$1:$C$%d,%s,$B$1:$B$%d)" % (50 * k, c, 50 * k)
            cells["J%d" % (i + 1)] = "=SUMIF($C$1:$C$%d,%s,$B$1:$B$%d)*50" % (k, c, k)
        self.put(cells)
        for i in range(len(crits)):
            with self.subTest(criterion=crits[i]):
                self.assertEqual(self.val("I%d" % (i + 1)), self.val("J%d" % (i + 1)))
        self.write({"C%d" % (k + 1): "1", "B%d" % (k + 1): "0"})
        self.assert_same_as_full()


if __name__ == "__main__":
    unittest.main()
