"""The server process's own life through the shipped program (SARNET_MCP
names it): the stop signals end it as the end of its input does, and a
starting server clears away the working folders of servers that were
killed, and only those."""
import json
import os
import signal
import subprocess
import tempfile
import shutil
import unittest

from server_process import ANSWER_SECONDS, Server


def program(case):
    path = os.environ.get("SARNET_MCP", "")
    if not path:
        case.fail("SARNET_MCP names no server program")
    return path


class StopSignals(unittest.TestCase):
    def test_each_stop_signal_ends_the_server_as_the_end_of_input(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                s = Server(program(self))
                self.addCleanup(s.close)
                s.request("initialize", {})
                s.call_ok("write_cells", {"cells": {"A1": "=1+1"}})
                # A call sent before the signal is still answered.
                s.p.stdin.write((json.dumps({"jsonrpc": "2.0", "id": 99, "method": "tools/call", "params": {
                    "name": "read_range", "arguments": {"range": "A1"}}}) + "\n").encode())
                s.p.stdin.flush()
                s.p.send_signal(sig)
                answer = json.loads(s._readline(ANSWER_SECONDS))
                self.assertEqual(json.loads(answer["result"]["content"][0]["text"])["values"], [[2]])
                try:
                    status = s.p.wait(timeout=ANSWER_SECONDS)
                except subprocess.TimeoutExpired:
                    self.fail("the server did not end after " + sig.name)
                self.assertEqual(status, 0)
                self.assertEqual(s.stderr(), "")
                self.assertEqual(os.listdir(s.tmp), [])


class WorkFolderSweep(unittest.TestCase):
    def setUp(self):
        self.program = program(self)
        self.tmp = tempfile.mkdtemp(prefix="sarnet-sweep-")
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def server(self):
        s = Server(self.program, env={"TMPDIR": self.tmp})
        self.addCleanup(s.close)
        s.request("initialize", {})
        return s

    def folders(self):
        return set(n for n in os.listdir(self.tmp) if n.startswith("sarnet-mcp-"))

    def test_a_killed_servers_folder_goes_at_the_next_start(self):
        live = self.server()
        live_folder = self.folders()
        killed = self.server()
        killed.call_ok("write_cells", {"cells": {"A1": "kept until the kill"}})
        killed_folder = self.folders() - live_folder
        self.assertEqual(len(killed_folder), 1)
        killed.p.kill()
        killed.p.wait()
        # As a killed server leaves it, a private copy of a book inside.
        (name,) = killed_folder
        with open(os.path.join(self.tmp, name, "open.xlsx"), "wb") as f:
            f.write(b"PK" + b"\0" * 4096)
        # Look-alikes that are no folder of a server that ended: one without
        # a lock file, a link, and a plain file.
        os.mkdir(os.path.join(self.tmp, "sarnet-mcp-1"))
        with open(os.path.join(self.tmp, "sarnet-mcp-1", "book.xlsx"), "w") as f:
            f.write("someone's")
        os.symlink(os.path.join(self.tmp, name), os.path.join(self.tmp, "sarnet-mcp-2"))
        with open(os.path.join(self.tmp, "sarnet-mcp-3"), "w") as f:
            f.write("a file")
        others = {"sarnet-mcp-1", "sarnet-mcp-2", "sarnet-mcp-3"}
        before = self.folders()
        fresh = self.server()
        after = self.folders()
        self.assertNotIn(name, after)
        self.assertTrue(live_folder | others <= after, after)
        self.assertEqual(len(after - before), 1)  # the new server's own
        self.assertEqual(os.listdir(os.path.join(self.tmp, "sarnet-mcp-1")), ["book.xlsx"])
        # The live server goes on working, and both end cleanly.
        self.assertEqual(live.call_ok("write_cells", {"cells": {"B1": "=2*3"}})["values"], {"B1": 6})
        for s in (live, fresh):
            s.p.stdin.close()
            self.assertEqual(s.p.wait(timeout=ANSWER_SECONDS), 0)
        self.assertEqual(self.folders(), others)


if __name__ == "__main__":
    unittest.main()
