"""Runaway macros through the shipped server: loops of every kind the
language can build, sleeps, a thread, a native solver and native kernels
stopped by the macro bound; allocations refused by the heap bound; a file
truncated under its memory mapping; a Parquet file that declares far more
than it holds. Each ends as a failed run, and the server answers the next
call.

SARNET_MCP names the server program. Every call has a time-out (the guard
against a run the bound does not end); no elapsed time is asserted.
"""
import os
import shutil
import unittest

from server_macros import ServerCase

STOP = "The macro failed: the macro was stopped after 2 s, its time limit (SARNET_MCP_MACRO_SECONDS sets it)"
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "modules", "parquet", "fixtures")


class AnswersAfterwards:
    def assertNextCallAnswers(self):
        self.assertEqual(self.s.run("log('next')"), "next")


class MacroBoundTest(ServerCase, AnswersAfterwards):
    env = {"SARNET_MCP_MACRO_SECONDS": "2"}

    def test_runaway_macros_end_at_the_bound(self):
        endless = {
            "list comprehension, no statement per round": "[0 for _ in iter(int, 1) if False]",
            "set comprehension over a huge range": "{0 for _ in range(2 * 10 ** 9) if False}",
            "dict comprehension": "{k: 0 for k in iter(int, 1) if False}",
            "generator expression drained by list()": "list(x for x in iter(int, 1) if False)",
            "generator expression drained by any()": "any(False for _ in iter(int, 1))",
            "filter with a lambda, drained by list()": "list(filter(lambda v: False, iter(int, 1)))",
            "map with a lambda, drained by sum()": "sum(map(lambda v: 0, iter(int, 1)))",
            "a sort key that never ends": "sorted(range(10), key=lambda v: [0 for _ in iter(int, 1)])",
            "a comparison sort of objects": (
                "class K:\n    def __init__(self, v):\n        self.v = v\n    __lt__ = lambda a, b: a.v < b.v\n"
                "xs = [K(i % 977) for i in range(300000)]\nwhile True:\n    xs.sort()"),
            "time.sleep": "import time\ntime.sleep(1000)",
            "a thread the macro joins": (
                "import threading, time\nt = threading.Thread(target=time.sleep, args=(9e9,))\nt.start()\nt.join()"),
            "a column solver asked for 50000 iterations": (
                "import chem\nm = chem.Mixture({'C3': 0.3, 'nC4': 0.4, 'nC5': 0.3})\n"
                "chem.Column(m, N=60, P=8e5, R=3.0, F=10, tol=1e-300, max_iter=50000, solver='wh').solve()"),
            "compression of a large buffer": (
                "import bz2, random\nrandom.seed(1)\n"
                "data = bytes(random.getrandbits(8) for _ in range(1 << 16)) * 4096\nbz2.compress(data)"),
            "a stop the macro tries to swallow": (
                "while True:\n    try:\n        [0 for _ in iter(int, 1)]\n    except BaseException:\n        pass"),
        }
        for name, code in endless.items():
            with self.subTest(name):
                text, is_error = self.s.call("run_macro", {"code": code}, timeout=60)
                self.assertTrue(is_error, text)
                self.assertEqual(text, STOP)
                self.assertNextCallAnswers()

    def test_a_truncated_memory_mapping_fails_the_read(self):
        path = os.path.join(self.s.root, "m.bin")
        code = ("import numpy as np\n"
                "np.arange(100000, dtype=np.float64).tofile(%r)\n"
                "m = np.memmap(%r, dtype='float64', mode='r')\n"
                "log(float(m[99999]))\n"
                "open(%r, 'wb').write(bytes(4096))\n"
                "log(m.sum())" % (path, path, path))
        text, is_error = self.s.call("run_macro", {"code": code}, timeout=60)
        self.assertTrue(is_error, text)
        self.assertEqual(text, "The macro failed: memmap: the mapped file was truncated: "
                               "it no longer holds the mapped bytes")
        self.assertNextCallAnswers()

    def test_a_parquet_file_declaring_more_than_it_holds_is_refused(self):
        # 698 bytes declaring 2^26 rows of an optional column in one page.
        path = os.path.join(self.s.root, "x.parquet")
        shutil.copy(os.path.join(FIXTURES, "expanding_levels.parquet"), path)
        for code in ("import pandas as pd\npd.read_parquet(%r)" % path, "import _parquet\n_parquet.read(%r)" % path):
            with self.subTest(code=code):
                text, is_error = self.s.call("run_macro", {"code": code}, timeout=60)
                self.assertTrue(is_error, text)
                self.assertEqual(text, 'The macro failed: parquet read: row group 0 column "x": '
                                       'column expands beyond the memory allowed for this file')
        self.assertNextCallAnswers()


class HeapBoundTest(ServerCase, AnswersAfterwards):
    env = {"SARNET_MCP_MEMORY_MB": "768", "SARNET_MCP_MACRO_SECONDS": "30"}

    def test_allocations_past_the_bound_are_memory_errors(self):
        bare = "The macro failed: MemoryError"
        growing = {
            "a growing list": ("x = []\nwhile True:\n    x.append([0] * 1000)", bare),
            "a comprehension of 2^40 items": ("[0 for _ in range(2 ** 40)]", bare),
            "a growing text": ("s = 'x'\nwhile True:\n    s = s + s", bare),
            "numpy outer of large inputs": ("import numpy as np\nnp.outer(np.ones(2 ** 20), np.ones(2 ** 20))", bare),
            # 2 GiB: below the machine's memory, above the bound's room.
            "a large array": ("import numpy as np\nnp.ones(2 ** 28)",
                              "The macro failed: Unable to allocate array with 268435456 elements"),
        }
        for name, (code, failure) in growing.items():
            with self.subTest(name):
                text, is_error = self.s.call("run_macro", {"code": code}, timeout=120)
                self.assertTrue(is_error, text)
                self.assertEqual(text, failure)
                self.assertNextCallAnswers()

    def test_a_macro_can_catch_the_memory_error_and_go_on(self):
        code = ("try:\n    x = [[i] for i in range(2 ** 40)]\nexcept MemoryError:\n    x = None\n    log('caught')\n"
                "log(sum(range(1000)))")
        self.assertEqual(self.s.run(code), "caught\n499500")


if __name__ == "__main__":
    unittest.main()
