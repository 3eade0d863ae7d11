"""Values, errors, cell keys and how formulas read cells."""
import unittest

from apptest import AppCase


class KeysTest(AppCase):
    def test_split_and_join(self):
        g = self.g
        cases = [
            ("A1", (0, 1)), ("Z9", (25, 9)), ("AA10", (26, 10)),
            ("AZ1000000", (51, 1000000)), ("B7:C9", (1, 7)), ("BA1", (52, 1)),
        ]
        for key, pair in cases:
            with self.subTest(key=key):
                self.assertEqual(g["_split"](key), pair)
                self.assertEqual(g["_join"](*pair), key.split(":")[0])

    def test_collet(self):
        for i, letters in [(0, "A"), (25, "Z"), (26, "AA"), (51, "AZ"), (701, "ZZ"), (702, "AAA")]:
            with self.subTest(i=i):
                self.assertEqual(self.g["_collet"](i), letters)
                self.assertEqual(self.g["_colnum"](letters), i)

    def test_split_refuses_text_without_letters_and_digits(self):
        for key in ["7", "A", "a1", "$A$1", ""]:
            with self.subTest(key=key):
                with self.assertRaises(AttributeError):
                    self.g["_split"](key)


class BlankTest(AppCase):
    def test_blank_behaves_as_empty_cell(self):
        B = self.g["_BLANK"]
        self.assertEqual(str(B), "")
        self.assertEqual(repr(B), "0")
        self.assertEqual(B + 2, 2)
        self.assertEqual(len(str(B)), 0)
        self.assertEqual(round(B), 0)
        self.assertEqual(hash(B), 0)
        self.assertEqual(str(B) + "x", "x")
        self.assertEqual(f"{B}", "")

    def test_blank_equality(self):
        B = self.g["_BLANK"]
        cases = [(None, True), ("", True), (0, True), (0.0, True), (-0.0, True),
                 (False, False), (True, False), ("0", False), (1, False), ([], False)]
        for other, eq in cases:
            with self.subTest(other=other):
                self.assertIs(B == other, eq)
                self.assertIs(B != other, not eq)


class ErrorsTest(AppCase):
    def test_error_set(self):
        errs = self.g["_XL_ERRORS"]
        self.assertEqual(len(errs), 17)
        for e in ["#DIV/0!", "#N/A", "#CIRC", "#ERR", "#NULL"]:
            self.assertIn(e, errs)
        for e in ["#SPILL", "#CALC", "#FOO"]:
            self.assertNotIn(e, errs)

    def test_full_names(self):
        full = self.g["_ERR_FULL"]
        cases = [("#DIV/0", "#DIV/0!"), ("#VALUE", "#VALUE!"), ("#NUM", "#NUM!"),
                 ("#REF", "#REF!"), ("#NAME", "#NAME?"), ("#NULL", "#NULL!"),
                 ("#SPILL", "#SPILL!"), ("#CALC", "#CALC!"), ("#N/A", "#N/A"),
                 ("#DIV/0!", "#DIV/0!"), ("text", "text"), (5, 5)]
        for v, want in cases:
            with self.subTest(v=v):
                self.assertEqual(full(v), want)

    def test_errstr(self):
        e = self.g["_ERRSTR"]
        for v, want in [("#N/A", True), ("#anything", True), ("N/A", False), ("", False), (3, False)]:
            with self.subTest(v=v):
                self.assertIs(e(v), want)


class LiteralTest(AppCase):
    def test_lit(self):
        lit = self.g["_lit"]
        cases = [
            ("true", True), ("FALSE", False), ("TRUE ", "TRUE "), ("007", 7),
            ("1,000", "1,000"), ("N/A", "N/A"), (" 12 ", 12), ("1.5e3", 1500.0),
            ("-3", -3), ("+.5", 0.5), ("", ""), ("abc", "abc"), ("12abc", "12abc"),
            ("Item", "Item"), ("nope", "nope"), ("fALSE", False), ("tree", "tree"),
            ("E5", "E5"), ("alpha", "alpha"), ("INF", float("inf")),
        ]
        for text, want in cases:
            with self.subTest(text=text):
                got = lit(text)
                self.assertEqual(got, want)
                self.assertIs(type(got), type(want))

    def test_lit_special_floats(self):
        import math
        self.assertTrue(math.isnan(self.g["_lit"]("nan")))
        self.assertEqual(self.g["_lit"]("inf"), float("inf"))
        self.assertEqual(self.g["_lit"]("Infinity"), float("inf"))

    def test_celltext(self):
        t = self.g["_celltext"]
        cases = [
            (2.0, "2"), (0.1 + 0.2, "0.3"), (1e15, "1e+15"), (-3.0, "-3"),
            (1.5, "1.5"), (10 ** 20, "100000000000000000000"), (True, "TRUE"),
            (False, "FALSE"), (self.g["_BLANK"], ""), (None, ""), ("x", "x"),
            ("#N/A", "#N/A"), (2 / 3, "0.666666666666667"), (-0.0, "0"),
        ]
        for v, want in cases:
            with self.subTest(v=v):
                self.assertEqual(t(v), want)


class ArrTest(AppCase):
    def test_elementwise_against_scalar(self):
        Arr = self.g["_Arr"]
        a = Arr([[10], [30], ["x"], [self.g["_BLANK"]], [25]])
        self.assertEqual(list(a > 25), [[False], [True], [False], [False], [False]])
        self.assertEqual(list(a != 25), [[True], [True], [True], [True], [False]])
        self.assertEqual(list(a == 25), [[False], [False], [False], [False], [True]])
        self.assertEqual(list(a <= 10), [[True], [False], [False], [True], [False]])
        self.assertIsInstance(a >= 1, Arr)

    def test_list_comparison_stays_plain(self):
        Arr = self.g["_Arr"]
        self.assertIs(Arr([[1, 2]]) == [[1, 2]], True)
        self.assertIs(Arr([[1, 2]]) != [[1, 2]], False)
        self.assertIs({"k": Arr([[1]])} == {"k": Arr([[1]])}, True)


class ReadCellsTest(AppCase):
    def setUp(self):
        super().setUp()
        gv = self.g["_gval"]
        gv.clear()
        gv.update({"Sheet1!A1": 1, "Sheet1!B1": 2, "Sheet1!A2": "#N/A",
                   "Sheet2!C3": "t", "Sheet1!AZ5": 9})

    def test_cell(self):
        cell = self.g["_cell"]
        self.assertEqual(cell("Sheet1", "A1"), 1)
        self.assertIs(cell("Sheet1", "C9"), self.g["_BLANK"])
        self.assertEqual(cell("Sheet2", "C3"), "t")
        with self.assertRaises(ValueError) as cm:
            cell("Sheet1", "A2")
        self.assertEqual(str(cm.exception), "A2 is #N/A")

    def test_range_keeps_shape_and_errors(self):
        rng = self.g["_rng"]
        B = self.g["_BLANK"]
        r = rng("Sheet1", "B2", "A1")
        self.assertEqual(list(r), [[1, 2], ["#N/A", B]])
        self.assertIs(r[1][1], B)
        self.assertEqual(r.src, ("Sheet1", 1))
        self.assertEqual(self.g["_rng_keys"]("Sheet2", "A1", "B2"),
                         [["Sheet2!A1", "Sheet2!B1"], ["Sheet2!A2", "Sheet2!B2"]])

    def test_spec_keys(self):
        sk = self.g["_spec_keys"]
        cases = [
            ("B5", False, ["Sheet1!B5"]),
            ("A2:A3", False, ["Sheet1!A2", "Sheet1!A3"]),
            ("Sheet2!$B$1:C1", False, ["Sheet2!B1", "Sheet2!C1"]),
            ("sheet2!b1", True, ["sheet2!B1"]),
            ("b1", False, []), ("", False, []), ("!!", False, []), (None, False, []),
        ]
        for text, upper, want in cases:
            with self.subTest(text=text):
                self.assertEqual(sk(text, upper), want)

    def test_indirect(self):
        ind = self.g["_indirect"]
        self.assertEqual(ind("Sheet1", ' "$A$1" '), 1)
        self.assertEqual(ind("Sheet2", "Sheet1!A1:B1"), [[1, 2]])
        self.assertEqual(ind("Sheet1", "Sheet2!C3", False), "t")
        for text in ["hello", "A1:", "a1", "Sheet1!"]:
            with self.subTest(text=text):
                with self.assertRaises(ValueError):
                    ind("Sheet1", text)

    def test_offset(self):
        off = self.g["_offset"]
        self.assertEqual(off("Sheet1", 0, 1, 0, 1), 2)
        self.assertEqual(list(off("Sheet1", 0, 1, 0, 0, 1, 2)), [[1, 2]])
        self.assertEqual(off("Sheet1", 0, 1, 0, -1), "#REF")
        self.assertEqual(off("Sheet1", 0, 1, -1, 0), "#REF")
        self.assertEqual(off("Sheet1", 50, 5, 0, 1), 9)
        # nothing stops a target past the right edge: it reads as empty
        self.assertIs(off("Sheet1", 51, 1, 0, 5), self.g["_BLANK"])


if __name__ == "__main__":
    unittest.main()
