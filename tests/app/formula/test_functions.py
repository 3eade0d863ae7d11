"""Number formats and TEXT, criteria and conditional aggregates, and the
mathematics and aggregate functions."""
import unittest

from fbase import FormulaCase


class NumberFormats(FormulaCase):
    def test_text_codes(self):
        t = self.g["_texttfmt"]
        for value, code, want in [
            (1234.5, "#,##0.00", "1,234.50"), (0.5, "0.0%", "50.0%"),
            (-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"), (0, '0;-0;"zero"', "zero"),
            (45678, "yyyy-mm-dd", "2025-01-21"), (0.75, "h:mm AM/PM", "6:00 PM"),
            (1.5, "[h]:mm", "36:00"), (1.5, "# ?/?", "1 1/2"), (0.5, ".00", ".50"),
            (12345, "0.00E+00", "1.23E+04"), ("abc", "0.00", "abc"), ("abc", '0;0;0;"<"@">"', "<abc>"),
            (-5, "0", "-5"), (1234567, "#,##0,", "1,235"), (3.14159, "0.0", "3.1"),
            (7, "000", "007"), (0.25, "# ?/4", "  1/4"), (45678, "ddd d mmm yy", "Tue 21 Jan 25"),
            (45678, "dddd, mmmm d", "Tuesday, January 21"), (0.5, "hh:mm:ss", "12:00:00"),
            (0.000011574, "h:mm:ss.00", "0:00:01.00"), (1.25, "0.0#", "1.25"), (1.2, "0.0#", "1.2"),
            ("45678", "yyyy", "2025"), (True, "0", "TRUE"), (5, "General", "5"),
            (123456, "##0.0E+0", "123.5E+3"), (0.1, "mm:ss", "24:00"),
        ]:
            with self.subTest(value=value, code=code):
                self.assertEqual(t(value, code), want)

    def test_kinds_and_serials(self):
        g = self.g
        for value, kind, want in [
            (1234.5, "cur:0", "$1,234"), (0.1234, "pct", "12.3%"), (45678, "date", "2025-01-21"),
            (12345, "sci", "1.23E+04"), (-1234.5, "cur", "$-1,234.50"), (3.14159, "num:3", "3.142"),
            (1234567.891, "comma", "1,234,567.89"), (0.75, "time", "18:00"), ("x", "num", "x"),
            (2.5, "custom|0.0", "2.5"), ("", "cur", ""),
        ]:
            with self.subTest(value=value, kind=kind):
                self.assertEqual(g["_applyfmt"](value, kind), want)
        for serial, ymd in [(59, (1900, 2, 28)), (60, (1900, 2, 29)), (61, (1900, 3, 1)),
                            (15, (1900, 1, 15)), (0, (1899, 12, 31)), (25569, (1970, 1, 1)),
                            (2958465, (9999, 12, 31))]:
            with self.subTest(serial=serial):
                self.assertEqual(tuple(g["_ymd"](serial)), ymd)
        for args, serial in [((1900, 1, 15), 15), ((1900, 3, 1), 61), ((2024, 15, 1), 45717),
                             ((2024, 3, 0), 45351), ((1970, 1, 1), 25569)]:
            with self.subTest(args=args):
                self.assertEqual(g["_serial"](*args), serial)

    def test_automatic_date_formats(self):
        auto = self.g["_auto_datefmt"]
        for text, want in [("=DATE(2024,1,1)", "date"), ("=today()", "date"), ("=TIME(1,2,3)", "time"),
                           ("=WORKDAY.INTL(A1,3)", None), ("=1+DATE(2024,1,1)", None), ("=SUM(A1)", None)]:
            with self.subTest(text=text):
                self.assertEqual(auto(text), want)

    def test_rounding_rule(self):
        r = self.g["_xlround"]
        for x, n, want in [(2.5, 0, 3.0), (-2.5, 0, -3.0), (2.675, 2, 2.68), (1.2349999999, 2, 1.23),
                           (1234.5, -2, 1200.0), (-0.5, 0, -1.0), ("x", 0, "#VALUE!")]:
            with self.subTest(x=x, n=n):
                self.assertEqual(r(x, n), want)
        # Plain numbers to whole digit counts take a shorter way: the same
        # as the digit count given as a float, which goes the general way.
        for x in [0, 7, -7, 2 ** 53 + 1, -(10 ** 20), 0.125, -0.125, 1.005, 2.675, -2.675, 1e-9, 123456.789e10,
                  -0.0, 0.5, 1.4999999999999998, True, self.g["_BLANK"]]:
            for n in [0, 1, 2, 3, 9, 15, 16]:
                with self.subTest(x=x, n=n):
                    got, plain = r(x, n), r(x, float(n))
                    self.assertEqual((got, type(got), str(got)), (plain, type(plain), str(plain)))

    def test_text_function_and_datefmt(self):
        self.check_table([('=TEXT(A1,"0.0")', "2.5"), ('=TEXT(0.5,"0%")', "50%")], {"A1": "2.5"})
        isd = self.g["_is_datefmt"]
        for code, want in [("yyyy-mm-dd", True), ("m/d", True), ("0.00", False), ("mm:ss", True),
                           ("#,##0 m", False)]:
            with self.subTest(code=code):
                self.assertEqual(isd(code), want)


class Criteria(FormulaCase):
    def test_criteria(self):
        cells = {"A1": "apple", "A2": "Apple", "A3": "apricot", "B1": "1", "B2": "TRUE", "B3": "'x",
                 "C1": "b", "C2": "c", "C3": "d", "D1": "3", "D2": "6", "D3": "9", "E2": "#N/A"}
        self.check_table([
            ('=COUNTIF(A1:A3,"ap*")', 3), ('=COUNTIF(A1:A3,"<>apple")', 1), ('=COUNTIF(C1:C3,">b")', 2),
            ('=SUMIF(D1:D3,">5")', 15), ('=AVERAGEIF(D1:D3,">50")', "#DIV/0!"),
            ('=MAXIFS(D1:D3,D1:D3,">50")', 0), ('=COUNTIF(E1:E3,"")', 2), ('=COUNTIF(E1:E3,"#N/A")', 1),
            ('=COUNTIF(B1:B2,TRUE)', 1), ('=COUNTIF(E1:E3,"<>5")', 3), ('=COUNTIF(D1:D3,"<=6")', 2),
            ('=SUMIF(A1:A3,"apple",D1:D3)', 9), ('=COUNTIFS(A1:A3,"ap*",D1:D3,">3")', 2),
            ('=SUMIFS(D1:D3,A1:A3,"a*",D1:D3,"<9")', 9), ('=AVERAGEIFS(D1:D3,D1:D3,">3")', 7.5),
            ('=MINIFS(D1:D3,C1:C3,"<>c")', 3), ('=COUNTIFS(A1:A3,"a*",D1:D3)', "#ERR"),
            ('=COUNTIF(A1:A3,"?pple")', 2), ('=COUNTIF(E1:E3,"=")', 2), ('=COUNTIF(D1:D3,3)', 1),
        ], cells)

    def test_numeric_text_counts_but_logicals_do_not(self):
        self.put({"A1": "1", "A2": "TRUE", "A3": '=LET(x,1,"1")', "Z1": '=COUNTIF(A1:A3,1)'})
        self.assertEqual(self.val("Z1"), 2)


class Maths(FormulaCase):
    def test_aggregates(self):
        cells = {"A1": "1", "A2": "#DIV/0!", "A3": "3", "B1": "TRUE", "B2": "5", "C1": "x", "C2": "0"}
        for r in range(1, 11):
            cells["D%d" % r] = str(r)
        self.check_table([
            ("=SUM(A1:A3)", "#DIV/0!"), ("=COUNT(A1:A3)", 2), ("=SUM(TRUE,5)", 6), ("=SUM(B1:B2)", 5),
            ("=AVERAGE(D1:D100)", 5.5), ("=AVG(Q1:Q3)", 0), ("=AVERAGE(Q1:Q3)", "#DIV/0!"),
            ("=MIN(D1:D10)", 1), ("=MAX(Q1:Q2)", 0), ("=COUNTA(A1:C2)", 6), ("=COUNTBLANK(C1:C3)", 2),
            ("=PRODUCT(Q1:Q3)", 0), ("=PRODUCT(D1:D4)", 24), ("=AVERAGEA(B1:C2)", 1.5), ("=MAXA(B1:C1)", 1),
            ("=SUMSQ(D1:D3)", 14), ("=SUMPRODUCT({1,2,3},{4,5})", 14), ("=SUMX2MY2({2,3},{1,1})", 11),
            ("=SUMX2PY2({1,2},{3,4})", 30), ("=SUMXMY2({1,2},{3,5})", 13), ("=SERIESSUM(2,0,1,{1,1,1})", 7.0),
            ("=PERCENTOF(D1:D2,D1:D4)", 0.3), ("=PERCENTOF(1,Q1)", "#DIV/0!"),
            ("=AGGREGATE(6,6,Q1:Q3)", 1.0), ("=AGGREGATE(9,6,A1:A3)", 4), ("=AGGREGATE(9,0,A1:A3)", "#DIV/0!"),
            ("=AGGREGATE(4,6,A1:A3)", 3), ("=AGGREGATE(14,6,A1:A3)", "#VALUE!"), ("=AGGREGATE(99,6,A1)", "#VALUE!"),
            ("=SUBTOTAL(9,D1:D3)", 6), ("=SUBTOTAL(42,D1:D3)", "#VALUE!"),
        ], cells)

    def test_subtotal_leaves_out_rows_hidden_by_hand_from_109(self):
        g = self.g
        g["_hidden_rows"].add(1)    # grid row 1 is sheet row 2
        try:
            self.put({"A1": "1", "A2": "10", "A3": "100", "B1": "=SUBTOTAL(109,A1:A3)", "B2": "=SUBTOTAL(9,A1:A3)"})
            self.assertEqual(self.val("B1"), 101)
            self.assertEqual(self.val("B2"), 111)
        finally:
            g["_hidden_rows"].discard(1)

    def test_rounding_functions(self):
        self.check_table([
            ("=ROUND(2.5)", 3.0), ("=ROUND(-2.5)", -3.0), ("=ROUND(2.675,2)", 2.68), ("=TRUNC(4.35,2)", 4.35),
            ("=ROUNDUP(3.141,2)", 3.15), ("=ROUNDDOWN(-3.149,2)", -3.14), ("=INT(-2.5)", -3),
            ("=FLOOR(0.3,0.1)", 0.30000000000000004), ("=CEILING(2.1,1)", 3.0), ("=CEILING(5,-1)", "#NUM!"),
            ("=CEILING(1,0)", 0), ("=MROUND(5,2)", 6.0), ("=MROUND(5,-2)", "#NUM!"), ("=MROUND(5,0)", 0),
            ("=CEILINGMATH(-2.5,2)", -2), ("=CEILINGMATH(-2.5,2,1)", -4), ("=FLOORMATH(-2.5,2,1)", -2),
            ("=FLOORMATH(2.5)", 2), ("=FLOORPRECISE(-2.5,2)", -4), ("=EVEN(1.5)", 2), ("=EVEN(-3)", -4),
            ("=ODD(0)", 1), ("=ODD(2)", 3), ("=QUOTIENT(-7,2)", -3), ("=MOD(-7,2)", 1), ("=MOD(7,-2)", -1),
            ("=MOD(1,0)", "#DIV/0!"), ("=SIGN(-4)", -1), ("=ABS(-4)", 4),
            ("=MOD(-7,-2)", -1), ("=MOD(-1,3)", 2), ("=MOD(1,-3)", -2), ("=MOD(0,-3)", 0), ("=MOD(9,3)", 0),
            ("=MOD(67108869,10)", 9), ("=MOD(-67108869,10)", 1), ("=MOD(5.5,2)", 1.5), ("=MOD(TRUE,2)", 1),
            ("=MOD(7,\"2\")", 1), ("=MOD(-0.5,1)", 0.5),
        ])

    def test_powers_trig_and_more(self):
        self.check_table([
            ("=POWER(0,0)", "#NUM!"), ("=POWER(-8,1/3)", "#NUM!"), ("=POWER(0,-1)", "#DIV/0!"),
            ("=POWER(2,10)", 1024.0), ("=SQRT(-1)", "#NUM!"), ("=LN(0)", "#NUM!"), ("=LOG(8,2)", 3.0),
            ("=LOG(100)", 2.0), ("=LOG10(1000)", 3.0), ("=SQRTPI(1)", 1.7724538509055159),
            ("=ATAN2(0,0)", "#DIV/0!"), ("=ATAN2(1,1)", 0.7853981633974483), ("=ACOSH(0.5)", "#NUM!"),
            ("=ATANH(1)", "#NUM!"), ("=ACOTH(1)", "#NUM!"), ("=COT(0)", "#DIV/0!"), ("=CSC(0)", "#DIV/0!"),
            ("=SECH(0)", 1.0), ("=DEGREES(PI())", 180.0), ("=ACOT(0)", 1.5707963267948966),
            ("=FACT(5)", 120), ("=FACT(-1)", "#NUM!"), ("=FACTDOUBLE(7)", 105), ("=FACTDOUBLE(-1)", 1),
            ("=FACTDOUBLE(-2)", "#NUM!"), ("=COMBIN(5,2)", 10), ("=COMBIN(2,5)", "#NUM!"), ("=PERMUT(5,2)", 20),
            ("=COMBINA(0,0)", 1), ("=COMBINA(4,3)", 20), ("=PERMUTATIONA(3,2)", 9), ("=MULTINOMIAL(2,3,4)", 1260),
            ("=GCD(12,18,24)", 6), ("=GCD()", 0), ("=LCM(4,6)", 12), ("=LCM(4,0)", 0),
            ("=RANDBETWEEN(3,3)", 3), ("=RANDBETWEEN(4,3)", "#NUM!"), ("=RANDARRAY(0)", "#VALUE!"),
            ("=BASE(255,16,4)", "00FF"), ("=BASE(5,1)", "#NUM!"), ("=DECIMAL(\"ff\",16)", 255),
            ("=DECIMAL(\"zz\",10)", "#VALUE!"), ("=ROMAN(1999)", "MCMXCIX"), ("=ROMAN(0)", ""),
            ("=ARABIC(\"MCMXCIX\")", 1999), ("=ARABIC(\"xiv\")", 14),
        ])

    def test_matrices(self):
        g = self.g
        self.assertEqual(g["MMULT"]([[1, 2], [3, 4]], [[5], [6]]), [[17.0], [39.0]])
        self.assertEqual(g["MMULT"]([[1, 2]], [[1, 2]]), "#VALUE!")
        self.assertEqual(g["MINVERSE"]([[4, 7], [2, 6]]), [[0.6000000000000001, -0.7000000000000001],
                                                           [-0.2, 0.4]])
        self.assertEqual(g["MINVERSE"]([[1, 2], [2, 4]]), "#NUM!")
        self.assertEqual(g["MINVERSE"]([[1, 2, 3], [4, 5, 6]]), "#VALUE!")
        self.assertEqual(g["MDETERM"]([[1, 2], [2, 4]]), 0.0)
        self.assertEqual(g["MDETERM"]([[0, 1], [1, 0]]), -1.0)
        self.assertEqual(g["MDETERM"]([[1, 2, 3], [4, 5, 6]]), "#VALUE!")
        self.assertEqual(g["MUNIT"](2), [[1.0, 0.0], [0.0, 1.0]])
        self.assertEqual(self.calc('=MMULT({1,"a"},{1;2})'), "#VALUE!")

    def test_unavailable_family_member_is_a_name_error(self):
        self.check_table([("=NOSUCH.FUNCTION(1)", "#NAME?")])


if __name__ == "__main__":
    unittest.main()
