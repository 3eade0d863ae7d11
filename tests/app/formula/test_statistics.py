"""Descriptive statistics and regression, probability distributions and the
statistical tests. Reference values come from high-precision evaluation of
the textbook definitions (and the statistics module), not from this code."""
import unittest

from fbase import FormulaCase

# A1:A10 mixes numbers with text, a logical and an empty cell; B1:B7 pairs A1:A7.
DATA = {"A1": "2", "A2": "4", "A3": "4", "A4": "5", "A5": "7", "A6": "9", "A7": "10",
        "A8": "x", "A9": "TRUE", "B1": "1", "B2": "3", "B3": "2", "B4": "5", "B5": "4",
        "B6": "6", "B7": "8", "C1": "1", "C2": "#DIV/0!", "C3": "3",
        "D1": "1", "D2": "2", "D3": "3", "D4": "4", "D5": "5"}


class DescriptiveStatistics(FormulaCase):
    def test_location_spread_and_moments(self):
        self.check_close([
            ("=MEDIAN(D1:D4)", 2.5), ("=MEDIAN(A1:A10)", 5), ("=MEDIAN(Q1:Q3)", "#NUM!"),
            ("=MODE(1,2,2,1)", 1), ("=MODE(1,2,3)", "#N/A"), ("=MODE.SNGL(A1:A10)", 4),
            ("=STDEV.S(A1:A10)", 2.9113897843110044), ("=STDEV(5)", "#DIV/0!"),
            ("=STDEVP(A1:A10)", 2.695423180587601), ("=STDEV.P(Q1:Q2)", "#DIV/0!"),
            ("=VAR(A1:A10)", 8.476190476190476), ("=VAR.P(A1:A10)", 7.26530612244898),
            ("=STDEVA(A1:A10)", 3.4641016151377544), ("=VARPA(A1:A10)", 10.666666666666666),
            ("=STDEV(C1:C3)", "#DIV/0!"), ("=AVEDEV(A1:A10)", 2.4081632653061225),
            ("=AVEDEV(Q1)", 0), ("=DEVSQ(A1:A10)", 50.857142857142854),
            ("=GEOMEAN(A1:A10)", 5.185373883718335), ("=GEOMEAN(1,0)", "#NUM!"),
            ("=GEOMEAN(1E300,1E300,1E300)", 1e300),
            ("=HARMEAN(A1:A10)", 4.504596527068437), ("=HARMEAN(-1,2)", "#NUM!"),
            ("=TRIMMEAN(A1:A7,0.3)", 5.8), ("=TRIMMEAN(D1:D2,1)", "#DIV/0!"),
            ("=SKEW(A1:A10)", 0.3102885059860308), ("=SKEW(1,2)", "#DIV/0!"), ("=SKEW(3,3,3)", "#DIV/0!"),
            ("=SKEW.P(A1:A10)", 0.2393927796418858), ("=KURT(A1:A10)", -1.2460547910617346),
            ("=KURT(1,2,3)", "#DIV/0!"),
            ("=COVARIANCE.P(A1:A7,B1:B7)", 5.591836734693878), ("=COVAR(A1:A7,B1:B7)", 5.591836734693878),
            ("=COVARIANCE.S(A1:A7,B1:B7)", 6.523809523809524), ("=COVARIANCE.S(1,2)", "#DIV/0!"),
            ("=CORREL(A1:A10,B1:B10)", 0.9296739258467653), ("=PEARSON(A1:A7,B1:B7)", 0.9296739258467653),
            ("=CORREL({1,1},{2,3})", "#DIV/0!"), ("=RSQ(B1:B7,A1:A7)", 0.8642936083993369),
            ("=STANDARDIZE(42,40,1.5)", 4 / 3), ("=STANDARDIZE(1,1,0)", "#DIV/0!"),
            ("=FISHER(0.75)", 0.9729550745276566), ("=FISHER(1)", "#NUM!"), ("=FISHERINV(0.9729550745276566)", 0.75),
        ], DATA)

    def test_order_statistics_ranks_and_percentiles(self):
        self.check_close([
            ("=LARGE(A1:A10,2)", 9), ("=SMALL(A1:A10,1)", 2), ("=LARGE(A1:A10,8)", "#NUM!"),
            ("=SMALL(A1:A10,0)", "#NUM!"), ("=LARGE(C1:C3,1)", "#DIV/0!"),
            ("=RANK(5,{5,5,3})", 1), ("=RANK.EQ(3,{5,5,3})", 3), ("=RANK(3,{5,5,3},1)", 1),
            ("=RANK(4,{5,5,3})", "#N/A"), ("=RANK.AVG(5,{5,5,3})", 1.5), ("=RANK(1,A1:A10)", 8),
            ("=RANK.AVG(1,A1:A10)", "#N/A"),
            ("=PERCENTILE(D1:D5,0.3)", 2.2), ("=PERCENTILE(D1:D5,1)", 5), ("=PERCENTILE(D1:D5,1.5)", "#NUM!"),
            ("=PERCENTILE.INC(Q1:Q2,0.5)", "#NUM!"), ("=QUARTILE(D1:D5,4)", 5), ("=QUARTILE(D1:D5,1)", 2.0),
            ("=PERCENTILE.EXC(D1:D4,0.1)", "#NUM!"), ("=PERCENTILE.EXC(D1:D4,0.5)", 2.5),
            ("=PERCENTILE.EXC(D1:D4,0.8)", 4), ("=QUARTILE.EXC(D1:D5,1)", 1.5), ("=QUARTILE.EXC(D1:D5,4)", "#NUM!"),
            ("=PERCENTRANK(D1:D5,2)", 0.25), ("=PERCENTRANK(D1:D5,2.5)", 0.375), ("=PERCENTRANK(D1:D5,9)", "#NUM!"),
            ("=PERCENTRANK({1,2,4},3)", 0.75), ("=PERCENTRANK(D1:D3,1.1,2)", 0.05),
            ("=PERCENTRANK.INC(D1:D5,4)", 0.75), ("=PERCENTRANK.INC(D1:D5,9)", "#N/A"),
            ("=PERCENTRANK.INC({1,2,3},2.5,1)", 0.7), ("=PERCENTRANK.EXC(D1:D5,4)", 0.666),
            ("=PERCENTRANK.EXC(D1:D5,4,0)", "#NUM!"),
        ], DATA)
        self.assertEqual(self.spill("=FREQUENCY(D1:D5,{2,4})", 3, 1, DATA), [[2.0], [2.0], [1.0]])
        self.assertEqual(self.spill("=FREQUENCY(D1:D5,Q1)", 2, 1, DATA), [[5.0], [None]])
        self.assertEqual(self.spill("=MODE.MULT(1,2,2,1)", 3, 1), [[1], [2], [None]])
        self.assertEqual(self.spill("=MODE.MULT(3,1,2)", 3, 1), [[1], [2], [3]])

    def test_aggregate_and_subtotal_reach_statistics(self):
        self.check_close([
            ("=AGGREGATE(7,6,C1:C3)", 1.4142135623730951), ("=AGGREGATE(12,6,A1:A10)", 5),
            ("=AGGREGATE(14,6,A1:A10,2)", 9), ("=AGGREGATE(16,6,D1:D5,0.3)", 2.2),
            ("=AGGREGATE(13,6,D1:D5)", "#N/A"), ("=SUBTOTAL(7,A1:A10)", 2.9113897843110044),
            ("=SUBTOTAL(110,A1:A10)", 8.476190476190476),
        ], DATA)

    def test_regression(self):
        self.check_close([
            ("=SLOPE(B1:B7,A1:A7)", 0.7696629213483146), ("=INTERCEPT(B1:B7,A1:A7)", -0.3651685393258427),
            ("=SLOPE({1,2},{3,3})", "#DIV/0!"), ("=FORECAST(8,B1:B10,A1:A10)", 5.792134831460674),
            ("=FORECAST.LINEAR(8,B1:B7,A1:A7)", 5.792134831460674), ("=FORECAST(1,{1,2},{3,3})", "#DIV/0!"),
            ("=STEYX(B1:B7,A1:A7)", 0.9726599692237453), ("=STEYX({1,2},{3,4})", "#DIV/0!"),
            ("=STEYX({1,2,3},{3,3,3})", "#NUM!"),
            ("=LOGEST({1,2},{1,2,3})", "#REF!"), ("=LOGEST({1,-2})", "#NUM!"), ("=GROWTH({1,0})", "#NUM!"),
            ("=TREND({1,2},{3,3})", "#NUM!"), ("=LINEST({1,2},{3,3})", "#NUM!"),
            ("=LINEST({1,2},{0,0},FALSE)", "#DIV/0!"),
        ], DATA)
        two = {"A1": "2", "A2": "4", "A3": "6", "B1": "1", "B2": "2", "B3": "3"}
        self.assertEqual(self.spill("=LINEST(A1:A3,B1:B3,TRUE,TRUE)", 5, 2, two),
                         [[2.0, 0.0], [0.0, 0.0], [1.0, 0.0], ["#NUM!", 1], [8.0, 0.0]])
        got = self.spill("=LINEST(B1:B7,A1:A7,TRUE,TRUE)", 5, 2, DATA)
        want = [[0.7696629213483146, -0.3651685393258427], [0.13639079582475086, 0.8793920556710335],
                [0.8642936083993369, 0.9726599692237453], [31.84424838819138, 5],
                [30.12680577849117, 4.730337078651686]]
        for gr, wr in zip(got, want):
            for g, w in zip(gr, wr):
                self.assertAlmostEqual(g, w, delta=1e-9 * abs(w))
        got = self.spill("=LINEST(A1:A3,B1:B3,FALSE,TRUE)", 5, 2, two)
        self.assertEqual(got[1][1], "#N/A")
        self.assertEqual(got[3][1], 2)
        self.assertEqual(self.spill("=LINEST(A1:A3)", 1, 2, two), [[2.0, 0.0]])
        self.assertEqual(self.spill("=TREND(A1:A3,B1:B3,{4;5})", 2, 1, two), [[8.0], [10.0]])
        self.assertEqual(self.spill("=TREND(A1:A3)", 3, 1, two), [[2.0], [4.0], [6.0]])
        g = self.spill("=GROWTH({2,4,8},{1,2,3},{4})", 1, 1)
        self.assertAlmostEqual(g[0][0], 16.0, delta=1e-12)
        g = self.spill("=LOGEST({2,4,8})", 1, 2)
        self.assertAlmostEqual(g[0][0], 2.0, delta=1e-12)
        self.assertAlmostEqual(g[0][1], 1.0, delta=1e-12)

    def test_sparkline(self):
        self.check_table([("=SPARKLINE(1,2,3)", "▁▅█"), ("=SPARKLINE(4,4)", "▄▄"), ("=SPARKLINE(Q1)", ""),
                          ("=SPARKLINE(C1:C3)", "#DIV/0!")], DATA)


class Distributions(FormulaCase):
    def test_kernels_and_normal(self):
        self.check_close([
            ("=GAMMALN(4)", 1.791759469228055), ("=GAMMALN(0)", "#DIV/0!"), ("=GAMMALN.PRECISE(4)", 1.791759469228055),
            ("=GAMMA(5)", 24.0), ("=GAMMA(-2)", "#NUM!"), ("=GAMMA(0)", "#NUM!"), ("=GAMMA(-0.5)", -3.544907701811032),
            ("=NORMSDIST(0)", 0.5), ("=NORM.S.DIST(1.96,TRUE)", 0.9750021048517795),
            ("=NORM.S.DIST(0,FALSE)", 0.3989422804014327),
            ("=NORMDIST(42,40,1.5,TRUE)", 0.9087887802741321), ("=NORM.DIST(42,40,1.5,FALSE)", 0.10934004978399575),
            ("=NORMSINV(0.975)", 1.9599639845400543), ("=NORM.INV(0.9087888,40,1.5)", 42.000000180408456),
            ("=NORMINV(1.5,0,1)", 10.0), ("=NORMINV(-1,5,2)", -15.0),
            ("=PHI(0.75)", 0.30113743215480443), ("=GAUSS(2)", 0.4772498680518208),
            ("=CONFIDENCE(0.05,2.5,50)", 0.692951912174839), ("=CONFIDENCE.T(0.05,1,50)", 0.2841968554957299),
            ("=NORMDIST(1,0,0,TRUE)", "#DIV/0!"), ("=NORMSDIST(\"x\")", "#VALUE!"),
        ])

    def test_t_chi_square_and_f(self):
        self.check_close([
            ("=TDIST(2.0,10,2)", 0.07338803477074037), ("=T.DIST.2T(2,10)", 0.07338803477074037),
            ("=T.DIST(1,5,TRUE)", 0.8183912661754387), ("=TDIST(1,5,1)", 1 - 0.8183912661754387),
            ("=T.DIST.RT(1,5)", 1 - 0.8183912661754387), ("=TDIST(1,5,TRUE)", 0.8183912661754387),
            ("=T.DIST(8,3,FALSE)", 0.0007369065209469263),
            ("=TINV(0.05,10)", 2.228138851986275), ("=T.INV.2T(0.05,10)", 2.228138851986275),
            ("=T.INV(0.75,2)", 0.816496580927726),
            ("=CHISQ.DIST.RT(3.84,1)", 0.050043521248705106), ("=CHIDIST(3.84,1)", 0.050043521248705106),
            ("=CHISQ.DIST(0.5,1,TRUE)", 0.5204998778130465), ("=CHISQ.DIST(2,3,FALSE)", 0.20755374871029736),
            ("=CHISQ.INV(0.93,1)", 3.2830202867595357), ("=CHIINV(0.05,10)", 18.307038053275146),
            ("=FDIST(15.2069,6,4)", 0.009999956997237311), ("=F.DIST.RT(15.2069,6,4)", 0.009999956997237311),
            ("=F.DIST(15.2069,6,4,TRUE)", 0.9900000430027627), ("=F.DIST(0,6,4,FALSE)", 0.0),
            ("=FINV(0.01,6,4)", 15.20686486115753), ("=F.INV.RT(0.01,6,4)", 15.20686486115753),
            ("=F.INV(0.01,6,4)", 0.10930991412457854),
        ])

    def test_tests(self):
        cells = {"A1": "58", "B1": "35", "A2": "11", "B2": "25", "A3": "10", "B3": "23",
                 "C1": "45.35", "D1": "47.65", "C2": "17.56", "D2": "18.44", "C3": "16.09", "D3": "16.91"}
        self.check_close([
            ("=CHITEST(A1:B3,C1:D3)", 0.00030819201700830947), ("=CHISQ.TEST(A1:B3,C1:D3)", 0.00030819201700830947),
            ("=CHITEST({1,2},{0,2})", "#DIV/0!"),
            ("=ZTEST({3,6,7,8,6,5,4,2,1,9},4)", 0.09057419685136377),
            ("=TTEST({3,4,5,8,9,1,2,4,5},{6,19,3,2,14,4,5,17,1},2,1)", 0.1960157849252821),
            ("=T.TEST({3,4,5,8,9,1,2,4,5},{6,19,3,2,14,4,5,17,1},1,2)", 0.09599794338019811),
            ("=TTEST({3,4,5,8,9,1,2,4,5},{6,19,3,2,14,4,5,17,1},2,3)", 0.20229392336867788),
            ("=FTEST({6,7,9,15,21},{20,28,31,38,40})", 0.6483178467861744), ("=F.TEST({1},{2,3})", "#DIV/0!"),
        ], cells)

    def test_other_distributions(self):
        self.check_close([
            ("=BETADIST(2,8,10,TRUE,1,3)", 0.6854705810546875), ("=BETA.INV(0.6854706,8,10,1,3)", 2.000000012768408),
            ("=GAMMADIST(10,9,2,TRUE)", 0.06809363472184855), ("=GAMMA.DIST(10,9,2,FALSE)", 0.032639019674079374),
            ("=GAMMAINV(0.068094,9,2)", 10.000011191437178),
            ("=POISSON(2,5,TRUE)", 0.12465201948308115), ("=POISSON.DIST(2.7,5,FALSE)", 0.08422433748856833),
            ("=BINOMDIST(3,10,0.5,TRUE)", 0.171875), ("=BINOM.DIST(6,10,0.5,FALSE)", 0.205078125),
            ("=BINOMDIST(0,5,0,FALSE)", 1.0), ("=BINOMDIST(5,5,1,FALSE)", 1.0),
            ("=CRITBINOM(6,0.5,0.75)", 4), ("=BINOM.INV(6,0.5,0)", 0), ("=BINOMINV(10,0.5,1.5)", "#ERR"),
            ("=BINOM.DIST.RANGE(60,0.75,48)", 0.0839749674290475),
            ("=BINOM.DIST.RANGE(60,0.75,45,50)", 0.5236297934718872),
            ("=NEGBINOMDIST(10,5,0.25)", 0.05504866037517786), ("=NEGBINOM.DIST(10,5,0.25,TRUE)", 0.3135140584781766),
            ("=HYPGEOMDIST(1,4,8,20)", 0.3632610939112487), ("=HYPGEOM.DIST(1,4,8,20,TRUE)", 0.46542827657378744),
            ("=HYPGEOMDIST(5,4,8,20)", 0.0),
            ("=WEIBULL(105,20,100,TRUE)", 0.9295813900692768), ("=WEIBULL.DIST(105,20,100,FALSE)", 0.03558886402450438),
            ("=EXPONDIST(0.2,10,TRUE)", 0.8646647167633873), ("=EXPON.DIST(0.2,10,FALSE)", 1.353352832366127),
            ("=LOGNORMDIST(4,3.5,1.2)", 0.039083555706800464), ("=LOGNORM.DIST(4,3.5,1.2,FALSE)", 0.017617596681819222),
            ("=LOGINV(0.039084,3.5,1.2)", 4.000025218680635), ("=LOGNORM.INV(0.039084,3.5,1.2)", 4.000025218680635),
            ("=LOGNORMDIST(0,1,1)", "#NUM!"),
            ("=PROB({0,1,2,3},{0.2,0.3,0.1,0.4},2)", 0.1), ("=PROB({0,1,2,3},{0.2,0.3,0.1,0.4},1,3)", 0.8),
        ])

    def test_argument_counts_and_errors(self):
        self.check_table([
            ("=NORMDIST(1,0,1)", "#VALUE!"), ("=TINV(0.05)", "#VALUE!"), ("=NORMSDIST(C2)", "#DIV/0!"),
            ("=MEDIAN(C1:C3)", "#DIV/0!"), ("=FISHER(\"a\")", "#VALUE!"),
        ], DATA)


class FamilyHelp(FormulaCase):
    def test_help_rows(self):
        g = self.g
        self.assertEqual(g["_fn_doc"]("PMT")[:2], ("Financial", "PMT(rate, nper, pv, [fv], [type])"))
        self.assertEqual(g["_fn_doc"]("NORMDIST")[0], "Compatibility")
        self.assertEqual(g["_fn_doc"]("ENCODEURL")[0], "Web")
        self.assertEqual(g["_fn_arg_hint"](g["_fn_doc"]("TEXTJOIN")[1]), "3+ arguments (add more as needed)")
        self.assertNotIn("TDISTL", g["_FN_HELP"])
        for name, (cat, syntax, desc) in g["_FN_HELP_MORE"].items():
            with self.subTest(name=name):
                self.assertIn(name, g["_BUILTINS"])
                self.assertTrue(syntax.startswith(name + "(") and syntax.endswith(")") and desc.endswith("."))


if __name__ == "__main__":
    unittest.main()
