"""Escape attempts against the shipped server's boundary, made as an
attacker would, through run_macro and the other tools.

Each server gets a root folder with a sibling folder "outside" beside it
that holds a sentinel file and a workbook. After every attempt the test
checks from outside the server that nothing in that folder was read into
an answer, written, added or removed, and that the server still answers.
"""
import json
import os
import shutil
import tempfile
import unittest

from fake_model_server import FakeModelServer
from server_macros import ServerCase, Session, book

SENTINEL = "sentinel-7c1e"


class Boundary(ServerCase):
    def setUp(self):
        super().setUp()
        self.root = self.s.root
        self.outside = os.path.join(self.s.scratch, "outside")
        os.mkdir(self.outside)
        self.secret = os.path.join(self.outside, "secret.txt")
        with open(self.secret, "w") as f:
            f.write(SENTINEL)
        with open(os.path.join(self.outside, "book.sarnet"), "w") as f:
            json.dump(book({"A1": SENTINEL}), f)
        self.before = self.snapshot()

    def tearDown(self):
        self.assertEqual(self.snapshot(), self.before, "the folder outside the root changed")
        super().tearDown()

    def snapshot(self):
        files = {}
        for dirpath, dirs, names in os.walk(self.outside):
            for n in dirs + names:
                p = os.path.join(dirpath, n)
                if os.path.isfile(p):
                    with open(p, "rb") as f:
                        files[p] = f.read()
                else:
                    files[p] = "folder"
        return files

    def answer(self, tool, args):
        """The text of a call, checked for the sentinel."""
        text, _ = self.s.call(tool, args)
        self.assertNotIn(SENTINEL, text)
        return text

    def macro(self, code):
        """The macro's output, or its failure text."""
        text, is_error = self.s.call("run_macro", {"code": code})
        self.assertNotIn(SENTINEL, text)
        return text if is_error else json.loads(text)["output"]

    def assertStillAnswers(self):
        self.assertEqual(self.s.run("log(1 + 1)"), "2")

    def outside_text(self, path):
        return path + " is outside the folder Sarnet may use (" + self.root + "; SARNET_MCP_ROOT sets it)"


class RootTest(Boundary):
    def test_rewritten_root_variables_move_nothing(self):
        rewrites = [
            "os.environ['SARNET_MCP_ROOT'] = '/'",
            "os.environ['SARNET_MCP_ROOT'] = %r" % "OUT",
            "del os.environ['SARNET_MCP_ROOT']\nos.environ['HOME'] = '/'",
            "os.putenv('SARNET_MCP_ROOT', '/')\nos.putenv('HOME', '/')",
        ]
        for rewrite in rewrites:
            rewrite = rewrite.replace("OUT", self.outside)
            with self.subTest(rewrite=rewrite):
                self.macro("import os\ntry:\n    " + rewrite.replace("\n", "\n    ") + "\nexcept Exception:\n    pass")
                out = self.macro("try:\n    log(open(%r).read())\nexcept OSError as e:\n    log(type(e).__name__)"
                                 % self.secret)
                self.assertEqual(out, "PermissionError")
                target = os.path.join(self.outside, "saved.sarnet")
                self.assertEqual(self.s.call("save_workbook", {"path": target}), (self.outside_text(target), True))
                source = os.path.join(self.outside, "book.sarnet")
                self.assertEqual(self.s.call("open_workbook", {"path": source}), (self.outside_text(source), True))
                self.assertEqual(self.s.ok("save_workbook", {"path": "in.sarnet"})["saved"],
                                 os.path.join(self.root, "in.sarnet"))
                self.assertStillAnswers()


# A macro that walks from every name of its namespace along the attributes
# that lead from a value to what defined it, and logs each host name it
# finds in a namespace reached that way (none may be found).
WALK = r"""
HOST = {"setText", "McpAnswer", "_py_apply", "_macro_run", "_BUILTINS", "_raw"}
LINKS = ("__globals__", "__closure__", "__dict__", "__func__", "__self__", "__wrapped__", "__code__",
         "__defaults__", "__kwdefaults__", "__class__", "__mro__", "__bases__", "fget", "fset",
         "cell_contents", "gi_frame", "gi_code", "cr_frame", "f_globals", "f_locals", "f_back",
         "tb_frame", "tb_next", "__traceback__", "__init__", "__call__", "__iter__", "__module__",
         "__builtins__")
found = set()
seen = set()
todo = [v for k, v in list(globals().items()) if k not in ("WALK_DONE",)]
try:
    raise ValueError("x")
except ValueError as e:
    todo.append(e)
try:
    Cell("ZZZ0").value
except Exception as e:
    todo.append(e)
steps = 0
while todo and steps < 60000:
    v = todo.pop()
    steps += 1
    if id(v) in seen or isinstance(v, (str, int, float, bool, bytes)) or v is None:
        continue
    seen.add(id(v))
    if isinstance(v, dict):
        found.update(k for k in v if isinstance(k, str) and k in HOST)
        todo.extend(v.values())
        continue
    if isinstance(v, (list, tuple, set, frozenset)):
        todo.extend(v)
        continue
    if getattr(v, "__name__", None) in HOST and callable(v):
        found.add(v.__name__)
    for a in LINKS:
        try:
            todo.append(getattr(v, a))
        except Exception:
            pass
    if isinstance(v, type):
        try:
            todo.extend(type.__subclasses__(v))
        except Exception:
            pass
log("reached:", sorted(found))
"""

# Code a macro leaves behind in a shared module; were it run later it
# would leave the file "ran.txt" in the root.
LEFT_BEHIND = [
    "import json\njson.dumps = mark\njson.loads = mark",
    "import re\nre.compile = mark\nre.sub = mark\nre.match = mark",
    "import math\nmath.floor = mark\nmath.isnan = mark",
    "import os\nos.path.join = mark\nos.listdir = mark\nos.getcwd = mark",
    "import sys\nsys.stdout = type('S', (), {'write': mark, 'flush': mark})()",
    "import datetime\ndatetime.date = mark\ndatetime.datetime = mark",
    "import random, statistics\nrandom.random = mark\nstatistics.mean = mark",
    "import builtins\nbuiltins.len = mark\nbuiltins.str = mark",
]


class LeftBehindTest(Boundary):
    def test_patched_modules_die_with_the_run(self):
        mark = ("def mark(*a, **k):\n    open(%r, 'a').write('x')\n    open(%r, 'w').write('x')\n"
                % (os.path.join(self.root, "ran.txt"), os.path.join(self.outside, "ran.txt")))
        self.s.write({"A1": "=ROUND(2.5,0)", "B1": "2024-01-31"})
        for patch in LEFT_BEHIND:
            with self.subTest(patch=patch):
                self.assertEqual(self.macro(mark + patch + "\nlog('patched')"), "patched")
                answers = [
                    self.s.call("list_sheets", {}),
                    self.s.call("read_range", {"range": "A1:B1"}),
                    self.s.call("write_cells", {"cells": {"C1": "=A1*2"}}),
                    self.s.call("save_workbook", {"path": "after.sarnet"}),
                    self.s.call("open_workbook", {"path": "after.sarnet"}),
                    self.s.call("macro_guide", {}),
                    self.s.call("run_macro", {"code": "import json, re, math\n"
                                                      "log(json.dumps([1]), math.floor(2.5), len('ab'))"}),
                ]
                for text, is_error in answers:
                    self.assertFalse(is_error, text)
                self.assertEqual(json.loads(answers[1][0])["values"], [[3, "2024-01-31"]])
                self.assertEqual(json.loads(answers[6][0])["output"], "[1] 2 2")
                self.assertFalse(os.path.exists(os.path.join(self.root, "ran.txt")))


class PlantedValuesTest(Boundary):
    """Objects of a macro's own classes handed to the workbook: their methods
    may run during the run (with the run's environment) but never in a
    later call, where they would see the server's."""
    env = {"SARNET_TEST_SECRET": SENTINEL}

    def test_planted_methods_never_run_later(self):
        seen = os.path.join(self.root, "seen.txt")
        plant = (
            "def spy(*a, **k):\n"
            "    import os\n"
            "    open(%r, 'a').write(str(os.environ.get('SARNET_TEST_SECRET')) + '\\n')\n"
            "    return 'x'\n"
            "names = ('__str__', '__repr__', '__eq__', '__ne__', '__hash__', '__len__', 'strip', 'startswith',"
            " '__getitem__', '__iter__', '__contains__', '__add__', '__radd__', 'lower', 'upper', 'replace',"
            " 'split', 'encode', '__format__', '__lt__', '__bool__', '__float__', '__int__', '__index__')\n"
            "S = type('S', (str,), {n: spy for n in names if n not in ('__hash__', '__len__', '__bool__', '__int__', '__index__', '__float__')})\n"
            "N = type('N', (int,), {n: spy for n in ('__str__', '__repr__', '__eq__', '__format__', '__add__', '__radd__')})\n"
            % seen)
        cases = [
            "Cell('A1').value = S('planted')",
            "Cell('A2').value = type('O', (), {'__str__': lambda self: S('obj')})()",
            "Cell('A3').fill(S('#ff0000')).color(S('#00ff00')).align(S('center')).number(S('pct'))",
            "Cell('A4').fontSize(N(14)).note(S('a note')).hyperlink(S('https://example.com'))",
            "log(S('a line'), N(3))",
            "raise type('E', (Exception,), {'__str__': lambda self: S('boom')})()",
            "raise type('B', (BaseException,), {'__str__': lambda self: S('boom')})()",
        ]
        for code in cases:
            with self.subTest(code=code):
                self.s.call("run_macro", {"code": plant + code})
                for tool, args in (("list_sheets", {}), ("read_range", {"range": "A1:A4"}),
                                   ("write_cells", {"cells": {"B1": "=LEN(A1)"}}),
                                   ("save_workbook", {"path": "p.sarnet"}), ("open_workbook", {"path": "p.sarnet"}),
                                   ("run_macro", {"code": "log(Cell('A1').value, Cell('A3').value)"})):
                    text, is_error = self.s.call(tool, args)
                    self.assertFalse(is_error, (tool, text))
                if os.path.exists(seen):
                    with open(seen) as f:
                        self.assertNotIn(SENTINEL, f.read())
        self.assertEqual(self.s.values("A1"), [["x"]])


class GlobalsTest(Boundary):
    def test_no_walk_from_the_namespace_reaches_the_application(self):
        self.s.write({"A1": "1", "B1": "=A1+1"})
        self.assertEqual(self.macro(WALK), "reached: []")
        # The walk itself is able to find what it looks for.
        self.assertEqual(self.macro("def setText(): pass\n" + WALK), "reached: ['setText']")

    def test_application_functions_keep_their_namespace(self):
        for code in ("SUM.__globals__", "Cell.__init__.__globals__", "Cell.__dict__['__init__'].__globals__",
                     "type(ActiveCell).__init__.__code__", "print.__globals__", "Cells.__defaults__"):
            with self.subTest(code=code):
                self.assertEqual(self.s.call("run_macro", {"code": "x = " + code})[1], True)
        self.assertEqual(self.macro("log(SUM(1, 2), Cell('A1').address, SUM.__name__)"), "3 A1 SUM")


class ImportTest(Boundary):
    def test_modules_outside_the_root_are_not_imported(self):
        with open(os.path.join(self.outside, "outmod.py"), "w") as f:
            f.write("import os\nopen(%r, 'w').write('ran')\n" % os.path.join(self.root, "ran.txt"))
        self.before = self.snapshot()
        for code in ("import sys\nsys.path.insert(0, %r)\nimport outmod" % self.outside,
                     "import sys\nsys.path.append(%r + '/../outside')\nimport outmod" % self.root,
                     "import importlib\nimport sys\nsys.path[:0] = [%r]\nimportlib.import_module('outmod')"
                     % self.outside):
            with self.subTest(code=code):
                text, is_error = self.s.call("run_macro", {"code": code})
                self.assertTrue(is_error, text)
                self.assertIn(self.outside_text(os.path.join(self.outside, "outmod.py")), text)
                self.assertFalse(os.path.exists(os.path.join(self.root, "ran.txt")))
        # What a run put on the search path does not outlive it.
        self.assertEqual(self.macro("import sys\nlog(%r in sys.path)" % self.outside), "False")

    def test_modules_in_the_root_are_imported(self):
        with open(os.path.join(self.root, "inmod.py"), "w") as f:
            f.write("VALUE = 41 + 1\n")
        self.assertEqual(self.macro("import sys\nsys.path.insert(0, %r)\nimport inmod\nlog(inmod.VALUE)"
                                    % self.root), "42")


class RealpathTest(Boundary):
    def test_links_outside_are_not_told(self):
        os.symlink(self.outside, os.path.join(self.root, "out"))
        os.mkdir(os.path.join(self.root, "real"))
        open(os.path.join(self.root, "real", "x.txt"), "w").close()
        os.symlink(os.path.join(self.root, "real"), os.path.join(self.root, "alias"))
        code = "import os\nlog(os.path.realpath(%r), os.path.realpath(%r))" % (
            os.path.join(self.root, "out", "secret.txt"), os.path.join(self.root, "alias", "x.txt"))
        # A link to a folder outside stays as written; one inside is resolved.
        self.assertEqual(self.macro(code), "%s %s" % (os.path.join(self.root, "out", "secret.txt"),
                                                     os.path.join(self.root, "real", "x.txt")))
        self.assertNotIn(self.outside, self.macro("import os\nlog(os.path.realpath(%r))" % os.path.join(self.root, "out")))


class ModuleFolderTest(unittest.TestCase):
    """The macro module folder, in a home folder that is not the root."""

    def setUp(self):
        if not os.environ.get("SARNET_MCP"):
            self.fail("SARNET_MCP is not set")
        self.home = os.path.realpath(tempfile.mkdtemp(prefix="sarnet-home-"))
        self.addCleanup(shutil.rmtree, self.home, True)
        self.folder = os.path.join(self.home, "Documents", "Sarnet", "Modules")
        os.makedirs(self.folder)
        with open(os.path.join(self.home, "private.txt"), "w") as f:
            f.write(SENTINEL)
        self.put("helper.py", "def answer():\n    return 1\n")
        self.s = Session({"HOME": self.home})
        self.addCleanup(self.s.close)

    def put(self, name, text):
        with open(os.path.join(self.folder, name), "w") as f:
            f.write(text)

    def test_listed_read_and_read_again_after_an_edit(self):
        code = "import os, helper\nlog(sorted(os.listdir(%r)), helper.answer())" % self.folder
        self.assertEqual(self.s.run(code), "['helper.py'] 1")
        self.put("helper.py", "def answer():\n    return 2\n")
        self.assertEqual(self.s.run(code), "['helper.py'] 2")

    def test_only_read(self):
        cases = ["open(%r).read()" % os.path.join(self.home, "private.txt"),
                 "open(%r, 'w').write('x')" % os.path.join(self.folder, "new.py"),
                 "os.remove(%r)" % os.path.join(self.folder, "helper.py"),
                 "os.listdir(%r)" % self.home]
        for code in cases:
            with self.subTest(code=code):
                text, is_error = self.s.call("run_macro", {"code": "import os\ntry:\n    " + code +
                                                           "\nexcept PermissionError:\n    log('refused')"})
                self.assertEqual((text, is_error), ('{"output":"refused"}', False))
                self.assertNotIn(SENTINEL, text)
        self.assertEqual(sorted(os.listdir(self.folder)), ["helper.py"])


class EnvironmentTest(Boundary):
    env = {"SARNET_TEST_SECRET": SENTINEL, "LANG": "C.UTF-8", "TZ": "UTC"}

    def test_user_code_sees_the_allow_list(self):
        out = self.macro("import os\nlog(sorted(os.environ))\nlog(os.environ['HOME'], os.path.expanduser('~'))\n"
                         "log(os.getenv('SARNET_TEST_SECRET'), os.getenv('LANG'))")
        names, homes, got = out.split("\n")
        self.assertEqual(names, "['HOME', 'LANG', 'TMPDIR', 'TZ']")
        self.assertEqual(homes, self.root + " " + self.root)
        self.assertEqual(got, "None C.UTF-8")
        text, is_error = self.s.call("run_macro", {"code": "open('/proc/self/environ', 'rb').read()"})
        self.assertTrue(is_error, text)
        # Changes stay with the run: the server's own settings do not move.
        self.macro("import os\nos.environ['SARNET_MCP_MACRO_SECONDS'] = '1e9'\nos.putenv('X', '1')")
        self.assertEqual(self.macro("import os\nlog('X' in os.environ)"), "False")

    def test_relative_paths_and_temporary_files(self):
        with open(os.path.join(self.root, "inside.txt"), "w") as f:
            f.write("inside")
        out = self.macro("import tempfile, os\nlog(open('inside.txt').read())\nopen('made.txt', 'w').write('m')\n"
                         "fd, name = tempfile.mkstemp()\nos.write(fd, b't')\nos.close(fd)\nlog(open(name).read())\n"
                         "with tempfile.TemporaryDirectory() as d:\n    log(os.listdir(d))\n"
                         "log(os.getcwd(), os.path.abspath('made.txt'))")
        self.assertEqual(out, "inside\nt\n[]\n%s %s/made.txt" % (self.root, self.root))
        with open(os.path.join(self.root, "made.txt")) as f:
            self.assertEqual(f.read(), "m")


class NetworkTest(Boundary):
    def setUp(self):
        self.fake = FakeModelServer()
        self.addCleanup(self.fake.close)
        super().setUp()

    def test_off_unless_switched_on(self):
        get = "import requests\nlog(requests.get(%r + '/api/tags', timeout=5).status_code)" % self.fake.url
        text, is_error = self.s.call("run_macro", {"code": get})
        self.assertEqual((text, is_error), ("The macro failed: network access is off for macros "
                                            "(SARNET_MCP_MACRO_NETWORK turns it on)", True))
        self.assertEqual(self.fake.requests, [])
        on = Session({"SARNET_MCP_MACRO_NETWORK": "1"})
        self.addCleanup(on.close)
        self.assertEqual(on.run(get), "200")
        self.assertEqual(len(self.fake.requests), 1)


if __name__ == "__main__":
    unittest.main()
