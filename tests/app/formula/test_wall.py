"""The name wall: hostile formula text never reaches anything but the
catalogue, and every failure maps to its error value."""
import unittest

from fbase import FormulaCase


class Wall(FormulaCase):
    def test_hostile_formulas_show_name_error(self):
        hostile = [
            '=__import__("os")', '=(_os.remove)("file")', '=open("x")', "=A1.real",
            '=f"{1}"', "=SUM.__class__", "=(lambda: 1).__code__", '=eval("1")',
            '=exec("x=1")', "=getattr(SUM, 'x')", "=globals()", "=SUM(A1).real",
            "=[x for x in ().__class__.__bases__]", '=b"x"', '=rb"x"', "=ｏｐｅｎ(\"x\")",
            "=A1 .imag", "=breakpoint()", "=(1).bit_length()", "=_BUILTINS",
            "=LAMBDA(x, x.real)(1)", "=__builtins__",
            "=vars()", "=dir()", '=compile("1","","eval")',
            "=LET(x, SUM, x.__globals__)", "=1 if True else open", "=import os",
        ]
        for formula in hostile:
            with self.subTest(formula=formula):
                self.assertEqual(self.calc(formula, {"A1": "4"}), "#NAME?")
                self.assertIn(self.g["_cur"] + "!Z1", self.g["_errdet"])

    def test_refused_text_is_never_run(self):
        # A refused formula would raise before touching anything; the
        # namespace function proves nothing ran: a counter stays at 0.
        calls = []
        self.g["_funcs"]["TOUCH"] = lambda *a: calls.append(a) or 1
        try:
            self.g["_rc_cache_check"]()
            self.assertEqual(self.calc("=TOUCH(1)+A1.real"), "#NAME?")
            self.assertEqual(calls, [])
            self.assertEqual(self.calc("=TOUCH(1)"), 1)
        finally:
            del self.g["_funcs"]["TOUCH"]

    def test_allowed_shapes(self):
        self.check_table([
            ("=1.5E3+1", 1501.0), ("=LET(x, 2, x*3)", 6),
            ('="a.b"&"__x__"', "a.b__x__"), ('="open(1)"', "open(1)"),
        ])

    def test_quoted_texts_are_blanked_before_the_names_are_read(self):
        # (code, refusal): a quote closes on its own line only, a backslash
        # takes the next character, a quote glued to a name is a prefix.
        strip = self.g["_strip_quoted"]
        for src, want in [
            ('A("x.y",1)', ('A("",1)', None)), ('"a\\"b".x', ('"".x', None)),
            ('"abc', ('"abc', None)), ('"a\nb" + "c"', (None, 'b"')), ("f'{x}'", (None, "f'")),
            ("'a' + \"b'\"", ('"" + ""', None)), ("x+1", ("x+1", None)), ('"a\\', ('"a\\', None)),
            ("B(\"\",'')", ('B("","")', None)),
        ]:
            with self.subTest(src=src):
                self.assertEqual(strip(src), want)

    def test_safe_but_odd_text_is_a_value_error(self):
        # A subscript of a text by a text cannot reach anything: it fails.
        self.assertEqual(self.calc('="a"["__class__"]'), "#VALUE!")

    def test_error_mapping(self):
        self.check_table([
            ("=1/0", "#DIV/0!"), ("=SQRT(-1)", "#NUM!"), ("=NOSUCHFN(1)", "#NAME?"),
            ('=1+"a"', "#VALUE!"), ("=A1", "#N/A"), ("=A2+1", "#DIV/0!"),
            ("=EXP(1000)", "#NUM!"), ("=B1", "#NUM!"), ("=SUM(A1:A2)", "#N/A"),
            ("=FACT(1.5E300)", "#NUM!"), ("=ROUND(1,2,3)", "#VALUE!"),
        ], {"A1": "#N/A", "A2": "#DIV/0!", "B1": "#text"})

    def test_wall_fn(self):
        g = self.g
        f = g["_wall_fn"]("x*2+SUM(y)", {"SUM": g["_BUILTINS"]["SUM"]}, ("x", "y"))
        self.assertEqual(f(3, [[1, 2]]), 9)
        for bad in ("x.real", "__import__('os')", "open('f')", "f'{x}'"):
            with self.subTest(expr=bad):
                with self.assertRaises(NameError):
                    g["_wall_fn"](bad, {}, ("x",))
        with self.assertRaises(SyntaxError):
            g["_wall_fn"]("x +", {}, ("x",))

    def test_expr_unsafe_reports_first_refusal(self):
        u = self.g["_expr_unsafe"]
        for src, want in [
            ("SUM(1)", None), ("x.y", ".y"), ('u"a"', 'u"'), ("a__b", "__"),
            ("lambda X=(1): X", None), ("lambda X, Y: X+Y+Z", "Z"), ("1e5+2.E3", None),
            ('"#".join', ".join"), ("1 # comment open()", None),
        ]:
            with self.subTest(src=src):
                self.assertEqual(u(src, {"SUM": 1}), want)

    def test_wrong_argument_count_explains_with_syntax(self):
        fe = self.g["_friendly_err"]
        e = TypeError("<lambda>() takes 2 positional arguments but 3 were given")
        self.assertEqual(fe("=SUMIF(A1,1,2,3)", e),
                         "wrong number of arguments — SUMIF(range, criteria, [sum_range])")
        self.assertEqual(fe("=FOO(1)", e),
                         "wrong number of arguments — the fx button shows each function's syntax")
        self.assertEqual(fe("=1", ValueError("")), "evaluation failed")
        # Catalogue functions written as defs name their arity the language's way.
        for formula, message, syntax in [
            ("=RANDBETWEEN(1)", "RANDBETWEEN() missing 1 required positional argument: 'b'", "RANDBETWEEN(low, high)"),
            ("=SUMIF(A1,1,2,3)", "SUMIF() takes from 2 to 3 positional arguments but 4 were given",
             "SUMIF(range, criteria, [sum_range])"),
        ]:
            with self.subTest(formula=formula):
                self.assertEqual(fe(formula, TypeError(message)), "wrong number of arguments — " + syntax)
        self.assertEqual(fe("=A1", TypeError("unsupported operand type(s) for +: 'int' and 'str'")),
                         "unsupported operand type(s) for +: 'int' and 'str'")


if __name__ == "__main__":
    unittest.main()
