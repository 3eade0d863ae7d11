"""The shipped server program as a child process for the end-to-end tests:
requests over its standard input, answers read from its standard output with
a time-out (a hung server fails the test instead of stalling the run), and
its end checked: after end of input it must exit by itself with status 0,
leave standard error empty and remove its private working folder.

Each Server gets a private root folder (SARNET_MCP_ROOT, also its start
folder) and a private temporary folder (TMPDIR); `root` and `tmp` name them.
"""
import json
import os
import re
import selectors
import shutil
import subprocess
import tempfile
import time
import unittest

ANSWER_SECONDS = 120
# The one line AddressSanitizer prints at a program's first stack switch
# (generators run on fibers); it is the sanitizer's, not the server's.
SANITIZER_BANNER = re.compile(r"==\d+==WARNING: ASan doesn't fully support makecontext/swapcontext functions"
                              r" and may produce false positives in some cases!\n")


class ServerError(AssertionError):
    pass


class Server:
    def __init__(self, program, env=None, preexec_fn=None):
        self.scratch = tempfile.mkdtemp(prefix="sarnet-e2e-")
        self.root = os.path.join(os.path.realpath(self.scratch), "root")
        self.tmp = os.path.join(os.path.realpath(self.scratch), "tmp")
        os.mkdir(self.root)
        os.mkdir(self.tmp)
        full_env = dict(os.environ, SARNET_MCP_ROOT=self.root, TMPDIR=self.tmp, HOME=self.root)
        full_env.update(env or {})
        # Standard error goes to a file, not a pipe nobody reads, so a
        # talkative script cannot stall the server.
        self.err = tempfile.TemporaryFile(dir=self.scratch)
        self.p = subprocess.Popen([os.path.abspath(program)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=self.err, cwd=self.root, env=full_env, preexec_fn=preexec_fn)
        self.sel = selectors.DefaultSelector()
        self.sel.register(self.p.stdout, selectors.EVENT_READ)
        self.buf = b""
        self.next_id = 0

    def stderr(self):
        self.err.seek(0)
        return SANITIZER_BANNER.sub("", self.err.read().decode("utf-8", "replace"), count=1)

    def _readline(self, seconds):
        deadline = time.monotonic() + seconds
        while b"\n" not in self.buf:
            left = deadline - time.monotonic()
            if left <= 0 or not self.sel.select(left):
                self.p.kill()
                self.p.wait()
                raise ServerError("no answer within %d s; standard error:\n%s" % (seconds, self.stderr()))
            chunk = os.read(self.p.stdout.fileno(), 65536)
            if not chunk:
                self.p.wait(timeout=ANSWER_SECONDS)
                raise ServerError("the server ended with status %s; standard error:\n%s"
                                  % (self.p.returncode, self.stderr()))
            self.buf += chunk
        line, _, self.buf = self.buf.partition(b"\n")
        return line

    def request(self, method, params, seconds=ANSWER_SECONDS):
        self.next_id += 1
        msg = {"jsonrpc": "2.0", "id": self.next_id, "method": method, "params": params}
        self.p.stdin.write((json.dumps(msg) + "\n").encode("utf-8"))
        self.p.stdin.flush()
        answer = json.loads(self._readline(seconds))
        if answer.get("id") != self.next_id:
            raise ServerError("answer to another request: %r" % (answer,))
        return answer

    def call(self, tool, args, seconds=ANSWER_SECONDS):
        """(text, is_error) of one tool call."""
        result = self.request("tools/call", {"name": tool, "arguments": args}, seconds).get("result") or {}
        return (result.get("content") or [{}])[0].get("text"), result.get("isError")

    def call_ok(self, tool, args, seconds=ANSWER_SECONDS):
        """The answer object of a call that must succeed."""
        text, is_error = self.call(tool, args, seconds)
        if is_error:
            raise ServerError("%s %r failed: %s" % (tool, args, text))
        return json.loads(text)

    def finish(self, seconds=ANSWER_SECONDS):
        """Ends the input and checks the clean end; the scratch folder goes."""
        try:
            self.p.stdin.close()
            try:
                self.p.wait(timeout=seconds)
            except subprocess.TimeoutExpired:
                self.p.kill()
                self.p.wait()
                raise ServerError("the server did not end within %d s of the end of its input" % seconds)
            problems = []
            if self.p.returncode != 0:
                problems.append("exit status %s" % self.p.returncode)
            err = self.stderr()
            if err:
                problems.append("standard error:\n" + err)
            left = os.listdir(self.tmp)
            if left:
                problems.append("left in its temporary folder: %s" % left)
            if problems:
                raise ServerError("unclean end of the server: " + "; ".join(problems))
        finally:
            self.close()

    def close(self):
        """Stops the server if it still runs and removes the scratch folder;
        once only."""
        if self.sel is None:
            return
        if self.p.poll() is None:
            self.p.kill()
            self.p.wait()
        self.sel.close()
        self.sel = None
        self.p.stdout.close()
        if not self.p.stdin.closed:
            try:
                self.p.stdin.close()
            except OSError:
                pass
        self.err.close()
        shutil.rmtree(self.scratch, ignore_errors=True)


class ServerCase(unittest.TestCase):
    """A test with one server of its own (SARNET_MCP names the program),
    initialised; `finish()` ends it and checks the clean end, a test that
    fails before that has its server stopped."""

    preexec_fn = None

    def setUp(self):
        program = os.environ.get("SARNET_MCP", "")
        if not program:
            self.fail("SARNET_MCP names no server program")
        self.server = Server(program, preexec_fn=self.preexec_fn)
        self.addCleanup(self.server.close)
        self.server.request("initialize", {})

    def finish(self):
        self.server.finish()

    def path(self, name):
        return os.path.join(self.server.root, name)
