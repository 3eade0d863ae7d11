"""Comments, notes and drawings of a workbook through the shipped server
(SARNET_MCP names it): a .sarnet file carrying threads, notes and drawings,
some of them hostile, is opened and saved again as .sarnet and as .xlsx. The
threads come back unchanged, every drawing is cleaned on the way in, and the
notes are what openpyxl (Debian's python3-openpyxl) reads as the cells'
comments. A missing peer skips, except under CI (CI=true), where it fails."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from server_process import ServerCase  # noqa: E402

try:
    import openpyxl
except ImportError:
    openpyxl = None

THREADS = {
    "B2": {"thread": [{"a": "Ann", "t": "2026-01-02 09:30", "x": "Check <this> & that"},
                      {"a": "Bo", "t": "2026-01-02 10:00", "x": "Done"}], "done": True},
    "A10": {"thread": [{"a": "Ann", "t": "2026-01-03 11:00", "x": "Second"}], "done": False},
}
NOTES = {"A2": "first note", "C5": "a <b>bold</b> & note"}
DRAWINGS = [
    {"kind": "rect", "id": 1, "x": 10, "y": 20, "w": 120, "h": 70, "text": "box", "fill": "#dae3f3"},
    {"kind": "script", "id": 2, "x": 0, "y": 0},
    {"kind": "oval", "id": "3", "x": "12.5", "y": True, "w": 110, "h": 80, "stroke": "red\" onload=\"x()",
     "color": "#1f1f1f", "text": 7},
    {"kind": "image", "id": 4, "x": 5, "y": 5, "w": 240, "h": 160, "src": "https://example.com/p.png"},
    {"kind": "image", "id": 5, "x": 5, "y": 5, "w": 240, "h": 160, "src": "data:image/png;base64,iVBORw0KGgo="},
    {"kind": "line", "id": "x", "x": 1, "y": 1},
]
CLEANED = [
    {"kind": "rect", "id": 1, "x": 10, "y": 20, "w": 120, "h": 70, "text": "box", "fill": "#dae3f3"},
    {"kind": "oval", "id": 3, "x": 12.5, "w": 110, "h": 80, "color": "#1f1f1f", "text": "7"},
    {"kind": "image", "id": 4, "x": 5, "y": 5, "w": 240, "h": 160, "src": ""},
    {"kind": "image", "id": 5, "x": 5, "y": 5, "w": 240, "h": 160, "src": "data:image/png;base64,iVBORw0KGgo="},
]


class SheetExtras(ServerCase):
    def test_threads_notes_and_drawings_survive_a_save_and_drawings_are_cleaned(self):
        if openpyxl is None:
            if os.environ.get("CI") == "true":
                self.fail("missing under CI: python3-openpyxl")
            self.skipTest("missing: python3-openpyxl")
        base = self.path("base.sarnet")
        self.server.call_ok("write_cells", {"cells": {"A1": "Item", "B2": "5"}})
        self.server.call_ok("save_workbook", {"path": base})
        with open(base, encoding="utf-8") as f:
            doc = json.load(f)
        sheet = doc["sheets"]["Sheet1"]
        sheet["comments"] = THREADS
        sheet["notes"] = NOTES
        sheet["drawings"] = DRAWINGS
        with open(base, "w", encoding="utf-8") as f:
            json.dump(doc, f)
        self.server.call_ok("open_workbook", {"path": base})

        again = self.path("again.sarnet")
        self.server.call_ok("save_workbook", {"path": again})
        with open(again, encoding="utf-8") as f:
            saved = json.load(f)["sheets"]["Sheet1"]
        self.assertEqual(saved["comments"], THREADS)
        self.assertEqual(saved["notes"], NOTES)
        self.assertEqual(saved["drawings"], CLEANED)

        book = self.path("notes.xlsx")
        self.server.call_ok("save_workbook", {"path": book})
        ws = openpyxl.load_workbook(book)["Sheet1"]
        read = {c.coordinate: c.comment.text for row in ws.iter_rows() for c in row if c.comment}
        self.assertEqual(read, NOTES)
        self.finish()


if __name__ == "__main__":
    unittest.main()
