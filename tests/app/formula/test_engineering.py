"""Engineering functions: units, bases, bits, the error function, complex
numbers as text and the Bessel functions."""
import math
import unittest

from fbase import FormulaCase


class Engineering(FormulaCase):
    def test_convert(self):
        self.check_table([
            ('=CONVERT(1,"mi","km")', 1.609344), ('=CONVERT(100,"C","F")', 212.0),
            ('=CONVERT(32,"F","C")', 0.0), ('=CONVERT(0,"C","K")', 273.15), ('=CONVERT(1,"kg","m")', "#N/A"),
            ('=CONVERT(1,"km2","m2")', 1000000.0), ('=CONVERT(1,"cm3","ml")', 1.0),
            ('=CONVERT(2,"hr","min")', 120.0), ('=CONVERT(1,"dam","m")', 10.0), ('=CONVERT(1,"xyz","m")', "#N/A"),
            ('=CONVERT(1,"kWh","J")', 3600000.0), ('=CONVERT(1,"atm","Pa")', 101325.0),
            ('=CONVERT(1,"km","C")', "#N/A"), ('=CONVERT("x","m","km")', "#VALUE!"),
        ])

    def test_bases_and_bits(self):
        self.check_table([
            ("=DEC2BIN(10)", "1010"), ("=DEC2BIN(-1)", "1111111111"), ("=DEC2BIN(512)", "#NUM!"),
            ("=DEC2BIN(-512)", "1000000000"), ("=DEC2BIN(-513)", "#NUM!"), ("=DEC2BIN(5,8)", "00000101"),
            ("=DEC2BIN(5,2)", "#NUM!"), ("=DEC2BIN(-1,3)", "1111111111"), ("=DEC2BIN(9.9)", "1001"),
            ("=DEC2HEX(255,4)", "00FF"), ("=DEC2HEX(-1)", "FFFFFFFFFF"), ("=DEC2OCT(8)", "10"),
            ('=BIN2DEC("1111111111")', -1), ("=BIN2DEC(1010)", 10), ('=BIN2DEC("12")', "#NUM!"),
            ('=BIN2DEC("11111111111")', "#NUM!"), ('=BIN2DEC("")', 0), ('=HEX2DEC("FFFFFFFFFF")', -1),
            ('=HEX2DEC(" ff ")', 255), ('=OCT2DEC("7777777777")', -1), ('=HEX2BIN("F",8)', "00001111"),
            ('=HEX2BIN("200")', "#NUM!"), ('=HEX2BIN("FFFFFFFFFF")', "1111111111"), ('=BIN2HEX("1111111111")', "FFFFFFFFFF"),
            ('=OCT2HEX("17")', "F"), ('=BIN2OCT("zz")', "#NUM!"), ("=BIN2DEC(TRUE)", "#NUM!"),
            ("=BITAND(12,10)", 8), ("=BITOR(12,10)", 14), ("=BITXOR(12,10)", 6),
            ("=BITAND(2^48,1)", "#NUM!"), ("=BITAND(1.5,1)", "#NUM!"), ("=BITOR(-1,1)", "#NUM!"),
            ("=BITLSHIFT(1,4)", 16), ("=BITRSHIFT(16,4)", 1), ("=BITLSHIFT(1,-1)", "#NUM!"),
            ("=DELTA(2,2)", 1), ("=DELTA(2)", 0), ("=GESTEP(5,4)", 1), ("=GESTEP(-1)", 0),
            ("=ERF(0)", 0.0), ("=ERF(0,1)", math.erf(1)), ("=ERF(1,2)", math.erf(2) - math.erf(1)),
            ("=ERFC(1)", math.erfc(1)), ("=ERF.PRECISE(0.5)", math.erf(0.5)), ("=ERFC.PRECISE(0)", 1.0),
        ])

    def test_complex_numbers(self):
        self.check_table([
            ("=COMPLEX(3,4)", "3+4i"), ('=COMPLEX(3,-4,"j")', "3-4j"), ("=COMPLEX(0,1)", "i"),
            ("=COMPLEX(0,-1)", "-i"), ("=COMPLEX(2,0)", "2"), ("=COMPLEX(0,0)", "0"),
            ('=COMPLEX(1,1,"k")', "#VALUE!"), ("=COMPLEX(1.5,0.25)", "1.5+0.25i"),
            ("=COMPLEX(0.00001,1E+20)", "1E-05+1E+20i"),
            ('=IMSUM("3+4i","1-i")', "4+3i"), ('=IMSUM("i","-i")', "0"), ('=IMSUM(A1:A3)', "3+2i"),
            ('=IMPRODUCT("1+2i","3+4j")', "#VALUE!"), ('=IMPRODUCT("1+2i","3+4i")', "-5+10i"),
            ('=IMSUB("5+3j","2+j")', "3+2j"), ('=IMDIV("-238+240i","10+24i")', "5+12i"),
            ('=IMDIV("1","0")', "#NUM!"), ('=IMABS("3+4i")', 5.0), ('=IMREAL("-2.5+3i")', -2.5),
            ('=IMAGINARY("4-3i")', -3), ('=IMAGINARY("i")', 1), ('=IMREAL("1.5E-3-2i")', 0.0015),
            ('=IMCONJUGATE("3+4i")', "3-4i"), ('=IMARGUMENT("0")', "#DIV/0!"),
            ('=IMARGUMENT("i")', math.pi / 2), ('=IMLN("0")', "#NUM!"), ('=IMSQRT("-4")', "2i"),
            ('=IMPOWER("2+3i",2)', "-5+12i"), ('=IMPOWER("i",-1)', "-i"), ('=IMPOWER("0",0.5)', "#NUM!"),
            ('=IMEXP("0")', "1"), ('=IMREAL("abc")', "#NUM!"), ("=IMABS(TRUE)", "#NUM!"),
            ('=IMLOG2("8")', "3"), ('=IMLOG10("100j")', "2+0.682188176920921j"),
            ('=IMCOS("0")', "1"), ('=IMSIN("0")', "0"), ('=IMSEC("0")', "1"), ('=IMCSC("0")', "#NUM!"),
        ], {"A1": "1+i", "A2": "2+i", "A3": ""})

    def test_bessel(self):
        # reference values to about 1e-7 relative, as the closed forms give
        for formula, want in [
            ("=BESSELJ(1.9,2)", 0.3299257276923872), ("=BESSELY(2.5,1)", 0.1459181379667858),
            ("=BESSELI(1.5,1)", 0.9816664285779075), ("=BESSELK(1.5,1)", 0.2773878004568438),
            ("=BESSELJ(1,5)", 0.00024975773021123444), ("=BESSELI(1,3)", 0.022168424924331902),
            ("=BESSELY(1,3)", -5.821517605964729), ("=BESSELK(1,3)", 7.101262824737945),
            ("=BESSELJ(9,0)", -0.09033361118287614), ("=BESSELY(10,1)", 0.24901542420695388),
            ("=BESSELI(5,0)", 27.239871823604446), ("=BESSELK(3,0)", 0.03473950438627925),
            ("=BESSELJ(10,2)", 0.2546303136851206), ("=BESSELJ(-1,1)", -0.4400505857449335),
            ("=BESSELI(-2,2)", 0.6889484476987382), ("=BESSELJ(-2.5,3)", -0.21660039103911352),
            ("=BESSELJ(0,3)", 0.0), ("=BESSELJ(1.9,2.9)", 0.3299257276923872),
        ]:
            with self.subTest(formula=formula):
                got = self.calc(formula)
                self.assertAlmostEqual(got, want, delta=2e-7 * max(1.0, abs(want)))
        self.check_table([("=BESSELY(0,1)", "#NUM!"), ("=BESSELK(-1,0)", "#NUM!"), ("=BESSELJ(1,-1)", "#NUM!"),
                          ("=BESSELI(1,-2)", "#NUM!")])


if __name__ == "__main__":
    unittest.main()
