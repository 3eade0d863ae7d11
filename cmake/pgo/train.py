"""The training run of the profile-guided build, run by the instrumented
korvo: the workbook application opens and edits two small generated books
(written by make_books.py) through the headless harness, then a few general benchmarks run. What it
covers is what the profile favours; the measured books and benchmarks of
bench/ are mostly left out of it, so their figures are not trained ones.

Usage: TRAIN_SOURCE=DIR TRAIN_DOC=APP.krf TRAIN_WORK=DIR korvo run train.py
(`korvo run` takes no arguments of its own)."""
import contextlib
import io
import json
import os
import sys

src, doc, work = (os.environ[k] for k in ("TRAIN_SOURCE", "TRAIN_DOC", "TRAIN_WORK"))
sys.path.insert(0, os.path.join(src, "tests", "app"))
import harness  # noqa: E402

# Our interpreter provides the modules the harness stubs for CPython, and the
# application runs in the work folder given here.
harness._stub_modules = lambda: {}
harness.App._in_workdir = contextlib.contextmanager(lambda self: (yield))

app = harness.App(doc, work)
with open(os.path.join(work, "books.json")) as f:
    plan = json.load(f)
for path, (key, texts), read in plan:
    opened = json.loads(app.call("open", json.dumps({"path": path})))
    assert opened.get("ok"), opened
    for text in texts:
        app.call("write", json.dumps({"cells": {key: text}}))
        app.call("read", json.dumps({"range": read}))

bench = os.path.join(src, "bench")
for script in ("graph_paths.py", "task_scheduler.py", "report_text.py", "formatting.py",
               "dict_int.py", "text_build.py", "memo_closures.py", "set_number_methods.py"):
    with contextlib.redirect_stdout(io.StringIO()):
        path = os.path.join(bench, script)
        with open(path) as f:
            exec(compile(f.read(), path, "exec"), {"__name__": "__main__", "__file__": path})
