"""The tool entry McpCall: answer shape and the limits of one call."""
import json
import unittest

from apptest import AppCase


class McpCallTest(AppCase):
    def call(self, op, args=None):
        out = self.app.call(op, json.dumps(args) if args is not None else "")
        return json.loads(out)

    def test_answer_is_default_json_with_ok(self):
        self.app.call("write", json.dumps({"cells": {"A1": "é"}}))
        text = self.g["McpOut"].text
        self.assertEqual(text, '{"sheet": "Sheet1", "values": {"A1": "\\u00e9"}, "errors": {}, "ok": true}')

    def test_failures_never_escape(self):
        cases = [
            ("write", "{not json", None),
            ("nosuch", "{}", "Unknown operation nosuch"),
            ("read", json.dumps({"range": "A1:T1001"}), "At most 20000 cells per read; ask for a smaller range"),
            ("write", json.dumps({"cells": ["A1"]}), "'list' object has no attribute 'items'"),
        ]
        for op, arg, err in cases:
            with self.subTest(op=op, arg=arg):
                ans = json.loads(self.app.call(op, arg))
                self.assertEqual(set(ans), {"ok", "error"})
                self.assertIs(ans["ok"], False)
                if err is not None:
                    self.assertEqual(ans["error"], err)

    def test_read_limit_is_inclusive(self):
        ans = self.call("read", {"range": "A1:T1000"})
        self.assertIs(ans["ok"], True)
        self.assertEqual((len(ans["values"]), len(ans["values"][0])), (1000, 20))

    def test_values_in_answers(self):
        v = self.g["_mcp_value"]
        B = self.g["_BLANK"]
        cases = [(True, True), (3, 3), (2.5, 2.5), (None, ""), ("#DIV/0!", "#DIV/0!"),
                 (float("inf"), "#NUM!"), (float("-inf"), "#NUM!"), ("x", "x"), (B, 0)]
        for value, want in cases:
            with self.subTest(value=value):
                got = v(value)
                self.assertEqual(got, want)
                self.assertIs(type(got), type(want))
        self.assertEqual(v(float("nan")), "#NUM!")

    def test_write_keys(self):
        # (cells given, raw texts stored, keys of the answer's values): plain
        # keys alone, and with keys that need normalising or a check, which
        # must give what the key-by-key reading gives.
        cases = [
            ({"A1": "1", "AZ999999": "x", "B2": " "}, {"A1": "1", "AZ999999": "x"}, ["A1", "AZ999999", "B2"]),
            ({"A1": "1", "b$2": "y"}, {"A1": "1", "B2": "y"}, ["A1", "B2"]),
            ({"A01": "z"}, {"A1": "z"}, ["A01"]),
            ({"AZ1000000": "e"}, {"AZ1000000": "e"}, ["AZ1000000"]),
            ({"A1\nB2": "n"}, {"A1": "n"}, ["A1\nB2"]),
            ({"C3": 7, "C4": True}, {"C3": "7", "C4": "True"}, ["C3", "C4"]),
        ]
        for cells, raw, keys in cases:
            with self.subTest(cells=cells):
                self.g["_raw"].clear()
                ans = self.call("write", {"cells": cells})
                self.assertIs(ans["ok"], True)
                self.assertEqual(self.g["_raw"], raw)
                self.assertEqual(list(ans["values"]), keys)

    def test_write_takes_one_undo_step_and_marks_dirty(self):
        self.call("write", {"cells": {"A1": "1", "A2": "2"}})
        self.assertEqual(len(self.g["_undo"]), 1)
        self.assertIs(self.g["_dirty"], True)
        self.g["mUndo_Click"]()
        self.assertEqual(self.g["_raw"], {})

    def test_write_ignores_protection(self):
        self.g["_protect"] = True
        self.g["_locks"]["A1"] = True
        ans = self.call("write", {"cells": {"A1": "5"}})
        self.assertEqual(ans["values"], {"A1": 5})

    def test_save_keeps_the_books_own_file(self):
        import os
        p = os.path.join(self.tmp.name, "b.sarnet")
        self.g["_bookpath"] = "/elsewhere/own.sarnet"
        self.assertEqual(self.call("save", {"path": p}), {"saved": p, "ok": True})
        self.assertEqual(self.g["_bookpath"], "/elsewhere/own.sarnet")

    def test_start_creates_empty_autosave(self):
        import os
        p = os.path.join(self.tmp.name, "sarnet.v5.autosave")
        self.assertEqual(os.path.getsize(p), 0)
        self.assertEqual(os.listdir(self.tmp.name), ["sarnet.v5.autosave"])  # nothing else
        self.assertEqual(self.g["_AUTOSAVE"], "sarnet.v5.autosave")


if __name__ == "__main__":
    unittest.main()
