"""Shared by the oracle tests of the script packages: one table of
expressions (a text file, one a line, # for comments) run as one script by
korvo and as one by Debian's interpreter with the real package, compared
line by line: floats to 1e-12 relative (or a tolerance per case), NaN equal
to NaN, everything else by type and value."""
import importlib
import math
import os
import subprocess
import sys


def require_peer(module, package):
    """Ends the test when the oracle package is missing: a failure under
    CI, a skip elsewhere."""
    try:
        importlib.import_module(module)
    except ImportError:
        print("%s is missing (Debian's %s)" % (module, package))
        sys.exit(1 if os.environ.get("CI") == "true" else 0)


def load_cases(path):
    cases = []
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                cases.append(line)
    return cases


def run(cmd, script):
    proc = subprocess.run(cmd + [script], capture_output=True, text=True, timeout=240)
    if proc.returncode != 0:
        raise SystemExit("%s failed:\n%s" % (cmd[0], proc.stderr[-3000:]))
    return proc.stdout.splitlines()


def same(got, want, tol=1e-12, numeric_ints=False):
    """numeric_ints: an int on the peer's side may be met by a float."""
    if isinstance(want, float) or (numeric_ints and isinstance(want, int) and isinstance(got, float)):
        if not isinstance(got, (float, int)) or isinstance(got, bool):
            return False
        if math.isnan(want):
            return math.isnan(got)
        if math.isinf(want):
            return got == want
        return abs(got - want) <= tol * max(1.0, abs(want))
    if isinstance(want, list):
        return isinstance(got, list) and len(got) == len(want) and all(same(g, w, tol, numeric_ints) for g, w in zip(got, want))
    return type(got) is type(want) and got == want


def compare(cases, got, want, peer, tols=None, numeric_ints=False):
    """Prints every differing case and a summary; gives the exit status."""
    tols = tols or [1e-12] * len(cases)
    if len(got) != len(cases) or len(want) != len(cases):
        print("%d korvo lines, %d %s lines for %d cases" % (len(got), len(want), peer, len(cases)))
        return 1
    env = {"nan": float("nan"), "inf": float("inf")}
    bad = 0
    for text, tol, g, w in zip(cases, tols, got, want):
        if not same(eval(g, env), eval(w, env), tol, numeric_ints):
            bad += 1
            print("DIFF %s\n  korvo  %s\n  %-6s %s" % (text, g[:300], peer, w[:300]))
    print("%d of %d cases agree with %s" % (len(cases) - bad, len(cases), peer))
    return 1 if bad else 0


def load_tol_cases(path, default=1e-9):
    """Cases of the form `TOL | expression`, or just the expression for the
    default tolerance: a list of (tolerance, expression)."""
    cases = []
    for line in load_cases(path):
        tol = default
        if " | " in line and line.split(" | ", 1)[0].strip().replace("e-", "").replace(".", "").isdigit():
            head, line = line.split(" | ", 1)
            tol = float(head)
        cases.append((tol, line))
    return cases


def run_both(korvo, ours, theirs, cases, peer):
    """Runs each side's script text, after CASE_TEXT and before one case(...)
    call per case, korvo's under `korvo run` and the peer's under this
    interpreter, and compares them; gives the exit status."""
    import tempfile
    body = "".join("case(%r)\n" % c for _, c in cases)
    with tempfile.TemporaryDirectory() as tmp:
        paths = []
        for name, text in (("ours.py", ours), ("theirs.py", theirs)):
            paths.append(os.path.join(tmp, name))
            with open(paths[-1], "w") as f:
                f.write(CASE_TEXT + text + body)
        got = run([korvo, "run"], paths[0])
        want = run([sys.executable], paths[1])
    return compare([c for _, c in cases], got, want, peer, [t for t, _ in cases], numeric_ints=True)


# Script text for both sides of a table: out() brings a result to plain lists
# and numbers (arrays and series with their shape or index), case() prints
# one result or the builtin class of its error, one repr a line.
CASE_TEXT = r'''
import builtins

def out(r):
    name = type(r).__name__
    if isinstance(r, dict):
        return [[k, out(r[k])] for k in sorted(r)]
    if name == "Series":
        return ["series", [str(k) for k in r.index], [out(v) for v in r.tolist()]]
    if name == "ndarray":
        return ["array", list(r.shape), [out(v) for v in r.ravel().tolist()]]
    if isinstance(r, (tuple, list)):
        return [out(v) for v in r]
    if isinstance(r, bool) or name == "bool_":
        return bool(r)
    if isinstance(r, int) or name.startswith("int"):
        return int(r)
    if isinstance(r, float) or name.startswith("float"):
        return float(r)
    if isinstance(r, str) or name.startswith("str"):
        return str(r)
    return repr(r)

def case(text):
    try:
        r = eval(text)
    except Exception as exc:
        r = ["error", [k.__name__ for k in type(exc).__mro__ if getattr(builtins, k.__name__, None) is k][0]]
        print(repr(r))
        return
    print(repr(out(r)))
'''
