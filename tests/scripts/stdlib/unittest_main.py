# unittest.main() discovering the tests of this script (the module __main__).
import sys
import time
import unittest

# The report's "Ran N tests in T" line depends on the clock: fix it.
time.perf_counter = lambda: 0.0


class Arithmetic(unittest.TestCase):
    def setUp(self):
        self.values = [3, 1, 2]

    def test_sum(self):
        self.assertEqual(sum(self.values), 6)

    def test_sorted(self):
        self.assertListEqual(sorted(self.values), [1, 2, 3])

    def test_raises(self):
        with self.assertRaises(ZeroDivisionError):
            1 / 0

    @unittest.skip("not on this system")
    def test_skipped(self):
        self.fail("runs")

    @unittest.expectedFailure
    def test_known_bug(self):
        self.assertEqual(1, 2)

    def test_subtests(self):
        for n in range(3):
            with self.subTest(n=n):
                self.assertGreaterEqual(n, 0)


class Strings(unittest.TestCase):
    def test_upper(self):
        self.assertTrue("abc".upper().isupper())
        self.assertIn("b", "abc")
        self.assertAlmostEqual(0.1 + 0.2, 0.3)


if __name__ == "__main__":
    program = unittest.main(testRunner=unittest.TextTestRunner(stream=sys.stdout, verbosity=2), exit=False)
    result = program.result
    print(result.testsRun, len(result.skipped), len(result.expectedFailures), result.wasSuccessful())
