#!/usr/bin/env python3
"""A long session of the shipped server: thousands of distinct formulas
written, read back and overwritten, workbooks saved and opened one after
another, all in one process, which must then end with exit status 0 and an
empty standard error. Faults that only show after many compiled formulas
(records reused after their text was freed, tables that degrade as they
grow and shrink) show up here and nowhere shorter.

Usage: soak_server.py SERVER [ROUNDS]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from server_process import Server  # noqa: E402

ROWS = 50


def formulas(r):
    """Round r's formulas for column B, each text new to the session, and the
    values they give with A(i) = i + r. IF and IFERROR make the application
    compile a branch function for each."""
    cells, want = {}, {}
    for i in range(1, ROWS + 1):
        a = i + r
        if i % 2:
            cells["B%d" % i] = "=IF(A%d>%d,A%d*%d+%d,0)" % (i, r, i, r + 1, i)
            want["B%d" % i] = a * (r + 1) + i
        else:
            cells["B%d" % i] = "=IFERROR(A%d/0,%d)+SUM(A%d:A%d)" % (i, r * 7 + i, i, i)
            want["B%d" % i] = r * 7 + i + a
    return cells, want


def soak(program, rounds):
    server = Server(program)
    try:
        server.request("initialize", {})
        # A small circular block: the cycle finder adds and removes set
        # members many times over.
        block = {"A1": "=B1+C1+" + "+".join("D%d" % k for k in range(1, 31)), "B1": "=A1", "C10": "1", "E1": "1"}
        block.update({"C%d" % k: "=C%d" % (k + 1) for k in range(1, 10)})
        block.update({"D%d" % k: "=E1" for k in range(1, 31)})
        server.call_ok("write_cells", {"cells": block, "sheet": "Sheet3"})
        opened_books = []
        for r in range(rounds):
            inputs = {"A%d" % i: str(i + r) for i in range(1, ROWS + 1)}
            server.call_ok("write_cells", {"cells": inputs, "sheet": "Sheet1"})
            cells, want = formulas(r)
            wrote = server.call_ok("write_cells", {"cells": cells, "sheet": "Sheet1"})
            assert wrote["errors"] == {} and wrote["values"] == want, (r, wrote)
            got = server.call_ok("read_range", {"range": "B1:B%d" % ROWS, "sheet": "Sheet1"})
            assert [row[0] for row in got["values"]] == [want["B%d" % i] for i in range(1, ROWS + 1)], (r, got)
            assert got["formulas"] == cells, r
            # Overwrite with plain formulas, then read one back.
            plain = {"B%d" % i: "=A%d+%d" % (i, r * 1000 + i) for i in range(1, ROWS + 1)}
            server.call_ok("write_cells", {"cells": plain, "sheet": "Sheet1"})
            got = server.call_ok("read_range", {"range": "B%d" % ROWS, "sheet": "Sheet1"})
            assert got["values"] == [[ROWS + r + r * 1000 + ROWS]], (r, got)
            if r % 10 == 9:
                # Save in both formats; open the book saved ten rounds ago.
                for ext in ("sarnet", "xlsx"):
                    path = os.path.join(server.root, "book%d.%s" % (r, ext))
                    assert server.call_ok("save_workbook", {"path": path}) == {"saved": path}
                    opened_books.append((path, r))
                if len(opened_books) > 2:
                    path, old = opened_books[-3]
                    server.call_ok("open_workbook", {"path": path})
                    got = server.call_ok("read_range", {"range": "B1", "sheet": "Sheet1"})
                    assert got["values"] == [[1 + old + old * 1000 + 1]], (path, got)
    except BaseException:
        server.close()
        raise
    server.finish()


if __name__ == "__main__":
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 120
    soak(sys.argv[1], rounds)
    print("soak: %d rounds, %d distinct formulas, clean end" % (rounds, rounds * ROWS))
