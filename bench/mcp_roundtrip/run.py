#!/usr/bin/env python3
"""Per-request overhead of sarnet-mcp: 10,000 `ping` and 10,000 `tools/list`
requests, first as one stream through a pipe (throughput), then in lock
step, each request written only after the previous answer arrived (round
trip). The start-up of the process (its empty-input run) is subtracted from
the streamed figures. A small CPython 3.11 loop that reads, decodes and
answers the same lines with the json module is timed the same way for
comparison. Best of REPEAT runs (default 5). Usage: bench/mcp_roundtrip/run.py
[SERVER]; not run in CI.

Then the cost of a tool call through the whole road to the application and
back: TOOL_N (default 1,000) `write_cells` of one formula and `read_range
A1:J10` calls, in lock step (wall time) and streamed (the server's CPU
time, start-up subtracted, which a busy machine disturbs less); only
sarnet-mcp answers these."""
import json
import os
import resource
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "bin", "sarnet-mcp")
REPEAT = int(os.environ.get("REPEAT", "5"))
N = 10_000
TOOL_N = int(os.environ.get("TOOL_N", "1000"))
TOOL_CALLS = [
    ("write_cells one formula", "write_cells", {"cells": {"A1": "=2*3+B1"}}),
    ("read_range A1:J10", "read_range", {"range": "A1:J10"}),
]

PY_LOOP = r'''
import json, sys
tools = {"tools": [{"name": "t%d" % i, "description": "d" * 100,
                    "inputSchema": {"type": "object", "properties": {}}} for i in range(7)]}
out = sys.stdout
for line in sys.stdin:
    msg = json.loads(line)
    result = {} if msg["method"] == "ping" else tools
    out.write(json.dumps({"jsonrpc": "2.0", "id": msg["id"], "result": result},
                         separators=(",", ":")) + "\n")
    out.flush()
'''


def requests(method):
    return "".join('{"jsonrpc":"2.0","id":%d,"method":"%s"}\n' % (i, method) for i in range(N)).encode()


def tool_requests(name, args):
    return "".join(json.dumps({"jsonrpc": "2.0", "id": i, "method": "tools/call",
                               "params": {"name": name, "arguments": args}}) + "\n"
                   for i in range(TOOL_N)).encode()


def cpu_time(cmd, data, env):
    best = None
    for _ in range(REPEAT):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        subprocess.run(cmd, input=data, stdout=subprocess.DEVNULL, check=True, env=env)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        t = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
        best = t if best is None else min(best, t)
    return best


def streamed(cmd, data, env):
    best = None
    for _ in range(REPEAT):
        start = time.perf_counter()
        subprocess.run(cmd, input=data, stdout=subprocess.DEVNULL, check=True, env=env)
        t = time.perf_counter() - start
        best = t if best is None else min(best, t)
    return best


def lock_step(cmd, data, env):
    lines = data.splitlines(keepends=True)
    best = None
    for _ in range(REPEAT):
        p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
        start = time.perf_counter()
        for line in lines:
            p.stdin.write(line)
            p.stdin.flush()
            p.stdout.readline()
        t = time.perf_counter() - start
        p.stdin.close()
        p.wait()
        best = t if best is None else min(best, t)
    return best


def main():
    with tempfile.TemporaryDirectory(prefix="sarnet-bench-") as tmp:
        env = dict(os.environ, TMPDIR=tmp, SARNET_MCP_ROOT=tmp)
        servers = [("sarnet-mcp", [SERVER]), ("CPython json loop", [sys.executable, "-c", PY_LOOP])]
        print(f"cores: {os.cpu_count()}  requests: {N}  best of {REPEAT}")
        for name, cmd in servers:
            base = streamed(cmd, b"", env)
            print(f"{name}: start-up and exit {base * 1e3:.1f} ms")
            for method in ("ping", "tools/list"):
                data = requests(method)
                s = (streamed(cmd, data, env) - base) / N
                r = lock_step(cmd, data, env) / N
                print(f"  {method:10s} streamed {s * 1e6:7.2f} us/request   round trip {r * 1e6:7.2f} us/request")
        base = cpu_time([SERVER], b"", env)
        for label, name, args in TOOL_CALLS:
            data = tool_requests(name, args)
            r = lock_step([SERVER], data, env) / TOOL_N
            c = (cpu_time([SERVER], data, env) - base) / TOOL_N
            print(f"sarnet-mcp {label}: round trip {r * 1e6:8.1f} us/call   CPU {c * 1e6:8.1f} us/call")


if __name__ == "__main__":
    main()
