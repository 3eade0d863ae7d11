"""Writes the training run's books (bench/recalc_bench's chain and sums at
their first scale) and their edits into WORK_DIR, under CPython.

Usage: make_books.py SOURCE_DIR WORK_DIR"""
import json
import os
import sys

src, work = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(src, "bench", "recalc_bench"))
sys.argv = ["books.py", "--harness"]  # the book writers only, not the server driver
import books  # noqa: E402

os.makedirs(work, exist_ok=True)
plan = []
for name in ("chain", "sums"):
    cells, edit, read = books.BOOKS[name](1)
    path = os.path.join(work, name + ".xlsx")
    books.write_xlsx(cells, path)
    plan.append([path, edit, read])
with open(os.path.join(work, "books.json"), "w") as f:
    json.dump(plan, f)
