"""Inserting and deleting rows and columns, and shifting cells."""
import unittest

from fbase import FormulaCase


class Structural(FormulaCase):
    def setUp(self):
        super().setUp()
        g = self.g
        g["_selrange"] = None
        g["_active"] = None
        g["_merges"].clear()
        g["_style"].clear()

    def test_delete_row_rewrites_rekeys_and_moves_names(self):
        g = self.g
        g["_names"]["Block"] = "A5:A10"
        g["_names"]["Other"] = "Sheet2!A5:A10"
        g["_tables"]["T"] = {"hr": 2, "c0": 0, "c1": 1, "dr1": 8, "cols": {"a": 0, "b": 1}}
        self.put({"A5": "5", "A6": "6", "A10": "10", "B1": "=SUM(A5:A10)", "B2": "=A5", "C12": "x"})
        g["_style"]["C12"] = {"bold": True}
        g["_structural"](True, 5, True)
        raw = g["_raw"]
        self.assertEqual(raw["B1"], "=SUM(A5:A9)")
        self.assertEqual(raw["B2"], "=#REF")
        self.assertEqual(raw["A5"], "6")
        self.assertEqual(raw["C11"], "x")
        self.assertNotIn("C12", raw)
        self.assertEqual(g["_style"], {"C11": {"bold": True}})
        self.assertEqual(g["_names"], {"Block": "A4:A9", "Other": "Sheet2!A5:A10"})
        self.assertEqual((g["_tables"]["T"]["hr"], g["_tables"]["T"]["dr1"]), (2, 7))
        self.assertEqual(self.val("B1"), 16)
        self.assertEqual(self.val("B2"), "#ERR")

    def test_deleting_a_table_header_row_removes_the_table(self):
        g = self.g
        g["_tables"]["T"] = {"hr": 2, "c0": 0, "c1": 1, "dr1": 8, "cols": {"a": 0, "b": 1}}
        self.put({"A2": "a", "B2": "b"})
        g["_structural"](True, 2, True)
        self.assertNotIn("T", g["_tables"])

    def test_deleting_a_table_column_rebuilds_its_names(self):
        g = self.g
        g["_tables"]["T"] = {"hr": 1, "c0": 0, "c1": 2, "dr1": 3, "cols": {"a": 0, "b": 1, "c": 2}}
        self.put({"A1": "a", "B1": "b", "C1": ""})
        g["_structural"](False, 0, True)
        self.assertEqual(g["_tables"]["T"]["cols"], {"b": 0, "Column2": 1})

    def test_insert_lines_clamps_and_moves(self):
        g = self.g
        self.put({"A1": "=$A$5", "A5": "1"})
        g["_insert_lines"](True, 3, 20000)
        self.assertEqual(g["_raw"]["A1"], "=$A$10005")
        self.assertEqual(g["_raw"]["A10005"], "1")
        self.assertEqual(self.val("A1"), 1)

    def test_shift_cells_up(self):
        g = self.g
        self.put({"B3": "3", "A3": "a", "C3": "c", "D1": "=B3", "D2": "=B2"})
        self.put({"A1": "=Sheet1!B3"}, sheet="Sheet2")
        g["_active"] = "B2"
        g["_shift_cells"](True, True)
        raw = g["_raw"]
        self.assertEqual((raw.get("B2"), raw.get("B3"), raw["A3"], raw["C3"]), ("3", None, "a", "c"))
        self.assertEqual((raw["D1"], raw["D2"]), ("=B2", "=#REF!"))
        self.assertEqual(g["_sheets"]["Sheet2"]["raw"]["A1"], "=Sheet1!B2")
        self.assertEqual(self.val("D1"), 3)

    def test_shift_refuses_to_move_a_merge(self):
        g = self.g
        g["_merges"]["B5"] = [2, 1]
        self.put({"B5": "x"})
        g["_active"] = "B2"
        self.assertFalse(g["_shift_cells"](True, True))
        self.assertEqual(g["_raw"]["B5"], "x")


class LineCommands(FormulaCase):
    """The menu commands that insert or delete lines at the active cell."""

    def setUp(self):
        super().setUp()
        g = self.g
        self.msgs = []
        self.prompts = []
        g["msgbox"] = self.msgs.append
        g["_selrange"] = None
        g["_active"] = "B3"
        g["_protect"] = False
        g["_locks"].clear()
        del g["_undo"][:]
        self.put({"B3": "7", "D5": "=B3"})

    def answer(self, text):
        def inputbox(prompt, default):
            self.prompts.append((prompt, default))
            return text
        self.g["inputbox"] = inputbox

    def test_prompt_answers(self):
        g = self.g
        # answer -> where B3 and the formula of D5 end up (None: nothing changes)
        table = [
            ("3", ("B6", "=B6")),
            (" 2 ", ("B5", "=B5")),
            ("x", None),
            ("1.5", None),
            ("", None),
            (None, None),
        ]
        for answer, want in table:
            with self.subTest(answer=answer):
                self.setUp()
                self.answer(answer)
                g["_ask_insert_lines"](True)
                self.assertEqual(self.prompts, [("Insert how many rows above?", "1")])
                if want is None:
                    self.assertEqual(g["_raw"], {"B3": "7", "D5": "=B3"})
                    self.assertEqual(g["_undo"], [])
                    continue
                key, formula = want
                self.assertEqual(g["_raw"][key], "7")
                self.assertNotIn("B3", g["_raw"])
                self.assertEqual([v for v in g["_raw"].values() if v.startswith("=")], [formula])
                self.assertEqual(len(g["_undo"]), 1)

    def test_columns_prompt_inserts_left_of_the_active_cell(self):
        g = self.g
        self.answer("2")
        g["_ask_insert_lines"](False)
        self.assertEqual(self.prompts, [("Insert how many columns to the left?", "1")])
        self.assertEqual(g["_raw"], {"D3": "7", "F5": "=D3"})
        self.assertEqual(self.val("F5"), 7)

    def test_single_line_commands(self):
        g = self.g
        # (rows?, delete?) -> the raw texts afterwards, active cell B3
        table = [
            ((True, False), {"B4": "7", "D6": "=B4"}),
            ((True, True), {"D4": "=#REF"}),
            ((False, False), {"C3": "7", "E5": "=C3"}),
            ((False, True), {"C5": "=#REF"}),
        ]
        for (is_row, delete), want in table:
            with self.subTest(is_row=is_row, delete=delete):
                self.setUp()
                self.assertTrue(g["_line_at_active"](is_row, delete))
                self.assertEqual(g["_raw"], want)
                self.assertEqual(len(g["_undo"]), 1)

    def test_protected_sheet_refuses(self):
        g = self.g
        self.answer("2")
        # command -> the refusal's wording
        table = [
            (lambda: g["_ask_insert_lines"](True), "inserting rows"),
            (lambda: g["_ask_insert_lines"](False), "inserting columns"),
            (lambda: g["_line_at_active"](True, False), "inserting or deleting rows"),
            (lambda: g["_line_at_active"](False, True), "inserting or deleting columns"),
        ]
        for command, what in table:
            with self.subTest(what=what):
                self.setUp()
                self.answer("2")
                g["_protect"] = True
                g["_locks"]["A1"] = True
                self.assertFalse(command())
                self.assertEqual(self.msgs, ["The sheet is protected: " + what + " would change"
                                             " locked cells.\n(Review ▸ Unprotect Sheet first.)"])
                self.assertEqual(g["_raw"], {"B3": "7", "D5": "=B3"})
                self.assertEqual(g["_undo"], [])

    def test_nothing_without_an_active_cell(self):
        g = self.g
        self.answer("2")
        g["_active"] = None
        commands = [
            lambda: g["_ask_insert_lines"](True),
            lambda: g["_ask_insert_lines"](False),
            lambda: g["_line_at_active"](True, False),
            lambda: g["_line_at_active"](True, True),
            lambda: g["_line_at_active"](False, False),
            lambda: g["_line_at_active"](False, True),
        ]
        for i, command in enumerate(commands):
            with self.subTest(command=i):
                self.assertFalse(command())
        self.assertEqual(self.prompts, [])
        self.assertEqual(self.msgs, [])
        self.assertEqual(g["_raw"], {"B3": "7", "D5": "=B3"})
        self.assertEqual(g["_undo"], [])


if __name__ == "__main__":
    unittest.main()
