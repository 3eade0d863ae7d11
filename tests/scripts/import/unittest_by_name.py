# The unittest loader finds tests by dotted name: a module of a package, a
# class in it and one method of that class.
import io
import unittest

loader = unittest.TestLoader()
for name in ("pkg.unit_cases", "pkg.unit_cases.Arithmetic", "pkg.unit_cases.Arithmetic.test_adds"):
    suite = loader.loadTestsFromName(name)
    result = unittest.TextTestRunner(stream=io.StringIO(), verbosity=0).run(suite)
    print(name, result.testsRun, len(result.failures), len(result.errors))

# A name that does not import is reported as a failed test, not raised.
suite = loader.loadTestsFromName("pkg.no_such_module")
result = unittest.TextTestRunner(stream=io.StringIO(), verbosity=0).run(suite)
print("missing", result.testsRun, len(result.errors))
print(__import__("pkg.unit_cases").__name__)
