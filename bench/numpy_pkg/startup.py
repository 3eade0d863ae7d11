#!/usr/bin/env python3
"""Start-up of an empty script: korvo against CPython 3.11, best and median
of RUNS runs each, alternating, wall time and processor time (user + system,
which a loaded machine disturbs less), with the load average at the start.
Also the threads an empty korvo script runs with.
Usage: startup.py [KORVO] [PYTHON]"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
korvo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "build", "bin", "korvo")
python = sys.argv[2] if len(sys.argv) > 2 else "/root/.pyenv/versions/3.11.7/bin/python3"
RUNS = 30

with tempfile.TemporaryDirectory() as tmp:
    empty = os.path.join(tmp, "empty.py")
    with open(empty, "w") as f:
        f.write("pass\n")
    tasks = os.path.join(tmp, "tasks.py")
    with open(tasks, "w") as f:
        f.write("import os\nprint(len(os.listdir('/proc/self/task')))\n")
    print("load average at start:", open("/proc/loadavg").read().split()[:3])
    times = {"korvo": [], "python": []}
    cpu = {"korvo": [], "python": []}
    for _ in range(RUNS):
        for name, cmd in (("korvo", [korvo, "run", empty]), ("python", [python, empty])):
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            t = time.perf_counter()
            subprocess.run(cmd, check=True, timeout=60)
            times[name].append(time.perf_counter() - t)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu[name].append(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
    for name, ts in times.items():
        print(f"{name:8s} wall best {min(ts):.4f} s  median {statistics.median(ts):.4f} s;"
              f"  cpu median {statistics.median(cpu[name]):.4f} s")
    out = subprocess.run([korvo, "run", tasks], check=True, capture_output=True, text=True, timeout=60)
    print("threads of an empty korvo script:", out.stdout.strip())
