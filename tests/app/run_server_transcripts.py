#!/usr/bin/env python3
"""Replays the golden tool-call transcripts through the server program.

The same transcripts as run_transcripts.py (which runs the application under
CPython), but every call goes over standard input and output to a fresh
server process per transcript, so the answers come from our own interpreter
and forms runtime. "$ROOT" stands for the session's root folder.

Usage: run_server_transcripts.py SERVER TRANSCRIPT...
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_transcripts import replay_steps, run  # noqa: E402


class Server:
    def __init__(self, program, root, tmp):
        env = dict(os.environ, SARNET_MCP_ROOT=root, TMPDIR=tmp)
        # Scripts' own output goes to standard error; a file, not a pipe
        # nobody reads, so a talkative script cannot stall the server.
        self.err = tempfile.TemporaryFile()
        self.p = subprocess.Popen([os.path.abspath(program)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=self.err, cwd=root, env=env, text=True, encoding="utf-8")
        self.next_id = 0

    def request(self, method, params):
        self.next_id += 1
        msg = {"jsonrpc": "2.0", "id": self.next_id, "method": method, "params": params}
        self.p.stdin.write(json.dumps(msg) + "\n")
        self.p.stdin.flush()
        line = self.p.stdout.readline()
        if not line:
            self.p.wait(timeout=60)
            self.err.seek(0)
            raise RuntimeError("the server ended with status %s: %s"
                               % (self.p.returncode, self.err.read().decode("utf-8", "replace")))
        return json.loads(line)

    def close(self):
        self.p.stdin.close()
        self.p.wait(timeout=60)
        self.p.stdout.close()
        self.err.close()


def replay(program, path):
    fails = []
    with tempfile.TemporaryDirectory(prefix="sarnet-root-") as root, \
            tempfile.TemporaryDirectory(prefix="sarnet-tmp-") as tmp:
        root = os.path.realpath(root)
        server = Server(program, root, tmp)
        try:
            server.request("initialize", {})

            def call(tool, args):
                answer = server.request("tools/call", {"name": tool, "arguments": args})
                result = answer.get("result") or {}
                return (result.get("content") or [{}])[0].get("text"), result.get("isError")

            replay_steps(path, root, fails, call)
        finally:
            server.close()
    return fails


if __name__ == "__main__":
    sys.exit(run(sys.argv, replay, "run_server_transcripts.py SERVER TRANSCRIPT..."))
