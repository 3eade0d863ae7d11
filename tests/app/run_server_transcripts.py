#!/usr/bin/env python3
"""Replays the golden tool-call transcripts through the server program: the
authority for the transcripts (run_transcripts.py's run of the application
under CPython is a diagnostic).

Every call goes over standard input and output to a fresh server process per
transcript, so the answers come from our own interpreter and forms runtime.
"$ROOT" stands for the session's root folder. Each answer has a time-out,
and the server must end cleanly after the transcript (see server_process).

Usage: run_server_transcripts.py SERVER TRANSCRIPT...
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_transcripts import replay_steps, run  # noqa: E402
from server_process import Server  # noqa: E402


def replay(program, path):
    fails = []
    server = Server(program)
    try:
        server.request("initialize", {})
        replay_steps(path, server.root, fails, server.call)
    except BaseException:
        server.close()
        raise
    server.finish()
    return fails


if __name__ == "__main__":
    sys.exit(run(sys.argv, replay, "run_server_transcripts.py SERVER TRANSCRIPT..."))
