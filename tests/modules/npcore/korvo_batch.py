"""Runs one korvo script: a prelude that defines out(), then one printed
out(expression) per case, then an optional tail of extra print lines, and
gives back the printed lines; None (with the reason printed) when the run
fails or prints another number of lines. Shared by the oracle tests here."""
import os
import subprocess
import tempfile


def run_batch(korvo, prelude, exprs, tail="", tail_lines=0, timeout=240):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "batch.py")
        with open(script, "w") as f:
            f.write(prelude)
            for expr in exprs:
                f.write(f"print(repr(out({expr})))\n")
            f.write(tail)
        proc = subprocess.run([korvo, "run", script], capture_output=True, text=True, timeout=timeout)
    if proc.returncode != 0:
        print("korvo failed:", proc.stderr[-2000:])
        return None
    lines = proc.stdout.splitlines()
    if len(lines) != len(exprs) + tail_lines:
        print(f"{len(lines)} results for {len(exprs) + tail_lines} cases")
        return None
    return lines
