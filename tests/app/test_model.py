"""Workbook model: stores, sheet commands and the undo history."""
import json
import unittest

from apptest import AppCase


class ModelCase(AppCase):
    def setUp(self):
        super().setUp()
        self.msgs = []
        self.g["msgbox"] = self.msgs.append

    def put(self, key, text):
        self.g["_raw"][key] = text

    def names(self):
        return list(self.g["_sheetnames"])


class StoresTest(ModelCase):
    def test_stash_shares_the_live_stores(self):
        g = self.g
        g["_stash"]()
        self.put("A1", "5")
        self.assertEqual(g["_sheets"]["Sheet1"]["raw"], {"A1": "5"})
        g["_hidden_rows"].add(3)
        self.assertEqual(g["_sheets"]["Sheet1"]["hidrows"], [])  # a copy until the next stash
        g["_stash"]()
        self.assertEqual(g["_sheets"]["Sheet1"]["hidrows"], [3])

    def test_stash_keeps_tab_colour_and_writes_every_key(self):
        g = self.g
        g["_sheets"]["Sheet1"] = dict(g["_new_sheet"](), tabcolor="#123456")
        g["_filters"][2] = {"b", "a"}
        g["_stash"]()
        s = g["_sheets"]["Sheet1"]
        self.assertEqual(s["tabcolor"], "#123456")
        self.assertEqual(s["filters"], {"2": ["a", "b"]})
        self.assertEqual(set(s), {
            "raw", "style", "cf", "merges", "valid", "notes", "links", "tables", "pivots",
            "locks", "protect", "outline", "printarea", "rowbreaks", "colbreaks", "filters",
            "filteron", "filterbox", "hidrows", "colw", "hidcols", "rowh", "drawings",
            "comments", "freeze", "tabcolor"})

    def test_sheet_load_restores_types(self):
        g = self.g
        s = {"filters": {"3": ["x"]}, "hidrows": [4, 2], "freeze": [2, 1],
             "protect": 1, "filteron": 0}
        g["_sheet_load"](s)
        self.assertEqual(g["_filters"], {3: {"x"}})
        self.assertEqual(g["_hidden_rows"], {2, 4})
        self.assertEqual((g["_freeze_r"], g["_freeze_c"]), (2, 1))
        self.assertIs(g["_protect"], True)
        self.assertIs(g["_raw"], s["raw"])  # created in the stored sheet
        self.assertEqual(s["cf"], [])


class SheetCommandsTest(ModelCase):
    def test_add_takes_the_smallest_free_number(self):
        g = self.g
        g["_sheetnames"][:] = ["Sheet1", "Sheet3"]
        g["mAddSheet_Click"]()
        self.assertEqual(self.names(), ["Sheet1", "Sheet3", "Sheet2"])
        self.assertEqual(g["_cur"], "Sheet2")

    def test_add_refused_at_the_limit(self):
        g = self.g
        g["_sheetnames"][:] = ["S%d" % i for i in range(1, 32)] + ["Sheet1"]
        g["mAddSheet_Click"]()
        self.assertEqual(len(self.names()), 32)
        self.assertEqual(self.msgs, ["This workbook holds up to 32 sheets."])

    def test_copy_twice(self):
        g = self.g
        self.put("A1", "7")
        g["mDupSheet_Click"]()
        self.assertEqual(g["_cur"], "Sheet1Copy")
        self.assertEqual(g["_raw"], {"A1": "7"})
        g["_switch"]("Sheet1")
        g["mDupSheet_Click"]()
        self.assertEqual(self.names()[:3], ["Sheet1", "Sheet1Copy2", "Sheet1Copy"])
        g["_raw"]["B1"] = "x"  # a deep copy: the original is untouched
        self.assertNotIn("B1", g["_sheets"]["Sheet1"]["raw"])

    def test_switch_to_a_broken_sheet_keeps_both_sheets(self):
        g = self.g
        self.put("A1", "mine")
        g["_sheets"]["Sheet2"] = {"raw": {"B2": "theirs"}, "freeze": ["x", 0]}
        with self.assertRaises(ValueError):
            g["_switch"]("Sheet2")
        self.assertEqual(g["_cur"], "Sheet1")
        g["_stash"]()
        self.assertEqual(g["_sheets"]["Sheet1"]["raw"], {"A1": "mine"})
        self.assertEqual(g["_sheets"]["Sheet2"]["raw"], {"B2": "theirs"})

    def test_rename_rewrites_references(self):
        g = self.g
        g["_switch"]("Sheet2")
        self.put("A1", '=Sheet1!A1+XSheet1!A1&"Sheet1!"')
        self.put("A2", "=sheet1.Sheet1!A1+(Sheet1!B2)")
        self.put("A3", "Sheet1!A1")
        g["_validations"]["B1"] = {"src": "Sheet1!A1:A9"}
        g["_names"].update({"Prices": "Sheet1!C2:C6", "Other": "XSheet1!A1", "Plain": "B2"})
        g["_switch"]("Sheet1")
        g["inputbox"] = lambda prompt, default: "Data"
        g["mRenameSheet_Click"]()
        self.assertEqual(self.names(), ["Data", "Sheet2", "Sheet3"])
        self.assertEqual(g["_cur"], "Data")
        raw = g["_sheets"]["Sheet2"]["raw"]
        self.assertEqual(raw["A1"], '=Data!A1+XSheet1!A1&"Sheet1!"')
        self.assertEqual(raw["A2"], "=sheet1.Sheet1!A1+(Data!B2)")
        self.assertEqual(raw["A3"], "Sheet1!A1")
        self.assertEqual(g["_sheets"]["Sheet2"]["valid"]["B1"]["src"], "Data!A1:A9")
        self.assertEqual(g["_names"], {"Prices": "Data!C2:C6", "Other": "XSheet1!A1", "Plain": "B2"})

    def test_rename_refusals(self):
        g = self.g
        cases = [
            ("2nd", "Sheet names: letters, digits and _ only, starting with a letter."),
            ("My Sheet", "Sheet names: letters, digits and _ only, starting with a letter."),
            ("Sheet2", "A sheet named Sheet2 already exists."),
        ]
        for new, msg in cases:
            with self.subTest(new=new):
                self.msgs.clear()
                g["inputbox"] = lambda prompt, default, new=new: new
                g["mRenameSheet_Click"]()
                self.assertEqual(self.msgs, [msg])
                self.assertEqual(self.names(), ["Sheet1", "Sheet2", "Sheet3"])

    def test_delete_picks_the_left_neighbour(self):
        g = self.g
        cases = [("Sheet1", "Sheet2", ["Sheet2", "Sheet3"]),
                 ("Sheet2", "Sheet1", ["Sheet1", "Sheet3"])]
        for victim, live, left in cases:
            with self.subTest(victim=victim):
                self.tearDown()
                self.setUp()
                g = self.g
                g["_switch"](victim)
                g["mDeleteSheet_Click"]()
                self.assertEqual(g["_cur"], live)
                self.assertEqual(self.names(), left)
                self.assertNotIn(victim, g["_sheets"])

    def test_hide(self):
        g = self.g
        g["mHideSheet_Click"]()
        self.assertEqual(g["_hidden_sheets"], {"Sheet1"})
        self.assertEqual(g["_cur"], "Sheet2")
        g["mHideSheet_Click"]()
        self.msgs.clear()
        g["mHideSheet_Click"]()  # Sheet3 is the last visible sheet
        self.assertEqual(self.msgs, ["A workbook must show at least one sheet."])
        self.assertEqual(g["_cur"], "Sheet3")

    def test_protected_structure_refuses(self):
        g = self.g
        g["mProtectBook_Click"]()
        g["mAddSheet_Click"]()
        g["mHideSheet_Click"]()
        self.assertEqual(self.names(), ["Sheet1", "Sheet2", "Sheet3"])
        self.assertEqual(self.msgs, [
            "The workbook is protected: sheets cannot be added.\n(Review ▸ Unprotect Workbook first.)",
            "The workbook is protected: sheets cannot be hidden.\n(Review ▸ Unprotect Workbook first.)"])

    def test_move_skips_hidden_sheets(self):
        g = self.g
        g["_sheetnames"][:] = ["A", "H", "B", "C"]
        g["_hidden_sheets"].add("H")
        g["_sheetnames"].append("Sheet1")
        g["_switch"]("B")
        g["_sheet_move"](-1)
        self.assertEqual(self.names(), ["B", "A", "H", "C", "Sheet1"])
        g["_sheet_move"](1)
        self.assertEqual(self.names(), ["A", "B", "H", "C", "Sheet1"])
        g["_sheet_move"](1)
        self.assertEqual(self.names(), ["A", "H", "C", "B", "Sheet1"])

    def test_tab_strip_scrolls_to_the_live_sheet(self):
        g = self.g
        for _ in range(7):
            g["mAddSheet_Click"]()
        self.assertEqual(g["_cur"], "Sheet10")
        self.assertEqual(g["_tab_off"], 4)
        self.assertEqual(g["mSheet6"].text, "Sheet10")
        g["_switch"]("Sheet2")
        g["_tab_reveal"]("Sheet2")
        self.assertEqual(g["_tab_off"], 1)


class HistoryTest(ModelCase):
    def test_undo_and_redo_a_cell(self):
        g = self.g
        g["_checkpoint"]()
        self.put("A1", "1")
        g["mUndo_Click"]()
        self.assertEqual(g["_raw"], {})
        g["mRedo_Click"]()
        self.assertEqual(g["_raw"], {"A1": "1"})
        self.assertEqual(g["_val"].get("A1"), 1)

    def test_history_bounds(self):
        g = self.g
        for i in range(201):
            self.put("A1", str(i))
            g["_checkpoint"]()
        self.assertEqual(len(g["_undo"]), 200)
        self.assertEqual(json.loads(g["_undo"][0])["sheet"]["raw"], {"A1": "1"})
        g["mUndo_Click"]()
        self.assertEqual(len(g["_redo"]), 1)
        g["_checkpoint"]()
        self.assertEqual(g["_redo"], [])
        g["_switch"]("Sheet2")
        self.assertEqual((g["_undo"], g["_redo"]), ([], []))

    def test_large_picture_kept_once(self):
        g = self.g
        big = "data:image/png;base64," + "A" * 600
        g["_drawings"].append({"kind": "image", "id": 1, "src": big})
        g["_checkpoint"]()
        step = json.loads(g["_undo"][-1])
        src = step["sheet"]["drawings"][0]["src"]
        self.assertRegex(src, r"^pic:[0-9a-f]{40}$")
        self.assertEqual(g["_drawings"][0]["src"], big)  # the live drawing keeps its data
        g["_drawings"].clear()
        g["mUndo_Click"]()
        self.assertEqual(g["_drawings"][0]["src"], big)

    def test_book_step_round_trip(self):
        g = self.g
        self.put("A1", "1")
        g["_checkpoint_book"]()
        g["_sheets"]["Sheet2"] = g["_new_sheet"]()
        g["_sheets"]["Sheet2"]["raw"]["B2"] = "x"
        g["_names"]["N"] = "A1"
        g["mUndo_Click"]()
        self.assertNotIn("B2", (g["_sheets"].get("Sheet2") or {}).get("raw", {}))
        self.assertEqual(g["_names"], {})
        self.assertEqual(len(g["_redo"]), 1)
        g["mRedo_Click"]()
        self.assertEqual(g["_sheets"]["Sheet2"]["raw"], {"B2": "x"})
        self.assertEqual(g["_names"], {"N": "A1"})
        self.assertEqual(len(g["_undo"]), 1)


if __name__ == "__main__":
    unittest.main()
