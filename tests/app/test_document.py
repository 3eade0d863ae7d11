"""The generated form document: its form, its hidden controls and its script."""
import json
import os
import re
import unittest

from apptest import DOC, AppCase

APP_SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "mcp", "app")
IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")


class DocumentTest(unittest.TestCase):
    def setUp(self):
        if not DOC:
            self.skipTest("SARNET_APP_DOC is not set")
        with open(DOC, encoding="utf-8") as f:
            self.doc = json.load(f)

    def test_one_form_with_the_tool_controls(self):
        forms = self.doc["forms"]
        self.assertEqual([f["name"] for f in forms], ["Form1"])
        ctl = {c["name"]: c for c in forms[0]["controls"]}
        for name in ["McpOut", "MacroCode", "MacroOut"]:
            with self.subTest(name=name):
                self.assertEqual(ctl[name]["type"], "TextArea")
                self.assertIs(ctl[name]["hidden"], True)
        self.assertEqual(ctl["McpOut"]["text"], "")
        self.assertEqual(ctl["MacroOut"]["text"], "")
        lines = ctl["MacroCode"]["text"].strip().split("\n")
        self.assertTrue(lines and all(ln.startswith("#") for ln in lines))

    def test_names_are_unique_identifiers(self):
        seen = set()

        def walk(items):
            for it in items:
                if it.get("caption") != "-" and it.get("name"):
                    yield it["name"]
                yield from walk(it.get("items", []))

        form = self.doc["forms"][0]
        names = [c["name"] for c in form["controls"]] + list(walk(form.get("menus", [])))
        for n in names:
            with self.subTest(name=n):
                self.assertRegex(n, IDENT)
                self.assertNotIn(n, seen)
                self.assertNotEqual(n, "Form1")
                seen.add(n)

    def test_script_is_the_files_in_load_order(self):
        with open(os.path.join(APP_SRC, "load_order.txt"), encoding="utf-8") as f:
            names = [n.strip() for n in f if n.strip() and not n.startswith("#")]
        joined = ""
        for n in names:
            with open(os.path.join(APP_SRC, n), encoding="utf-8") as f:
                t = f.read()
            joined += t if t.endswith("\n") else t + "\n"
        # The forwarders and tables built from the menus come first.
        code = self.doc["code"]
        self.assertTrue(code.endswith(joined))
        self.assertTrue(code.startswith("# Built by gen_document.py"))

    def test_line_map_points_into_the_files(self):
        with open(DOC[:-4] + ".lines.json", encoding="utf-8") as f:
            line_map = json.load(f)
        code_lines = self.doc["code"].split("\n")
        for first, name, count in line_map:
            with self.subTest(name=name):
                with open(os.path.join(APP_SRC, name), encoding="utf-8") as f:
                    src = f.read().split("\n")
                self.assertEqual(code_lines[first - 1:first - 1 + count], src[:count])


def _items(items):
    for it in items:
        if it.get("name") and it.get("caption") != "-":
            yield it
        yield from _items(it.get("items", []))


class BuiltPartsTest(AppCase):
    def test_every_item_and_button_has_its_handler(self):
        form = self.app.doc["forms"][0]
        handlers = [it["name"] + "_Click" for it in _items(form["menus"])]
        handlers += [c["onClick"] for c in form["controls"] if c.get("onClick")]
        missing = [h for h in handlers if not callable(self.g.get(h))]
        self.assertEqual(missing, [])

    def test_functions_menu_lists_the_catalogue_by_category(self):
        form = self.app.doc["forms"][0]
        bar = [m["caption"] for m in form["menus"] if not m.get("popup")]
        self.assertEqual(bar[bar.index("Functions") + 1], "Tools")
        menu = next(m for m in form["menus"] if m["caption"] == "Functions")
        cats = [sub["caption"] for sub in menu["items"]]
        self.assertEqual(cats, [c for c in self.g["_FN_CATS"] if c != "Other"])
        listed = {}
        for sub in menu["items"]:
            names = [it["caption"] for it in sub["items"]]
            self.assertEqual(names, sorted(names))
            self.assertEqual([it["name"] for it in sub["items"]], ["fn" + n for n in names])
            for n in names:
                listed[n] = sub["caption"]
        menucat = self.g["_FN_MENUCAT"]
        self.assertEqual(listed, {n: c for n, c in menucat.items() if n not in self.g["_FN_NOT_IN_MENU"]})
        for n in ("AI", "DBSUM", "_CELL"):
            self.assertNotIn(n, listed)
        self.assertEqual(listed["SUM"], "Math & Trig")
        self.assertEqual(listed["OFFSET"], "Lookup & Reference")


class ErrorReportTest(AppCase):
    def test_failure_names_the_source_file(self):
        with self.assertRaises(RuntimeError) as cm:
            self.app.fire("_split", "nokey")
        self.assertRegex(str(cm.exception), r"in _split")
        self.assertRegex(str(cm.exception), r"at model/values\.py:\d+")


if __name__ == "__main__":
    unittest.main()
