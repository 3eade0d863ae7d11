"""Formula translation observed through evaluation: operators, guards,
branches, "&", omitted arguments, references, names, tables, LET, LAMBDA."""
import unittest

from fbase import FormulaCase


class Operators(FormulaCase):
    def test_precedence_and_power(self):
        self.check_table([
            ("=-2^2", 4), ("=2^3^2", 64), ("=1-2^2", -3), ("=2^-1", 0.5),
            ("=0^0", "#NUM!"), ("=(-8)^(1/3)", "#NUM!"), ("=0^-1", "#DIV/0!"),
            ("=(COUNTA(\"a)\",\"(c\")+1)^2", 9), ("=2*3^2", 18), ("=A1^2", 9),
            ("=50%", 0.5), ("=A1*200%", 6.0), ("=1.5E3+1", 1501.0),
            ('="ABC"="abc"', False), ('="a"+"b"', "#VALUE!"), ('="a"<1', "#VALUE!"),
            ("=A1<>3", False), ("=A1>=3", True), ("=TRUE()", True), ("=false()", False),
        ], {"A1": "3"})

    def test_concatenation(self):
        self.check_table([
            ('=A1&B1="xy"', True), ('="Price: $"&A1', "Price: $x"),
            ('=COUNTIF(C1:C3,">"&D1)', 2), ('="n"&1.5&TRUE', "n1.5TRUE"),
            ("=A1&E1", "x"), ('=SUM(1,2)&"|"&(1&2)', "3|12"),
        ], {"A1": "x", "B1": "y", "C1": "1", "C2": "5", "C3": "9", "D1": "2"})

    def test_references_are_case_sensitive(self):
        self.check_table([
            ("=sum(a1:a3)", "#NAME?"), ("=sum(A1:A3)", 6), ("=Sum( A1 , A2 )", 3),
        ], {"A1": "1", "A2": "2", "A3": "3"})


class GuardsAndBranches(FormulaCase):
    def test_lazy_forms(self):
        self.check_table([
            ("=IF(H1=0,0,1/H1)", 0), ('=IFERROR(1/0,"err")', "err"), ("=ISERROR(1/0)", True),
            ("=ISNA(1/0)", False), ("=ISNONTEXT(1/0)", True), ("=IF(A1, , 2)", 0),
            ("=IF(FALSE,1)", False), ("=IF(TRUE,,)", 0), ("=CHOOSE(3,1,2)", "#VALUE!"),
            ('=SWITCH(9,1,"a","z")', "z"), ('=SWITCH(1,1,"a","z")', "a"), ("=SWITCH(2,1,5)", "#N/A"),
            ("=IFS(FALSE,1)", "#N/A"), ("=IFS(A1,7,TRUE,8)", 7), ("=ISERR(B1)", False),
            ("=ISERR(1/0)", True), ("=ISNA(B1)", True), ("=ERROR.TYPE(1/0)", 2),
            ("=ERRORTYPE(B1)", 7), ("=ERROR.TYPE(1)", "#N/A"), ("=ERROR.TYPE(B2)", 5),
            ("=TYPE(1)", 1), ('=TYPE("a")', 2), ("=TYPE(TRUE)", 4), ("=TYPE(1/0)", 16),
            ("=TYPE({1,2})", 64), ('=IF("IF(1"="x",1,2)', 2), ('=IFERROR(B1,"gone")', "gone"),
            ("=IF(A1,IF(FALSE,1,2),3)", 2), ('=IFERROR(IFERROR(1/0,1/0),"x")', "x"),
        ], {"A1": "TRUE", "B1": "#N/A", "B2": "#NAME?"})

    def test_broken_text_shows_err(self):
        self.check_table([
            ("=SUM(1,2", "#ERR"), ("=1)+(2", "#ERR"), ("=#REF+1", "#ERR"),
("=", "#ERR"),
        ])


class ReferencesAndNames(FormulaCase):
    def test_sheet_qualified_whole_columns_and_rows(self):
        self.check_table([
            ("=Sheet2!A1+1", 11), ("=SUM(Sheet2!A1:B7)", 15), ("=SUM(D:D)", 7),
            ("=SUM($D:$D)", 7), ("=SUM(2:2)", 5), ("=SUM(Sheet2!A:B)", 15),
            ("=ROWS(D:D)", 9),
        ], {"A1": "x", "D1": "1", "D2": "2", "D5": "4", "A2": "1", "C2": "2", "F9": "x"},
            {"Sheet2": {"A1": "10", "B7": "5"}})

    def test_whole_column_grows_with_the_sheet(self):
        self.put({"A1": "1", "A2": "2", "B1": "=SUM(A:A)"})
        self.assertEqual(self.val("B1"), 3)
        self.put({"A40": "10"})
        self.assertEqual(self.val("B1"), 13)

    def test_defined_names_tables_and_named_lambdas(self):
        g = self.g
        g["_names"].update({"Sales": "A1:A3", "Top": "A1", "DBL": "=LAMBDA(x, x*2)",
                            "TWICE": "LAMBDA(v, DBL(v)+0)"})
        g["_tables"]["T1"] = {"hr": 1, "c0": 1, "c1": 2, "dr1": 3, "cols": {"Qty": 0, "Price": 1}}
        cells = {"A1": "1", "A2": "2", "A3": "3", "B1": "Qty", "C1": "Price",
                 "B2": "4", "B3": "5", "C2": "10", "C3": "20"}
        self.put(cells)
        for formula, want in [
            ("=SUM(Sales)", 6), ("=Top*10", 10), ("=DBL(4)", 8), ("=dbl(4)", 8), ("=TWICE(5)", 10),
            ("=SUM(T1[Qty])", 9), ("=SUM(T1[Price])", 30), ("=COUNTA(T1[#All])", 6),
            ("=COUNTA(T1[#Headers])", 2), ("=SUMPRODUCT(T1[Qty],T1[Price])", 140),
            ("=SUM(T1[Nope])", "#NAME?"), ('="Sales"', "Sales"),
        ]:
            with self.subTest(formula=formula):
                self.put({"Z1": formula})
                self.assertEqual(self.val("Z1"), want)

    def test_array_constants_let_lambda(self):
        self.check_table([
            ("=SUM({1,2;3,4})", 10), ('=COUNTA({"a;b","c,d"})', 2),
            ("=LET(x, 1, y, x+2, x*y)", 3), ("=LET(x, 2, x*3)", 6), ("=LAMBDA(x, x*2)(5)", 10),
            ("=LAMBDA(a, b, a+b)(2, 3)", 5), ("=LET(f, LAMBDA(n, n+1), f(f(1)))", 3),
            ("=LET(x, A1, IF(x>1, \"big\", \"small\"))", "big"), ("=LET(x, 1)", "#NAME?"),
            ("=LAMBDA(x, x)", "#CALC!"), ('=LAMBDA(x, "x="&x)(1)', "x=1"), ('=LET(a, "a", a&"a")', "aa"),
        ], {"A1": "5"})

    def test_reference_aware_functions(self):
        self.check_table([
            ("=ROW(C10)", 10), ("=ROW()", 1), ("=COLUMN()", 26), ("=COLUMN(D1)", 4),
            ("=SUM(COLUMN(D1:F1))", 15), ("=SUM(ROW(A2:A4))", 9), ("=ROW($B$7)", 7),
            ("=ISREF(A1)", True), ("=ISREF(1)", False), ("=SHEETS()", 3), ("=ISBLANK(Q9)", True),
            ("=ISBLANK(A1)", False), ("=SHEET()", 1),
        ], {"A1": "1"})

    def test_omitted_arguments(self):
        self.check_table([
            ("=ROUND(2.5,)", 3.0), ("=SUM(1,,2)", 3), ("=IF(TRUE,,1)", 0),
            ("=RANDARRAY(2,,5,5)", 5.0), ("=SUM(1, \n,2)", 3), ('=LEN("a,,b")', 4), ("=SUM(,1)", 1),
            ("=SUM( )", 0), ("=PV(0,2,\t,)", 0),
        ])

    def test_dotted_names(self):
        self.check_table([
            ("=CEILING.PRECISE(2.1,1)", 3), ("=iso.ceiling(-2.5, 2)", -2),
            ("=NO.SUCH(1)", "#NAME?"), ("=STDEV.S(A1:A3)", 1.0),
        ], {"A1": "1", "A2": "2", "A3": "3"})

    def test_prep_output(self):
        prep = self.g["_prep"]
        for text, want in [
            ("Sheet2!A1:B5", '_rng("Sheet2","A1","B5")'),
            ("A1", '_cell("Data","A1")'),
            ('LOG10(A1)&"X5"', '_CAT(LOG10(_cell("Data","A1")),"X5")'),
            ("TAKE(A1:B2, , 2)", 'TAKE(_rng("Data","A1","B2"), None, 2)'),
            ("PV(1, 2, , 1)", "PV(1, 2, 0, 1)"),
            ("{1,2;3,4}", "[[1,2],[3,4]]"),
            ("IF(A1=1,2)", '_IF_LAZY(_cell("Data","A1")==1, lambda: (2))'),
            ("OFFSET(B3:C4,1,1)", '_offset("Data",1,3,1,1)'),
        ]:
            with self.subTest(text=text):
                self.assertEqual(prep("Data", text), want)


if __name__ == "__main__":
    unittest.main()
