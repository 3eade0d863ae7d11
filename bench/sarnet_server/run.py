#!/usr/bin/env python3
"""sarnet-mcp on our own engine: cold start, per-call cost of write_cells and
read_range, the application's recalculation cases through the server beside
the same tool calls under the CPython harness, and resident memory over
100,000 alternating calls and over 100,000 macros that leave reference
cycles behind. Not run in CI.

Usage: bench/sarnet_server/run.py [SERVER [DOC.krf]]
  SERVER defaults to build/bin/sarnet-mcp, DOC to the built application
  document (for the CPython side and the parse-time figure).

Environment: REPEAT (cold starts, default 5), CALLS (default 1000),
MEMCALLS (default 100000), MACROCALLS (default 100000), ONLY=macro_memory
(that case alone)."""
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "bin", "sarnet-mcp")
DOC = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "src", "mcp", "app", "sarnet_app.krf")
KORVO = os.path.join(os.path.dirname(os.path.dirname(SERVER)), "bin", "korvo")
REPEAT = int(os.environ.get("REPEAT", "5"))
CALLS = int(os.environ.get("CALLS", "1000"))
MEMCALLS = int(os.environ.get("MEMCALLS", "100000"))

sys.path.insert(0, os.path.join(ROOT, "tests", "app"))
from harness import App  # noqa: E402
from run_transcripts import server_json  # noqa: E402


class Server:
    def __init__(self, root, tmp):
        env = dict(os.environ, SARNET_MCP_ROOT=root, TMPDIR=tmp)
        self.p = subprocess.Popen([SERVER], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, cwd=root, env=env)
        self.n = 0

    def send(self, method, params=None):
        self.n += 1
        msg = {"jsonrpc": "2.0", "id": self.n, "method": method}
        if params is not None:
            msg["params"] = params
        self.p.stdin.write((json.dumps(msg) + "\n").encode())
        self.p.stdin.flush()
        line = self.p.stdout.readline()
        if not line:
            raise SystemExit("the server ended")
        return json.loads(line)

    def tool(self, name, args):
        r = self.send("tools/call", {"name": name, "arguments": args})["result"]
        if r.get("isError"):
            raise SystemExit("%s failed: %s" % (name, r["content"][0]["text"]))
        return r

    def rss_kib(self):
        with open("/proc/%d/status" % self.p.pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def close(self):
        self.p.stdin.close()
        self.p.wait()


def folders():
    root = tempfile.mkdtemp(prefix="sarnet-bench-root-")
    tmp = tempfile.mkdtemp(prefix="sarnet-bench-tmp-")
    return os.path.realpath(root), tmp


def cold_start():
    times = []
    for _ in range(REPEAT):
        root, tmp = folders()
        t0 = time.perf_counter()
        s = Server(root, tmp)
        s.send("initialize", {})
        s.tool("list_sheets", {})
        times.append(time.perf_counter() - t0)
        s.close()
    times.sort()
    bare = []
    for _ in range(REPEAT):
        t0 = time.perf_counter()
        subprocess.run([SERVER, "-v"], stdout=subprocess.DEVNULL, check=True)
        bare.append(time.perf_counter() - t0)
    bare.sort()
    print("cold start to the first list_sheets answer: best %.0f ms, median %.0f ms"
          " (the program alone, -v: %.0f ms)"
          % (times[0] * 1e3, times[len(times) // 2] * 1e3, bare[0] * 1e3))
    return times[0] - bare[0]


def parse_time(engine_start):
    # compile() of the application's script on our interpreter: tokenizing,
    # parsing and the scope checks, the part of start-up that is not the
    # script's top level.
    with open(DOC, encoding="utf-8") as f:
        code = json.load(f)["code"]
    with tempfile.NamedTemporaryFile("w", suffix=".py", delete=False, encoding="utf-8") as src:
        src.write(code)
    prog = ("import time\nsrc = open(%r).read()\nbest = 1e9\nfor _ in range(5):\n"
            "    t = time.perf_counter()\n    compile(src, 'app', 'exec')\n"
            "    best = min(best, time.perf_counter() - t)\nprint(round(best * 1000, 1))\n") % src.name
    with tempfile.NamedTemporaryFile("w", suffix=".py", delete=False) as p:
        p.write(prog)
    out = subprocess.run([KORVO, "run", p.name], capture_output=True, text=True)
    os.unlink(src.name)
    os.unlink(p.name)
    parse_ms = float(out.stdout.strip())
    print("of which parsing the script (compile() on korvo): %.0f ms; the preludes, the application's"
          " top level and the first call: %.0f ms" % (parse_ms, engine_start * 1e3 - parse_ms))


def per_call():
    root, tmp = folders()
    s = Server(root, tmp)
    s.send("initialize", {})
    t0 = time.perf_counter()
    for i in range(CALLS):
        s.tool("write_cells", {"cells": {"A1": "=%d+1" % i}})
    w = (time.perf_counter() - t0) / CALLS
    s.tool("write_cells", {"cells": {"A1": "1", "J10": "=A1*2"}})
    t0 = time.perf_counter()
    for _ in range(CALLS):
        s.tool("read_range", {"range": "A1:J10"})
    r = (time.perf_counter() - t0) / CALLS
    s.close()
    print("write_cells of one formula: %.2f ms per call; read_range A1:J10: %.2f ms per call (%d calls each)"
          % (w * 1e3, r * 1e3, CALLS))


def recalc_cases():
    chain = {"A1": "1"}
    for r in range(2, 10001):
        chain["A%d" % r] = "=A%d+1" % (r - 1)
    sums = {"A%d" % r: str(r) for r in range(1, 1001)}
    for i in range(1000):
        sums["B%d" % (i + 1)] = "=SUM(A1:A1000)+%d" % i
    fns = ["=ROUND(%d/7,2)", "=MOD(%d,13)+ABS(-%d)", "=IF(%d>5000,SQRT(%d),LN(%d+1))",
           '=TEXT(%d,"#,##0.00")', "=POWER(2,MOD(%d,20))", '=COUNTIF({1,2,3},">"&MOD(%d,4))',
           "=MAX(%d,1,2)+MIN(3,%d)", '=IFERROR(1/MOD(%d,3),"z")']
    mixed = {}
    for i in range(10000):
        f = fns[i % len(fns)]
        mixed["C%d" % (i + 1)] = f % tuple([i] * f.count("%d"))
    cases = [("10,000-cell chain", chain, {"A1": "2"}),
             ("1,000 SUMs over 1,000 cells", sums, {"A500": "7"}),
             ("10,000 mixed formulas", mixed, {"D1": "6"})]
    print("| case | server: write all | server: one edit | CPython harness: write all | one edit | ratio |")
    print("|---|---|---|---|---|---|")
    for name, cells, edit in cases:
        root, tmp = folders()
        s = Server(root, tmp)
        s.send("initialize", {})
        t0 = time.perf_counter()
        s.tool("write_cells", {"cells": cells})
        sw = time.perf_counter() - t0
        t0 = time.perf_counter()
        s.tool("write_cells", {"cells": edit})
        se = time.perf_counter() - t0
        s.close()
        with tempfile.TemporaryDirectory() as work:
            app = App(DOC, work)
            t0 = time.perf_counter()
            app.call("write", server_json({"cells": cells}))
            pw = time.perf_counter() - t0
            t0 = time.perf_counter()
            app.call("write", server_json({"cells": edit}))
            pe = time.perf_counter() - t0
        print("| %s | %.0f ms | %.1f ms | %.0f ms | %.1f ms | %.2f |"
              % (name, sw * 1e3, se * 1e3, pw * 1e3, pe * 1e3, (sw + se) / (pw + pe)))


def memory():
    # The formulas come from a set of 1,000 texts: the application caches
    # each compiled formula text (up to 200,000 of them), so ever-new texts
    # would measure that cache rather than what a call leaves behind.
    root, tmp = folders()
    s = Server(root, tmp)
    s.send("initialize", {})
    warm = MEMCALLS // 10
    samples = []
    for i in range(MEMCALLS):
        if i % 2 == 0:
            s.tool("write_cells", {"cells": {"A%d" % (i % 100 + 1): "=%d*2" % (i % 2000)}})
        else:
            s.tool("read_range", {"range": "A1:B100"})
        if i + 1 == warm or (i + 1) % (MEMCALLS // 5) == 0:
            samples.append((i + 1, s.rss_kib()))
    s.close()
    base = samples[0][1]
    print("resident size: " + ", ".join("%d calls %.1f MiB" % (n, kib / 1024) for n, kib in samples)
          + "; growth after warm-up %.1f%%" % ((samples[-1][1] - base) * 100.0 / base))


# A macro that leaves only garbage cycles behind: a doubly linked ring of
# instances, a self-referencing dict and a closure that calls itself.
CYCLIC_MACRO = """
class Node:
    def __init__(self, i):
        self.i = i
        self.me = self
nodes = [Node(i) for i in range(40)]
for a, b in zip(nodes, nodes[1:] + nodes[:1]):
    a.next = b
    b.prev = a
d = {"nodes": nodes}
d["d"] = d
def walk(n, k):
    return n if k == 0 else walk(n.next, k - 1)
print(walk(nodes[0], 77).i)
"""


def macro_memory():
    # Resident size over MACROCALLS run_macro calls, each building cyclic
    # garbage (the server's own collections must free it).
    calls = int(os.environ.get("MACROCALLS", "100000"))
    root, tmp = folders()
    s = Server(root, tmp)
    s.send("initialize", {})
    first = s.send("tools/call", {"name": "run_macro", "arguments": {"code": CYCLIC_MACRO}})["result"]
    if first.get("isError") or "37" not in first["content"][0]["text"]:
        # The application's macro engine may not be there yet.
        print("run_macro building cycles: not measured: " + first["content"][0]["text"])
        s.close()
        return
    warm = calls // 10
    samples = []
    t0 = time.perf_counter()
    for i in range(calls):
        s.tool("run_macro", {"code": CYCLIC_MACRO})
        if i + 1 == warm or (i + 1) % (calls // 5) == 0:
            samples.append((i + 1, s.rss_kib()))
    per = (time.perf_counter() - t0) / calls
    s.close()
    base = samples[0][1]
    print("run_macro building cycles: %.2f ms per call; resident size: " % (per * 1e3)
          + ", ".join("%d calls %.1f MiB" % (n, kib / 1024) for n, kib in samples)
          + "; growth after warm-up %.1f%%" % ((samples[-1][1] - base) * 100.0 / base))


def main():
    if os.environ.get("ONLY") == "macro_memory":
        macro_memory()
        return
    parse_time(cold_start())
    per_call()
    recalc_cases()
    memory()
    macro_memory()


if __name__ == "__main__":
    main()
