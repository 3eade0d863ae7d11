"""The function catalogue, its help tables and the function list."""
import unittest

from fbase import FormulaCase


class Catalogue(FormulaCase):
    def test_catalogue_shape(self):
        b = self.g["_BUILTINS"]
        self.assertEqual(len(b), 481)
        self.assertIs(b["TRUE"], True)
        self.assertIs(b["FALSE"], False)
        for name in ("_FORMULATEXT", "_ISFORMULA", "_SHEETIDX", "_CELL", "AI", "DBROWS", "TDISTL"):
            self.assertIn(name, b)
        for name in ("ERRORTYPE", "TYPE", "GETPIVOTDATA", "LAMBDA", "OFFSET"):
            self.assertNotIn(name, b)
        self.assertEqual(b["ROW"](), 0)
        self.assertEqual(b["INDIRECT"]("A1"), "#REF")

    def test_help_table(self):
        g = self.g
        h = g["_FN_HELP"]
        self.assertEqual(len(h), 477)
        self.assertEqual(list(h)[-1], "AI")
        for name, row in [
            ("SUM", ("Math & Trig", "SUM(number1, [number2], …)", "Adds all the numbers in a range of cells.")),
            ("AVG", ("Other", "AVG(number1, [number2], …)", "Returns the average of its arguments (the same as AVERAGE).")),
            ("RANDBETWEEN", ("Math & Trig", "RANDBETWEEN(low, high)", "Random integer in a range (recalculates).")),
            ("LET", ("Math & Trig", "LET(name1, value1, …, calculation)", "Names intermediate results inside a formula.")),
            ("OFFSET", ("Lookup & Reference", "OFFSET(ref, rows, cols, [h], [w])", "A range shifted from a reference.")),
            ("AI", ("Text", "AI(prompt, [cells], …)",
                    "Asks the AI model set in Tools ▸ AI ▸ AI Settings and puts its answer in the cell.")),
        ]:
            with self.subTest(name=name):
                self.assertEqual(h[name], row)
        for name, cat in [("NORMDIST", "Compatibility"), ("TDIST", "Compatibility"), ("CEILING", "Compatibility"),
                          ("FLOOR", "Compatibility"), ("STDEVP", "Compatibility"), ("VARP", "Compatibility"),
                          ("ENCODEURL", "Web"), ("DBSUM", "Database"), ("INDIRECT", "Lookup & Reference")]:
            with self.subTest(name=name):
                self.assertEqual(h[name][0], cat)
        b = g["_BUILTINS"]
        without = {"TDISTL", "TRUE", "FALSE", "_FORMULATEXT", "_ISFORMULA", "_SHEETIDX", "_CELL"}
        self.assertEqual(set(h) - set(b), {"GETPIVOTDATA", "LAMBDA", "OFFSET"})
        self.assertEqual(set(b) - set(h), without)
        cats = set(g["_FN_CATS"]) | {"Compatibility", "Web"}
        for name, (cat, syntax, desc) in h.items():
            with self.subTest(name=name):
                self.assertIn(cat, cats)
                self.assertEqual(syntax[:syntax.find("(")].replace(".", ""), name)
                self.assertTrue(syntax.endswith(")"), syntax)
                self.assertTrue(desc.endswith("."), desc)

    def test_function_list(self):
        g = self.g
        g["_names"]["SQ"] = "=LAMBDA(x, x*x)"
        names = g["_ac_refresh"]()
        self.assertIn("SQ", names)
        self.assertIn("SUM", names)
        for hidden in ("_CELL", "TRUE", "FALSE"):
            self.assertNotIn(hidden, names)
        self.assertEqual(names, sorted(names))
        self.assertEqual(g["_fn_doc"]("SQ"), ("Named LAMBDA", "SQ(x)", "A LAMBDA defined in the Name Manager."))
        self.assertEqual(g["_fn_doc"]("SUM")[1], "SUM(number1, [number2], …)")

    def test_rank_and_hint(self):
        g = self.g
        for name, query, want in [("SUM", "sum", 0), ("SUMIF", "SUM", 1), ("DSUM", "sum", 2),
                                  ("COUNTIF", "criterion cells", 3), ("PI", "zzz", None), ("PI", "", 2),
                                  ("SUMIF", "=SUMIF(A1", 0)]:
            with self.subTest(name=name, query=query):
                self.assertEqual(g["_fn_rank"](name, query), want)
        for syntax, want in [("PI()", "No arguments"), ("SUM(number1, [number2], …)", "1+ arguments (add more as needed)"),
                             ("ROUND(number, [num_digits])", "1 required, 1 optional"),
                             ("MOD(number, divisor)", "2 arguments required"), ("ABS(number)", "1 argument required")]:
            with self.subTest(syntax=syntax):
                self.assertEqual(g["_fn_arg_hint"](syntax), want)


if __name__ == "__main__":
    unittest.main()
