"""Drives the instrumented sarnet-mcp over JSON-RPC on standard input through
the training plan that make_books.py wrote: each book is opened (import and
recalculation), edited a few times with reads of its dependents, and saved
as .xlsx and .sarnet, and the .sarnet opened again. A failed call or an
error value in what is read stops the training: a profile trained on error
paths would favour the wrong code.

Usage: drive_server.py SERVER WORK_DIR   (under CPython)"""
import json
import os
import subprocess
import sys
import tempfile

server, work = sys.argv[1], os.path.realpath(sys.argv[2])
ERRORS = ("#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A", "#SPILL!", "#CALC!")


class Server:
    def __init__(self):
        env = dict(os.environ, SARNET_MCP_ROOT=work, TMPDIR=tempfile.mkdtemp(dir=work))
        self.p = subprocess.Popen([server], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  cwd=work, env=env)
        self.n = 0

    def send(self, method, params):
        self.n += 1
        msg = {"jsonrpc": "2.0", "id": self.n, "method": method, "params": params}
        self.p.stdin.write((json.dumps(msg) + "\n").encode())
        self.p.stdin.flush()
        line = self.p.stdout.readline()
        if not line:
            raise SystemExit("the server ended during %s" % method)
        return json.loads(line)

    def tool(self, name, args):
        r = self.send("tools/call", {"name": name, "arguments": args}).get("result", {})
        text = r.get("content", [{}])[0].get("text", "")
        if r.get("isError") or not text:
            raise SystemExit("%s %s failed: %s" % (name, json.dumps(args), text))
        return json.loads(text)

    def close(self):
        self.p.stdin.close()
        if self.p.wait() != 0:
            raise SystemExit("the server exited with %d" % self.p.returncode)


def check(book, got):
    # Every value read must be a real result, not an error.
    rows = got["values"]
    for row in rows:
        for v in row:
            if isinstance(v, str) and v in ERRORS:
                raise SystemExit("%s: %s of %s reads %s" % (book, got["range"], json.dumps(rows), v))


with open(os.path.join(work, "books.json")) as f:
    plan = json.load(f)
s = Server()
s.send("initialize", {"protocolVersion": "2024-11-05", "capabilities": {},
                      "clientInfo": {"name": "pgo-train", "version": "1"}})
for book in plan:
    name = book["name"]
    s.tool("open_workbook", {"path": book["path"]})
    for read in book["reads"]:
        check(name, s.tool("read_range", {"range": read}))
    for key, texts in book["edits"]:
        for text in texts:
            s.tool("write_cells", {"cells": {key: text}})
            for read in book["reads"]:
                check(name, s.tool("read_range", {"range": read}))
    s.tool("list_sheets", {})
    for ext in (".xlsx", ".sarnet"):
        s.tool("save_workbook", {"path": os.path.join(work, "saved-" + name + ext)})
    s.tool("open_workbook", {"path": os.path.join(work, "saved-" + name + ".sarnet")})
    check(name, s.tool("read_range", {"range": book["reads"][0]}))
s.close()
