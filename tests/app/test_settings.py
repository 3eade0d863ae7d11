"""Settings and the per-user files."""
import json
import os
import stat
import unittest

from apptest import AppCase


class SettingsCase(AppCase):
    def setUp(self):
        super().setUp()
        self.home = os.path.join(self.tmp.name, "home")
        self.old_home = os.environ.get("HOME")
        os.environ["HOME"] = self.home
        self.cfg = os.path.join(self.home, "Library/Application Support/Sarnet")
        self.written = {}
        self.g["writeFile"] = lambda path, text: self.written.__setitem__(path, text)

    def tearDown(self):
        if self.old_home is None:
            os.environ.pop("HOME", None)
        else:
            os.environ["HOME"] = self.old_home
        super().tearDown()

    def put_file(self, name, text):
        os.makedirs(self.cfg, exist_ok=True)
        with open(os.path.join(self.cfg, name), "w", encoding="utf-8") as f:
            f.write(text)


class SettingsTest(SettingsCase):
    def test_unreadable_settings_give_defaults(self):
        for text in ["[1, 2]", "7", "{broken", ""]:
            with self.subTest(text=text):
                self.put_file("settings.json", text)
                self.assertEqual(self.g["_settings_load"](), {})

    def test_apply(self):
        g = self.g
        cases = [
            ({"zoom": 9}, "_zoom", 3), ({"zoom": "big"}, "_zoom", 0), ({"zoom": -4}, "_zoom", -1),
            ({"zoom": True}, "_zoom", 0), ({"zoom": 2}, "_zoom", 2),
            ({"status_stats": ["Sum", "Foo", "Min"]}, "_status_stats", ["Sum", "Min"]),
            ({"status_stats": ["Min", "Sum"]}, "_status_stats", ["Sum", "Min"]),
            ({"status_stats": "Sum"}, "_status_stats", ["Sum", "Average", "Count", "Numbers"]),
            ({}, "_status_stats", ["Sum", "Average", "Count", "Numbers"]),
            ({"calc": "manual"}, "_manual", True), ({"calc": "auto"}, "_manual", False),
            ({"calc": "MANUAL"}, "_manual", False),
            ({"gridlines": False}, "_gridlines", False), ({"gridlines": "no"}, "_gridlines", True),
            ({"update_check": False}, "_pref_upd", False), ({}, "_pref_ac", True),
        ]
        for d, name, want in cases:
            with self.subTest(d=d):
                g["_settings_apply"](d)
                self.assertEqual(g[name], want)

    def test_save_writes_every_key(self):
        g = self.g
        for manual, calc in [(True, "manual"), (False, "auto")]:
            with self.subTest(calc=calc):
                g["_settings_apply"]({"calc": calc, "zoom": 1})
                g["_settings_save"]()
                d = json.loads(self.written[os.path.join(self.cfg, "settings.json")])
                self.assertEqual(d["calc"], calc)
                self.assertEqual(set(d), {"calc", "gridlines", "zoom", "autocomplete", "preview",
                                          "status_stats", "code_window", "update_check"})
                self.assertEqual(d["zoom"], 1)

    def test_folder_is_made_when_asked_for(self):
        self.assertEqual(self.g["_cfg_dir"](), self.cfg)
        self.assertTrue(os.path.isdir(self.cfg))

    def test_calc_caption(self):
        g = self.g
        g["_settings_apply"]({"calc": "manual"})
        self.assertEqual(self.app.props["mManualCalc"]["MenuText"], "Automatic Calculation")
        self.assertEqual(g["rbCalcMode"].text, "Manual")


class AiFileTest(SettingsCase):
    def test_key_file_is_private_from_the_start(self):
        g = self.g
        seen = []
        real_open = os.open

        def spy_open(path, flags, mode=0o777):
            seen.append((os.path.basename(path), mode))
            return real_open(path, flags, mode)

        os.open = spy_open
        try:
            g["_ai_cfg_save"]({"provider": "hosted", "key": "sk-secret", "junk": 1})
        finally:
            os.open = real_open
        p = os.path.join(self.cfg, "ai.json")
        self.assertEqual(seen, [("ai.json.tmp", 0o600)])
        self.assertEqual(stat.S_IMODE(os.stat(p).st_mode), 0o600)
        self.assertFalse(os.path.exists(p + ".tmp"))
        with open(p, encoding="utf-8") as f:
            d = json.load(f)
        self.assertEqual(d, {"provider": "hosted", "model": "", "url": "http://localhost:11434",
                             "key": "sk-secret"})

    def test_replacing_a_readable_file_leaves_it_private(self):
        self.put_file("ai.json", "{}")
        p = os.path.join(self.cfg, "ai.json")
        os.chmod(p, 0o644)
        self.g["_ai_cfg_save"]({"key": "k"})
        self.assertEqual(stat.S_IMODE(os.stat(p).st_mode), 0o600)

    def test_load_takes_only_the_four_keys_as_text(self):
        self.put_file("ai.json", json.dumps({"provider": "local", "model": 7, "extra": "x", "key": None}))
        self.assertEqual(self.g["_ai_cfg_load"](), {"provider": "local", "model": "7",
                                                    "url": "http://localhost:11434", "key": ""})

    def test_update_file(self):
        for text, want in [('{"checked": 12.5}', 12.5), ("nope", 0.0), ('{"checked": "x"}', 0.0)]:
            with self.subTest(text=text):
                self.put_file("update.json", text)
                self.assertEqual(self.g["_upd_checked"](), want)


if __name__ == "__main__":
    unittest.main()
