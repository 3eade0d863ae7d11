"""Code kept with a workbook: formula functions written in code, module
procedures and macro names (the parts no tool call reaches)."""
import json

from apptest import AppCase


class FormulaFunctionsTest(AppCase):
    def apply(self, src):
        return self.g["_py_apply"](src)

    def values(self, cells):
        ans = json.loads(self.app.call("write", json.dumps({"cells": cells})))
        return ans["values"]

    def test_apply_registers_and_reports(self):
        ok, msg = self.apply('def sum(x):\n    return 0\n\ndef DOUBLE(x):\n    """Twice."""\n    return x * 2\n\n'
                             'def total(xs, start=0):\n    return [xs, start]\n\ndef _hidden():\n    return 1\n')
        self.assertTrue(ok)
        self.assertEqual(msg, "✓ Ready: DOUBLE(x), TOTAL(xs, start)\n"
                              "⚠ Not used (a built-in function has this name): SUM")
        self.assertEqual(self.g["_py_docs"]["DOUBLE"], ("DOUBLE(x)", "Twice."))

    def test_arguments_arrive_as_lists(self):
        self.apply("def SHAPE(x):\n    return repr(x)\n")
        got = self.values({"A1": "1", "A2": "2", "A3": "3", "B1": "x",
                           "C1": "=SHAPE(A1:A3)", "C2": "=SHAPE(A1:B2)", "C3": "=SHAPE(D9)", "C4": "=SHAPE(A1:B1)"})
        self.assertEqual([got[k] for k in ("C1", "C2", "C3", "C4")],
                         ["[1, 2, 3]", "[[1, 'x'], [2, None]]", "None", "[1, 'x']"])

    def test_failing_source_keeps_the_old_functions(self):
        self.apply("def DOUBLE(x):\n    return x * 2\n")
        ok, msg = self.apply("def DOUBLE(x):\n    return 3 * x\nraise ValueError('no')\n")
        self.assertEqual((ok, msg), (False, "⚠ The code has an error: no"))
        self.assertEqual(self.values({"A1": "=DOUBLE(4)"})["A1"], 8)

    def test_dropped_function_is_no_longer_found(self):
        self.apply("def DOUBLE(x):\n    return x * 2\n")
        self.assertEqual(self.values({"A1": "=DOUBLE(4)"})["A1"], 8)
        self.apply("def TRIPLE(x):\n    return x * 3\n")
        self.assertEqual(self.values({"A2": "=A1+1"})["A2"], "#NAME?")
        self.assertNotIn("DOUBLE", self.g["_funcs"])

    def test_untrusted_load_asks_and_keeps_them_off(self):
        self.g["_py_load"]("def DOUBLE(x):\n    return x * 2\n", False)
        self.assertNotIn("DOUBLE", self.g["_funcs"])
        self.assertFalse(self.g["_py_on"])
        self.g["_py_load"]("def DOUBLE(x):\n    return x * 2\n", True)
        self.assertIn("DOUBLE", self.g["_funcs"])
        self.assertTrue(self.g["_py_on"])


class ModuleProceduresTest(AppCase):
    def test_running_a_procedure(self):
        run = self.g["_mod_run"]
        two = "def A():\n    log('a')\n\ndef B():\n    log('b')\n\ndef helper(x):\n    return x\n"
        cases = [
            ("def Only():\n    log('only')\n", "", ("", ["only"])),
            (two, "", ("Put the cursor in a procedure (def name():) and press F5. Procedures: A, B", [])),
            ("x = 1\n", "", ("Put the cursor in a procedure (def name():) and press F5. "
                             "This module has none yet.", [])),
            (two, "helper", ("helper is not a procedure of M (a def with no arguments).", [])),
        ]
        for code, proc, want in cases:
            with self.subTest(code=code, proc=proc):
                self.g["_modules"]["M"] = code
                rec = run("M", code, proc)
                self.assertEqual((rec["error"], rec["log"]), want)

    def test_macro_names(self):
        save = self.g["_macro_save_as"]
        self.assertEqual(save("2nd", "x"), "Macro names: letters, digits and _ only, starting with a letter.")
        self.assertEqual(save("Report_1", "a = 1"), "")
        self.assertEqual(save("Report_1", "a = 2"), "")
        self.assertEqual(self.g["_macros"], {"Report_1": "a = 2"})
