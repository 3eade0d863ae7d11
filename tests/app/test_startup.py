"""The interactive start, the chunked loader, file commands and autosave."""
import json
import os
import unittest

from apptest import DOC, AppCase
from harness import App


class StartCase(AppCase):
    def setUp(self):
        super().setUp()
        self.msgs = []
        self.g["msgbox"] = self.msgs.append
        self.old_home = os.environ.get("HOME")
        os.environ["HOME"] = self.tmp.name  # settings are read from the per-user folder

    def tearDown(self):
        if self.old_home is not None:
            os.environ["HOME"] = self.old_home
        super().tearDown()

    def run_timers(self, limit=10000):
        # Headless timers never fire; the test plays the runtime's part.
        n = 0
        while self.app.timers and n < limit:
            ms, fn = self.app.timers.pop(0)
            if ms >= 180000:
                continue  # the repeating autosave
            self.app.fire(fn) if isinstance(fn, str) else fn()
            n += 1
        return n

    def path(self, name):
        return os.path.join(self.tmp.name, name)


class LoaderTest(StartCase):
    def test_small_book_loads_at_once(self):
        g = self.g
        g["_raw"].update({"A1": "2", "A2": "=A1*4"})
        done = []
        g["_load_workbook"](lambda: done.append(1))
        self.assertEqual(done, [1])
        self.assertEqual(self.app.timers, [])
        self.assertEqual(g["_val"]["A2"], 8)

    def test_large_book_loads_in_timer_steps(self):
        g = self.g
        for r in range(1, 1201):
            g["_raw"]["A%d" % r] = str(r)
            g["_raw"]["B%d" % r] = "=A%d*2" % r
        done = []
        g["_load_workbook"](lambda: done.append(1))
        self.assertEqual(done, [])
        self.assertIs(g["loadFill"].visible, True)
        g["_load_workbook"](lambda: done.append(2))  # a load is running: ignored
        steps = self.run_timers()
        self.assertGreater(steps, 4)  # 1200 formulas in slices of 300
        self.assertEqual(done, [1])
        self.assertEqual(g["_val"]["B1200"], 2400)
        self.assertIs(g["loadFill"].visible, False)
        self.assertEqual(g["statusBar"].text, "")


class FormLoadTest(StartCase):
    def test_without_autosave_the_demo_book_is_made(self):
        g = self.g
        self.app.fire("Form1_Load")
        self.assertEqual(g["_sheetnames"], ["Sheet1", "Sheet2", "Sheet3"])
        s1 = g["_sheets"]["Sheet1"]
        self.assertEqual([s1["raw"][k] for k in ("A1", "B1", "C1", "D1")],
                         ["Date", "Product", "Region", "Sales"])
        self.assertIn("A271", s1["raw"])
        self.assertNotIn("A272", s1["raw"])
        self.assertEqual(s1["tables"]["Q3Sales"]["cols"], {"Date": 0, "Product": 1, "Region": 2, "Sales": 3})
        self.assertEqual(s1["style"]["A1"], {"bg": "#4472C4", "fg": "#ffffff", "bold": True})
        self.assertEqual(s1["style"]["B2"]["bg"], "#D9E2F3")
        self.assertNotIn("B3", s1["style"])
        s2 = g["_sheets"]["Sheet2"]["raw"]
        self.assertEqual(s2["A32"], "2.0")
        self.assertEqual(s2["B32"], "=EXP(-A32/3)*SIN(5*A32)")
        self.assertEqual(s2["G2"], "=SQRT(SUMSQ(B2:B181)/180)")
        self.assertIs(g["_dirty"], False)
        self.assertIn((180000, "_autosave_tick"), self.app.timers)
        self.assertIn((3000, "_update_check_later"), self.app.timers)

    def test_autosave_carries_the_book_and_its_state(self):
        g = self.g
        g["_raw"]["A1"] = "carried"
        g["_bookpath"] = "/work/own.sarnet"
        g["_dirty"] = True
        self.assertEqual(g["_save"](g["_AUTOSAVE"], True), "")
        app = App(DOC, self.tmp.name)  # the next start, same working folder
        g = app.g
        app.fire("Form1_Load")
        self.assertEqual(g["_raw"], {"A1": "carried"})
        self.assertEqual(g["_bookpath"], "/work/own.sarnet")
        self.assertIs(g["_dirty"], True)


class FileCommandsTest(StartCase):
    def test_save_as_and_recent_list(self):
        g = self.g
        paths = [self.path("b%d.sarnet" % i) for i in range(7)]
        for p in paths:
            g["saveFileDialog"] = lambda name, p=p: p
            g["_bookpath"] = ""
            g["mSave_Click"]()
        self.assertEqual(g["_bookpath"], paths[-1])
        self.assertIs(g["_dirty"], False)
        with open(self.path("sarnet.recent"), encoding="utf-8") as f:
            self.assertEqual(json.load(f), paths[::-1][:5])
        g["_recent_add"](g["_AUTOSAVE"])
        self.assertEqual(g["_recent"], paths[::-1][:5])

    def test_recent_labels(self):
        label = self.g["_recent_label"]
        p50 = "/" + "x" * 45 + ".sarnet"
        self.assertEqual(len(p50), 53)
        self.assertEqual(label(p50), "…" + p50[-43:])
        self.assertEqual(label("/short.sarnet"), "/short.sarnet")

    def test_failed_save_reports_and_keeps_state(self):
        g = self.g
        g["_dirty"] = True
        self.assertIs(g["_save_to"](self.path("no/such/dir/x.sarnet")), False)
        self.assertTrue(self.msgs[0].startswith("Could not save x.sarnet: "))
        self.assertTrue(self.msgs[0].endswith("\n\nThe file on the disk is as it was."))
        self.assertIs(g["_dirty"], True)

    def test_open_refusal_message(self):
        g = self.g
        p = self.path("notes.sarnet")
        with open(p, "w") as f:
            f.write("hello")
        g["openFileDialog"] = lambda *a: p
        g["mOpen_Click"]()
        self.assertEqual(self.msgs, ["Could not open notes.sarnet: it is not a Sarnet workbook.\n"
                                     "For a .csv file use File ▸ Import / Export."])

    def test_recent_file_that_cannot_be_opened_is_passed_over(self):
        g = self.g
        good = self.path("good.sarnet")
        g["_raw"]["A1"] = "in the file"
        g["_save"](good)
        g["_recent"][:] = [self.path("gone.sarnet"), good]
        g["_raw"]["A1"] = "changed"
        g["mRecent1_Click"]()
        self.assertEqual((self.msgs, g["_raw"]), ([], {"A1": "changed"}))
        g["mRecent2_Click"]()
        self.assertEqual(g["_raw"], {"A1": "in the file"})
        self.assertEqual(g["_bookpath"], good)
        self.assertEqual(g["_recent"][0], good)

    def test_save_prompt(self):
        g = self.g
        cases = [(0, True), (1, False), (-2, None)]
        for answer, want in cases:
            with self.subTest(answer=answer):
                g["_dirty"] = True
                g["choose"] = lambda text, buttons, a=answer: a
                asked = []
                g["confirm"] = lambda text: asked.append(text) or False
                got = g["_prompt_save_if_dirty"]("creating a new workbook")
                if want is None:
                    # no three-way answer: two yes/no questions instead
                    self.assertEqual(asked, ["Save changes before creating a new workbook?",
                                             "Discard unsaved changes?"])
                    self.assertIs(got, False)
                else:
                    self.assertIs(got, want)

    def test_new_book(self):
        g = self.g
        g["_raw"]["A1"] = "x"
        g["mAddSheet_Click"]()
        g["_dirty"] = False
        g["mNew_Click"]()
        self.assertEqual(g["_sheetnames"], ["Sheet1", "Sheet2", "Sheet3"])
        self.assertEqual((g["_cur"], g["_raw"]), ("Sheet1", {}))

    def test_autosave_tick_only_when_dirty(self):
        g = self.g
        auto = self.path("sarnet.v5.autosave")
        g["_autosave_tick"]()
        self.assertEqual(os.path.getsize(auto), 0)
        g["_raw"]["A1"] = "1"
        g["_mark_dirty"]()
        g["_autosave_tick"]()
        with open(auto, encoding="utf-8") as f:
            d = json.load(f)
        self.assertIs(d["dirty"], True)
        self.assertNotIn(g["_AUTOSAVE"], g["_recent"])


if __name__ == "__main__":
    unittest.main()
