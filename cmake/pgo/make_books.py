"""Writes the training run's workbooks and its plan of edits into WORK_DIR,
under CPython. The books are the build's own, of shapes and sizes that no
benchmark measures, and between them use the function families workbooks
commonly hold: arithmetic and comparisons, IF/AND/OR, text functions and
joins, ROUND/MOD/INT, dates, SUM/AVERAGE/MIN/MAX/COUNT over columns and
sliding windows, the criteria functions, and the lookups.

Usage: make_books.py SOURCE_DIR WORK_DIR"""
import json
import os
import sys

src, work = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(src, "bench", "recalc_bench"))
sys.argv = ["books.py", "--harness"]  # its .xlsx writer only, not the server driver
from books import write_xlsx  # noqa: E402

REGIONS = ["Adria", "Baltic", "Caspia", "Dorn", "Elbe", "Fjord"]


def orders(n):
    # A sales ledger: dates, texts and numbers per row with per-row
    # formulas, and a summary block of criteria functions per region.
    cells = {}
    for r in range(2, n + 2):
        cells["A%d" % r] = 45000 + (r * 13) % 700          # a date serial
        cells["B%d" % r] = REGIONS[(r * 5) % len(REGIONS)]
        cells["C%d" % r] = "p-%03d" % ((r * 17) % 240)
        cells["D%d" % r] = (r * 29) % 23 + 1                 # quantity
        cells["E%d" % r] = ((r * 53) % 9000) / 100 + 1       # price
        cells["F%d" % r] = "=D%d*E%d" % (r, r)
        cells["G%d" % r] = '=IF(AND(D%d>12,E%d<40),"bulk",IF(OR(D%d<3,E%d>=80),"edge","plain"))' % (r, r, r, r)
        cells["H%d" % r] = '=UPPER(LEFT(B%d,3))&"/"&RIGHT(C%d,3)&"/"&TEXT(A%d,"yyyy-mm")' % (r, r, r)
        cells["I%d" % r] = "=ROUND(F%d*1.075,2)-INT(F%d/100)*MOD(D%d,4)" % (r, r, r)
        cells["J%d" % r] = "=YEAR(A%d)*100+MONTH(A%d)+DAY(A%d)/100+WEEKDAY(A%d)" % (r, r, r, r)
        cells["K%d" % r] = "=IF(F%d>=F%d,K%d+1,0)" % (r, r - 1, r - 1) if r > 2 else 0
        cells["L%d" % r] = "=SUM(F%d:F%d)/COUNT(D%d:D%d)" % (max(2, r - 6), r, max(2, r - 6), r)
        cells["M%d" % r] = "=A%d+30-DAY(A%d)+(D%d>=E%d)" % (r, r, r, r)
    last = n + 1
    col = lambda c: "$%s$2:$%s$%d" % (c, c, last)  # noqa: E731
    for i, region in enumerate(REGIONS):
        r = 2 + i
        cells["P%d" % r] = region
        cells["Q%d" % r] = "=COUNTIF(%s,P%d)" % (col("B"), r)
        cells["R%d" % r] = "=SUMIF(%s,P%d,%s)" % (col("B"), r, col("F"))
        cells["S%d" % r] = "=AVERAGEIF(%s,P%d,%s)" % (col("B"), r, col("E"))
        cells["T%d" % r] = '=SUMIFS(%s,%s,P%d,%s,">="&10)' % (col("F"), col("B"), r, col("D"))
        cells["U%d" % r] = '=AVERAGEIFS(%s,%s,P%d,%s,"<50")' % (col("F"), col("B"), r, col("E"))
        cells["V%d" % r] = '=COUNTIFS(%s,P%d,%s,"bulk")' % (col("B"), r, col("G"))
        cells["W%d" % r] = "=MAXIFS(%s,%s,P%d)-MINIFS(%s,%s,P%d)" % (col("F"), col("B"), r, col("F"), col("B"), r)
    cells["P8"] = 3
    cells["P9"] = '=(P8<>Q2)+COUNTIF(%s,"<>Dorn")' % col("B")
    cells["P10"] = "=SUM(%s)" % col("F")
    cells["P11"] = "=AVERAGE(%s)+MIN(%s)+MAX(%s)" % (col("E"), col("E"), col("E"))
    cells["P12"] = "=COUNTA(%s)+COUNT(%s)+COUNTBLANK(N2:N20)" % (col("B"), col("D"))
    cells["P13"] = '=COUNTIF(%s,">50")+COUNTIF(%s,"p-1*")' % (col("E"), col("C"))
    cells["P14"] = "=EOMONTH(MIN(%s),1)-EDATE(MAX(%s),-1)+NETWORKDAYS(A2,A3)+DATE(2025,P8,1)" % (col("A"), col("A"))
    edits = [("D7", ["30", "2", "11"]), ("B9", ["Dorn", "Elbe"]), ("E20", ["12.5", "99"])]
    return cells, edits, ["F7:M9", "P2:W7", "P8:P14"]


def lookups(n):
    # A price list looked up by code, a tier table searched by approximate
    # match, a horizontal rate table, INDEX/MATCH both ways.
    cells = {}
    for r in range(1, n + 1):
        cells["A%d" % r] = "c%04d" % r
        cells["B%d" % r] = "item %s" % REGIONS[r % len(REGIONS)].lower()
        cells["C%d" % r] = (r * 71) % 500 / 4 + 0.5
    for t in range(1, 9):
        cells["E%d" % t] = (t - 1) * 50
        cells["F%d" % t] = t * 0.02
    for c in range(6):
        letter = chr(ord("H") + c)
        cells["%s1" % letter] = REGIONS[c]
        cells["%s2" % letter] = 1 + c / 10
    for r in range(4, n // 2 + 4):
        code = (r * 37) % (n + 40) + 1  # some codes miss the list
        cells["H%d" % r] = "c%04d" % code
        cells["I%d" % r] = '=IFERROR(VLOOKUP(H%d,$A$1:$C$%d,3,FALSE),0)' % (r, n)
        cells["J%d" % r] = "=VLOOKUP(I%d*3,$E$1:$F$8,2,TRUE)" % r
        cells["K%d" % r] = '=HLOOKUP(LOOKUP_REGION,$H$1:$M$2,2,FALSE)'.replace(
            "LOOKUP_REGION", '"%s"' % REGIONS[r % len(REGIONS)])
        cells["L%d" % r] = '=IFERROR(INDEX($B$1:$B$%d,MATCH(H%d,$A$1:$A$%d,0)),"none")' % (n, r, n)
        cells["M%d" % r] = "=INDEX($F$1:$F$8,MATCH(I%d,$E$1:$E$8,1))*K%d" % (r, r)
        cells["N%d" % r] = '=ROUND(I%d*(1-J%d)*M%d,2)&" "&LEN(L%d)' % (r, r, r, r)
    edits = [("C10", ["7", "120"]), ("H6", ["c0002", "c9999"]), ("E3", ["90", "100"])]
    return cells, edits, ["H4:N12", "I40:N45"]


def model(rows, cols):
    # A cost model: each cell of a grid depends on its neighbours above,
    # with comparisons, MIN/MAX caps and running column totals.
    cells = {}
    letters = [chr(ord("A") + c) for c in range(cols)]
    for c, letter in enumerate(letters):
        cells["%s1" % letter] = (c * 7) % 11 + 1
    for r in range(2, rows + 1):
        for c, letter in enumerate(letters):
            left = letters[c - 1] if c else letters[-1]
            if c % 3 == 0:
                f = "=%s%d+%s%d*0.5-(%s%d>%s%d)" % (letter, r - 1, left, r - 1, letter, r - 1, left, r - 1)
            elif c % 3 == 1:
                f = "=MIN(MAX(%s%d,%s%d)/2+1,1000)" % (letter, r - 1, left, r)
            else:
                f = "=ABS(%s%d-%s%d)+SQRT(ABS(%s%d))+POWER(2,MOD(%d,5))" % (
                    letter, r - 1, left, r, left, r - 1, r)
            cells["%s%d" % (letter, r)] = f
    total = rows + 2
    for letter in letters:
        cells["%s%d" % (letter, total)] = "=SUM(%s1:%s%d)" % (letter, letter, rows)
        cells["%s%d" % (letter, total + 1)] = "=AVERAGE(%s%d:%s%d)" % (letter, rows - 9, letter, rows)
    cells["A%d" % (total + 2)] = "=MAX(A%d:%s%d)-MIN(A%d:%s%d)" % (
        total, letters[-1], total, total, letters[-1], total)
    edits = [("B1", ["4", "9"]), ("%s1" % letters[-1], ["2", "3"])]
    return cells, edits, ["A%d:%s%d" % (total, letters[-1], total + 2), "A2:F6"]


def notes(n):
    # Text work: joins, cutting and searching, case, substitution.
    cells = {}
    words = ["alpha", "Bravo", " charlie ", "delta-echo", "Foxtrot golf"]
    for r in range(1, n + 1):
        cells["A%d" % r] = words[r % len(words)]
        cells["B%d" % r] = r * 3
        cells["C%d" % r] = '=TRIM(A%d)&"#"&B%d' % (r, r)
        cells["D%d" % r] = '=CONCATENATE(PROPER(TRIM(A%d)),": ",TEXT(B%d/7,"0.00"))' % (r, r)
        cells["E%d" % r] = '=MID(C%d,2,4)&SUBSTITUTE(LOWER(A%d),"a","4")' % (r, r)
        cells["F%d" % r] = '=IFERROR(FIND("-",A%d),0)+SEARCH("#",C%d)+LEN(E%d)' % (r, r, r)
        cells["G%d" % r] = '=IF(EXACT(LEFT(TRIM(A%d),1),UPPER(LEFT(TRIM(A%d),1))),"cap","low")&REPT("*",MOD(B%d,4))' % (r, r, r)
        cells["H%d" % r] = '=VALUE(RIGHT(C%d,LEN(C%d)-FIND("#",C%d)))+N(B%d)' % (r, r, r, r)
    cells["J1"] = '=TEXTJOIN(",",TRUE,G1:G40)'
    cells["J2"] = '=COUNTIF(G1:G%d,"cap*")&"/"&COUNTA(A1:A%d)' % (n, n)
    edits = [("A3", ["  zulu  ", "Yankee-x"]), ("B8", ["1000"])]
    return cells, edits, ["C1:H10", "J1:J2"]


os.makedirs(work, exist_ok=True)
plan = []
for name, (cells, edits, reads) in (("orders", orders(1800)), ("lookups", lookups(1600)),
                                     ("model", model(120, 24)), ("notes", notes(700))):
    path = os.path.join(work, name + ".xlsx")
    write_xlsx(cells, path)
    plan.append({"name": name, "path": path, "edits": edits, "reads": reads})
with open(os.path.join(work, "books.json"), "w") as f:
    json.dump(plan, f, indent=1)
