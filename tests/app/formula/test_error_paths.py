"""Error values through functions compiled without their error values
marked: each argument place given an error cell, a function's error, a
text, a blank and a logical, alone and in a column of formulas that share
one compiled function, must answer what the marked run answers."""
import unittest

from fbase import FormulaCase

CELLS = {
    "A1": "=NA()", "A2": "=1/0", "A3": "abc", "A5": "TRUE", "A6": "7", "A7": '="#N/A"', "A8": "2",
    "B1": "10", "B2": "20", "B3": "=NA()", "E1": "x", "E2": "7", "E3": "2",
}

# (formula, value); A4 is blank.
TABLE = [
    ("=LEN(A1)+MOD(A3,3)", "#N/A"), ("=LEN(A3)+MOD(A1,3)", "#N/A"), ("=LEN(A3)+MOD(A3,3)", "#VALUE!"),
    ("=LEN(A4)+MOD(A4,3)", 0), ("=LEN(A5)+MOD(A5,3)", 5), ("=LEN(A7)+MOD(A8,3)", "#N/A"),
    ("=LEN(NA())+MOD(A8,3)", "#N/A"), ("=LEN(A8)+MOD(NA(),3)", "#N/A"), ("=MOD(A8,0)+1", "#DIV/0!"),
    ("=MOD(1/0,A8)+1", "#DIV/0!"), ("=LEN(MOD(A8,A4))+0", "#DIV/0!"), ("=LEN(MOD(NA(),A8))+0", "#N/A"),
    ("=ISNA(LEN(NA())+MOD(A8,2))", True), ("=ISNA(LEN(A3)+MOD(A3,2))", False),
    ("=MOD(A1,2)&LEN(A8)", "#N/A"), ("=LEN(A7)>MOD(A1,5)", "#N/A"), ('=LEN("ab")>MOD(A8,5)', False),
    ("=MOD(TRUE,2)&LEN(A5)", "14"), ("=LEN(NA())+A1", "#N/A"),
    ("=INDEX(B1:B3,MATCH(A1,E1:E3,0))", "#N/A"), ("=INDEX(B1:B3,MATCH(A3,E1:E3,0))", "#N/A"),
    ("=INDEX(B1:B3,MATCH(E3,E1:E3,0))", "#N/A"), ("=INDEX(B1:B3,MATCH(7,E1:E3,0))", 20),
    ("=INDEX(B1:B3,MATCH(0,E1:E3,0))+1", "#N/A"), ("=INDEX(B1:B3,MATCH(7,E1:E3,0))+1", 21),
    ("=ISERR(INDEX(B1:B3,MATCH(0,E1:E3,0)))", False), ("=ISNA(INDEX(B1:B3,MATCH(0,E1:E3,0)))", True),
    ("=ERROR.TYPE(INDEX(B1:B3,MATCH(0,E1:E3,0)))", 7), ("=INDEX(B1:B3,1,MATCH(0,E1:E3,0))", "#N/A"),
    ("=INDEX(MATCH(0,E1:E3,0),1)", "#N/A"), ("=INDEX(B1:B3,A3)", "#VALUE!"), ("=INDEX(B1:B3,A7)", "#N/A"),
    ("=INDEX(B1:B3,A2,1)", "#DIV/0!"), ("=INDEX(B1:B3,(MATCH(0,E1:E3,0)))", "#N/A"),
    ('=INDEX(B1:B3,MATCH(E3,E1:E3,0))&"y"', "#N/A"), ("=INDEX(B1:B3,MOD(A3,2)+1)", "#VALUE!"),
    ('=INDEX(B1:B3,MATCH("#N/A",E1:E3,0))', "#N/A"), ("=INDEX(B1:B3,VLOOKUP(0,E1:E3,1,FALSE))", "#N/A"),
    ("=INDEX(B1:B3,MATCH(A5,E1:E3))", "#N/A"), ("=MATCH(A8,E1:E3,0)", 3), ("=MATCH(2,E1:E3,1)", 3),
    ("=MATCH(A3,E1:E3,0)", "#N/A"), ("=MATCH(A1,E1:E3,0)", "#N/A"), ('=MATCH("x",E1:E3,0)', 1),
    ("=VLOOKUP(A8,E1:E3,1,FALSE)", 2), ("=VLOOKUP(A6,E1:E3,1)", 2), ('=VLOOKUP("x",E1:E3,1,FALSE)', "x"),
    ("=VLOOKUP(A2,E1:E3,1,FALSE)", "#DIV/0!"), ("=VLOOKUP(A8,E1:E3,A3,FALSE)", "#VALUE!"),
    ("=ROUND(A3,1)", "#VALUE!"), ("=ROUND(A1,1)", "#N/A"), ("=ROUND(A4,1)", 0), ("=ROUND(A5,0)", 1),
    ("=ROUND(A8/3,2)", 0.67), ("=ROUND(-2.5,0)", -3), ("=ROUND(1.005,2)", 1.01), ("=ROUND(A6,A3)", "#VALUE!"),
    ("=ROUND(NA(),1)+1", "#N/A"), ("=ROUND(A3,1)+1", "#VALUE!"), ("=ROUND(1/0,1)", "#DIV/0!"), ("=INDEX(FILTER(B1:B2,B1:B2>100),MATCH(0,E1:E3,0))", "#CALC!"),
]


class UnmarkedErrors(FormulaCase):
    def test_each_place_given_each_kind(self):
        self.check_table(TABLE, CELLS)

    def test_a_column_of_one_shape_equals_a_cold_recalculation(self):
        # Formulas filled down share one compiled function; the values after
        # the open equal a recalculation with every cache emptied.
        g = self.g
        cells = dict(CELLS)
        shapes = ["=LEN(A{r})+MOD(A{r},3)", "=INDEX(B1:B3,MATCH(A{r},E1:E3,0))",
                  "=INDEX(B1:B3,MATCH(A{r},E1:E3,0))+1", "=ISERR(INDEX(B1:B3,MATCH(A{r},E1:E3,0)))"]
        for c, s in zip("PQRS", shapes):
            for r in range(1, 9):
                cells["%s%d" % (c, r)] = s.format(r=r)
        self.put(cells)
        got = dict(g["_gval"])
        g["_rc_sig"][0] = None
        g["recalc"]()
        self.assertEqual(got, dict(g["_gval"]))
        self.assertEqual([self.val("Q%d" % r) for r in range(1, 9)],
                         ["#N/A", "#DIV/0!", "#N/A", "#N/A", "#N/A", 20, "#N/A", "#N/A"])
        self.assertEqual([self.val("P%d" % r) for r in range(1, 9)],
                         ["#N/A", "#DIV/0!", "#VALUE!", 0, 5, 2, "#N/A", 3])


if __name__ == "__main__":
    unittest.main()
