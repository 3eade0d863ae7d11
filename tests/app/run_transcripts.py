#!/usr/bin/env python3
"""Replays golden tool-call transcripts against the application under
CPython: a diagnostic, run by hand when a server transcript fails, to tell a
fault of the application from one of our interpreter. The server's replay
(run_server_transcripts.py) is the authority; the reply shaping below
imitates the server's and may lag behind it.

A transcript (transcripts/*.jsonl) is one fresh server's session: each line
is {"tool": name, "arguments": {...}, "text": expected text, "isError": bool}
(a line with only "note" is a comment; a line {"file": name, "base64": data}
puts a fixture file into the session's root folder). The call goes through the same
shaping the server applies: arguments written as compact JSON with sorted
keys, the answer turned into a tool result (error text, the guide as plain
text, or the answer without "ok" as compact JSON with sorted keys, "<", ">",
"&", U+2028 and U+2029 escaped and numbers written as doubles). "$ROOT" in arguments and
expected texts stands for a fresh folder that the session may write in.

Usage: run_transcripts.py DOC.krf TRANSCRIPT...
"""
import base64
import decimal
import json
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import App  # noqa: E402

TOOL_OPS = {
    "open_workbook": "open", "list_sheets": "sheets", "read_range": "read",
    "write_cells": "write", "run_macro": "run_macro", "save_workbook": "save",
    "macro_guide": "macro_api",
}

_ESC = {'"': '\\"', "\\": "\\\\", "\n": "\\n", "\r": "\\r", "\t": "\\t",
        "\b": "\\b", "\f": "\\f", "<": "\\u003c", ">": "\\u003e", "&": "\\u0026",
        "\u2028": "\\u2028", "\u2029": "\\u2029"}


def _num(f):
    # Shortest text that reads back as the same double; exponent form from
    # 1e21 up and below 1e-6, as the server writes numbers.
    f = float(f)
    if math.isinf(f) or math.isnan(f):
        raise ValueError("not a JSON number: %r" % f)
    if f == 0:
        return "-0" if math.copysign(1, f) < 0 else "0"
    r = repr(f)
    a = abs(f)
    if a < 1e-6 or a >= 1e21:
        # repr already uses the exponent form in these ranges
        mant, _, exp = r.partition("e")
        mant = mant[:-2] if mant.endswith(".0") else mant
        exp_i = int(exp)
        return "%se%s%d" % (mant, "-" if exp_i < 0 else "+", abs(exp_i))
    s = format(decimal.Decimal(r), "f")
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return s


def server_json(v):
    if v is None:
        return "null"
    if v is True:
        return "true"
    if v is False:
        return "false"
    if isinstance(v, (int, float)):
        return _num(v)
    if isinstance(v, str):
        out = []
        for ch in v:
            if ch in _ESC:
                out.append(_ESC[ch])
            elif ord(ch) < 0x20:
                out.append("\\u%04x" % ord(ch))
            else:
                out.append(ch)
        return '"' + "".join(out) + '"'
    if isinstance(v, list):
        return "[" + ",".join(server_json(x) for x in v) + "]"
    if isinstance(v, dict):
        keys = sorted(v, key=lambda k: k.encode("utf-8"))
        return "{" + ",".join(server_json(k) + ":" + server_json(v[k]) for k in keys) + "}"
    raise TypeError("cannot write %r" % (v,))


def tool_result(answer_text):
    """(text, isError) as the server shapes the application's answer."""
    try:
        ans = json.loads(answer_text, parse_constant=lambda c: (_ for _ in ()).throw(ValueError(c)))
        if not isinstance(ans, dict):
            raise ValueError
    except ValueError:
        return "no answer from the engine", True
    if ans.get("ok") is not True:
        err = ans.get("error")
        return (err if isinstance(err, str) else ""), True
    del ans["ok"]
    if list(ans) == ["guide"] and isinstance(ans["guide"], str):
        return ans["guide"], False
    return server_json(ans), False


def _subst(v, root):
    if isinstance(v, str):
        return v.replace("$ROOT", root)
    if isinstance(v, list):
        return [_subst(x, root) for x in v]
    if isinstance(v, dict):
        return {k: _subst(x, root) for k, x in v.items()}
    return v


def place_file(step, root):
    # A {"file": name, "base64": bytes} step puts a fixture into the root.
    with open(os.path.join(root, step["file"]), "wb") as f:
        f.write(base64.b64decode(step["base64"]))


def replay(doc, path):
    """Failures of one transcript, as texts."""
    fails = []
    with tempfile.TemporaryDirectory(prefix="sarnet-mcp-") as work, \
            tempfile.TemporaryDirectory(prefix="sarnet-root-") as root:
        app = App(doc, work)
        replay_steps(path, root, fails,
                     lambda tool, args: tool_result(app.call(TOOL_OPS[tool], server_json(args))))
    return fails


def replay_steps(path, root, fails, call):
    """Replays the steps of one transcript file; call(tool, arguments)
    answers (text, is_error)."""
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            if not line.strip():
                continue
            step = json.loads(line)
            if "file" in step:
                place_file(step, root)
            if "tool" not in step:
                continue
            args = _subst(step.get("arguments") or {}, root)
            want = _subst(step["text"], root)
            text, is_err = call(step["tool"], args)
            check(fails, path, n, step, want, text, is_err)


def check(fails, path, n, step, want, text, is_err):
    # Records a mismatch of one step's answer with its expected text.
    if text != want or is_err != step.get("isError", False):
        fails.append("%s:%d: %s\n  want %s %r\n  got  %s %r" % (
            os.path.basename(path), n, step["tool"],
            "error" if step.get("isError") else "text", want,
            "error" if is_err else "text", text))


def run(argv, replay_one, usage):
    # Replays every transcript named after the first argument and reports.
    if len(argv) < 3:
        raise SystemExit("usage: " + usage)
    fails = []
    for path in argv[2:]:
        fails += replay_one(argv[1], path)
    for f in fails:
        print(f)
    print("%d transcripts, %d mismatches" % (len(argv) - 2, len(fails)))
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(run(sys.argv, replay, "run_transcripts.py DOC.krf TRANSCRIPT..."))
