"""Escape attempts against the shipped server's boundary, made as an
attacker would, through run_macro and the other tools.

Each server gets a root folder with a sibling folder "outside" beside it
that holds a sentinel file and a workbook. After every attempt the test
checks from outside the server that nothing in that folder was read into
an answer, written, added or removed, and that the server still answers.
"""
import json
import os
import unittest

from server_macros import ServerCase, book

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


if __name__ == "__main__":
    unittest.main()
