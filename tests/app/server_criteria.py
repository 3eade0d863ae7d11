"""Criteria aggregates and exact lookups over a table through the shipped
server (SARNET_MCP names it): an .xlsx book opened, its answers compared
with the same questions worked out here from the table, then again after
edits of a criteria cell, a summed cell and a key."""
import json
import operator
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xlsxkit as kit  # noqa: E402
from server_process import ServerCase  # noqa: E402

N = 600
COLOURS = ["green", "Green", "red", "blue", "grey"]


def table():
    # A: numbers, B: amounts (quarters: any order of adding is exact),
    # C: colours, D: keys (each twice), E: the keys' values.
    return {r: {"A": r % 50, "B": (r % 37) * 0.25, "C": COLOURS[r % 5], "D": "K%04d" % ((r * 7) % 300),
                "E": r * 3} for r in range(1, N + 1)}


def cell_xml(key, v):
    if isinstance(v, str):
        return '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (key, v)
    return '<c r="%s"><v>%r</v></c>' % (key, v)


OPS = {">": operator.gt, ">=": operator.ge, "<": operator.lt, "<=": operator.le, "<>": operator.ne}
# (formula, criteria as (column, text or (operator, number)), value column or None, what)
QUESTIONS = [
    ('SUMIFS($B$1:$B$600,$C$1:$C$600,"green",$A$1:$A$600,">20")', [("C", "green"), ("A", (">", 20))], "B", "sum"),
    ('SUMIFS($B$1:$B$600,$C$1:$C$600,"green",$A$1:$A$600,">21")', [("C", "green"), ("A", (">", 21))], "B", "sum"),
    ('COUNTIFS($C$1:$C$600,"red",$A$1:$A$600,"<=10")', [("C", "red"), ("A", ("<=", 10))], None, "count"),
    ('AVERAGEIFS($B$1:$B$600,$A$1:$A$600,">=5",$C$1:$C$600,"blue",$A$1:$A$600,"<40")',
     [("A", (">=", 5)), ("C", "blue"), ("A", ("<", 40))], "B", "mean"),
    ('SUMIFS($E$1:$E$600,$C$1:$C$600,"grey",$A$1:$A$600,"<>7")', [("C", "grey"), ("A", ("<>", 7))], "E", "sum"),
    ('AVERAGEIFS($B$1:$B$600,$C$1:$C$600,"green",$A$1:$A$600,">99")', [("C", "green"), ("A", (">", 99))], "B",
     "mean"),
]
LOOKUPS = [
    ('VLOOKUP("k0007",$D$1:$E$600,2,FALSE)', "k0007"),
    ('XLOOKUP("K0100",$D$1:$D$600,$E$1:$E$600)', "K0100"),
    ('INDEX($E$1:$E$600,MATCH("K0299",$D$1:$D$600,0))', "K0299"),
    ('VLOOKUP("K9999",$D$1:$E$600,2,FALSE)', "K9999"),
]


def answer(rows, crits, col, what):
    xs = []
    count = 0
    for r in range(1, N + 1):
        ok = True
        for c, t in crits:
            v = rows[r][c]
            if isinstance(t, str):
                ok = isinstance(v, str) and v.lower() == t.lower()
            else:
                ok = OPS[t[0]](v, t[1])
            if not ok:
                break
        if ok:
            count += 1
            if col is not None:
                xs.append(rows[r][col])
    if what == "count":
        return count
    if what == "sum":
        return sum(xs)
    return sum(xs) / len(xs) if xs else "#DIV/0!"


def looked_up(rows, key):
    # The first row whose key equals it without case.
    for r in range(1, N + 1):
        if rows[r]["D"].lower() == key.lower():
            return rows[r]["E"]
    return "#N/A"


class CriteriaAndLookups(ServerCase):
    def check(self, rows, label):
        got = self.server.call_ok("read_range", {"range": "G1:G%d" % (len(QUESTIONS) + len(LOOKUPS))})["values"]
        want = [answer(rows, c, col, what) for _f, c, col, what in QUESTIONS]
        want += [looked_up(rows, k) for _f, k in LOOKUPS]
        for i, (g, w) in enumerate(zip([row[0] for row in got], want)):
            with self.subTest(case=label, row=i + 1):
                self.assertEqual(g, w)

    def test_answers_equal_the_table_worked_out_before_and_after_edits(self):
        rows = table()
        forms = [q[0] for q in QUESTIONS] + [q[0] for q in LOOKUPS]
        xml = []
        for r in range(1, N + 1):
            cells = "".join(cell_xml("%s%d" % (c, r), rows[r][c]) for c in "ABCDE")
            if r <= len(forms):
                cells += '<c r="G%d"><f>%s</f></c>' % (r, forms[r - 1].replace('"', "&quot;"))
            xml.append('<row r="%d">%s</row>' % (r, cells))
        path = kit.write(self.path("table.xlsx"), kit.parts({"Sheet1": "".join(xml)}))
        self.server.call_ok("open_workbook", {"path": path})
        self.check(rows, "opened")
        for edit in ({"C25": "green"}, {"B40": "100"}, {"A45": "3"}, {"D3": "k0100"}, {"C26": "x", "B41": "0.5"}):
            self.server.call_ok("write_cells", {"cells": edit})
            for k, v in edit.items():
                col, r = k[0], int(k[1:])
                rows[r][col] = float(v) if col in "AB" else v
            self.check(rows, "after %s" % json.dumps(edit))
        self.finish()


if __name__ == "__main__":
    unittest.main()
