"""Exponential triple smoothing forecasts: the series on its grid, season
detection, the fitted state and its projection."""
import unittest

from fbase import FormulaCase


def column(prefix, values):
    return {"%s%d" % (prefix, i + 1): str(v) for i, v in enumerate(values)}


# A series with trend 1 and the season 0, 10, 0, -10 over four steps: the
# start state fits it exactly, so every smoothing constant forecasts it.
SEASONAL = [i + (0, 10, 0, -10)[i % 4] for i in range(24)]


class Forecast(FormulaCase):
    def test_exact_series(self):
        cells = column("A", range(1, 11))
        cells.update(column("B", range(1, 11)))
        cells.update(column("C", SEASONAL))
        cells.update(column("D", range(1, 25)))
        cells.update(column("E", range(2, 21, 2)))
        self.check_table([
            ("=FORECAST.ETS(11,A1:A10,B1:B10)", 11.0), ("=FORECAST.ETS(10,A1:A10,B1:B10)", 10.0),
            ("=FORECAST.ETS(13.4,A1:A10,B1:B10)", 13.0), ("=FORECAST.ETS(9,A1:A10,B1:B10)", "#NUM!"),
            ("=FORECAST.ETS.SEASONALITY(A1:A10,B1:B10)", 0), ("=FORECAST.ETS.SEASONALITY(C1:C24,D1:D24)", 4),
            ("=FORECAST.ETS(25,C1:C24,D1:D24)", 24.0), ("=FORECAST.ETS(26,C1:C24,D1:D24)", 35.0),
            ("=FORECAST.ETS(27,C1:C24,D1:D24,4)", 26.0),
            ("=FORECAST.ETS.CONFINT(26,C1:C24,D1:D24)", 0.0), ("=FORECAST.ETS.CONFINT(26,C1:C24,D1:D24,1)", "#NUM!"),
            ("=FORECAST.ETS.STAT(A1:A10,B1:B10,1)", 0.1), ("=FORECAST.ETS.STAT(A1:A10,B1:B10,3)", 0.1),
            ("=FORECAST.ETS.STAT(A1:A10,E1:E10,8)", 2.0), ("=FORECAST.ETS.STAT(A1:A10,B1:B10,9)", "#NUM!"),
            ("=FORECAST.ETS.STAT(A1:A10,B1:B10,6)", 0.0), ("=FORECAST.ETS.STAT(A1:A10,B1:B10,4)", 0.0),
            ("=FORECAST.ETS(22,A1:A10,E1:E10)", 11.0),
        ], cells)

    def test_grid_and_arguments(self):
        self.check_table([
            # time 3 is filled with the mean of its neighbours, which keeps the line exact
            ("=FORECAST.ETS(5,{1;2;4},{1;2;4})", 5.0), ("=FORECAST.ETS.STAT({1;2;4},{1;2;4},6)", 0.0),
            ("=FORECAST.ETS.STAT({1;2;4},{1;2;4},6,1,0)", "positive"),
            ("=FORECAST.ETS(4,{1;2;3},{1;2;3.5})", "#NUM!"),
            ("=FORECAST.ETS(4,{1;1;4;6},{1;1;2;3},1,1,7)", 8.0), ("=FORECAST.ETS(4,{1;1;4;6},{1;1;2;3},1,1,8)", "#NUM!"),
            ("=FORECAST.ETS(4,{1;2;3},{1;2})", "#N/A"), ("=FORECAST.ETS(4,{1;2;3;4;5;6;7},{1;2;3;4;5;6;7},4)", "#NUM!"),
            ("=FORECAST.ETS(4,{1;2},{1;1})", "#NUM!"), ("=FORECAST.ETS(4,{1;2;3},{1;2;3},1,2)", "#NUM!"),
            ('=FORECAST.ETS(4,{1;"x";3},{1;2;3})', "#VALUE!"), ("=FORECAST.ETS(4,{1;2;3},{1;2;3},8761)", "#NUM!"),
            ("=FORECAST.ETS(4,{1;2;3},{1;2;3000000})", "#NUM!"),
        ])

    def check_table(self, table, cells=None, others=None):
        rows = []
        for formula, want in table:
            if want == "positive":
                with self.subTest(formula=formula):
                    got = self.calc(formula, cells, others)
                    self.assertIsInstance(got, float)
                    self.assertGreater(got, 0)
            else:
                rows.append((formula, want))
        super().check_table(rows, cells, others)

    def test_noisy_series_follows_its_trend(self):
        noise = [0.3, -0.2, 0.1, -0.4, 0.2, 0.0, -0.1, 0.4, -0.3, 0.2, 0.1, -0.2]
        cells = column("A", [2 * (i + 1) + e for i, e in enumerate(noise)])
        cells.update(column("B", range(1, 13)))
        got = self.calc("=FORECAST.ETS(13,A1:A12,B1:B12)", cells)
        self.assertAlmostEqual(got, 26, delta=1.0)
        ci = self.calc("=FORECAST.ETS.CONFINT(16,A1:A12,B1:B12)", cells)
        ci1 = self.calc("=FORECAST.ETS.CONFINT(13,A1:A12,B1:B12)", cells)
        self.assertGreater(ci, ci1)
        self.assertGreater(ci1, 0)


if __name__ == "__main__":
    unittest.main()
