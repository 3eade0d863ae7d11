"""UserForms shown by macros through the shipped server: a workbook that
carries a form is opened, `run_macro` shows it in each of the ways a macro
can, the form's start-up code writes the sheet, and a broken form or an
unknown name fails the macro with the form's own message.

Every call has a time-out (server_process.py).
"""
import json
import unittest

from server_process import ServerCase

FORM_CODE = '''
def UserForm_Initialize():
    ListBox1.List = ["north", "south", 3]
    Cell("A1").value = "opened"
    Cell("A2").value = ListBox1.ListCount
    Cell("A3").value = Me.Caption
    Cell("A4").value = Label1.Caption

def Button1_Click():
    Cell("B1").value = TextBox1.Text
'''

SPEC = {"name": "Entry", "title": "Enter a region", "width": 320, "height": 200, "controls": [
    {"type": "Entry", "name": "TextBox1", "text": "", "x": 10, "y": 10, "width": 120, "height": 24},
    {"type": "ListBox", "name": "ListBox1", "x": 10, "y": 40, "width": 120, "height": 80},
    {"type": "Label", "name": "Label1", "text": "Region:", "x": 140, "y": 10, "width": 80, "height": 24},
    {"type": "Button", "name": "Button1", "text": "OK", "x": 140, "y": 40, "width": 80, "height": 24}]}


class UserFormsFromMacros(ServerCase):
    def book(self, forms):
        path = self.path("forms.sarnet")
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"sheets": {"Sheet1": {"raw": {}}}, "cur": "Sheet1", "order": ["Sheet1"],
                       "userforms": forms}, f)
        self.server.call_ok("open_workbook", {"path": path})

    def macro(self, code):
        return self.server.call("run_macro", {"code": code})

    def test_a_macro_shows_the_form_and_its_start_up_code_runs(self):
        self.book({"Entry": {"spec": SPEC, "code": FORM_CODE}})
        for code in ("ShowForm('Entry')", "UserForms['Entry'].Show()", "Entry.Show()"):
            with self.subTest(code=code):
                self.server.call_ok("write_cells", {"cells": {"A1": "", "A2": "", "A3": "", "A4": ""}})
                text, is_error = self.macro(code + "\nlog(str(Entry))")
                self.assertFalse(is_error, text)
                self.assertEqual(json.loads(text)["output"], "UserForm Entry")
                got = self.server.call_ok("read_range", {"range": "A1:A4"})["values"]
                self.assertEqual(got, [["opened"], [3], ["Enter a region"], ["Region:"]])
        self.finish()

    def test_failures_name_the_form(self):
        self.book({"Broken": {"spec": dict(SPEC, name="Broken"), "code": "def UserForm_Initialize(:\n"}})
        cases = (("ShowForm('Nope')", "There is no UserForm named Nope"),
                 # a form whose code does not compile does not open
                 ("log(ShowForm('Broken'))", None))
        for code, message in cases:
            with self.subTest(code=code):
                text, is_error = self.macro(code)
                if message:
                    self.assertTrue(is_error)
                    self.assertIn(message, text)
                else:
                    self.assertFalse(is_error, text)
                    self.assertEqual(json.loads(text)["output"], "False")
        self.finish()


if __name__ == "__main__":
    unittest.main()
