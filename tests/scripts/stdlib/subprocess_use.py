import subprocess, sys
print("before")
r = subprocess.run(["echo", "hello", "world"], capture_output=True, text=True)
print(r)
print(repr(r.stdout), r.returncode)
r = subprocess.run(["sh", "-c", "echo out; echo err >&2; exit 3"], capture_output=True)
print(r.stdout, r.stderr, r.returncode)
print(subprocess.check_output(["tr", "a-z", "A-Z"], input=b"abc\n"))
print(subprocess.check_output("echo $((1+2))", shell=True, text=True), end="")
try:
    subprocess.run(["false"], check=True)
except subprocess.CalledProcessError as e:
    print("CPE", e, e.returncode)
try:
    subprocess.run(["sleep", "30"], timeout=0.5)
except subprocess.TimeoutExpired as e:
    print("TO", type(e).__name__, e.cmd)
try:
    subprocess.run(["/nonexistent/prog"])
except FileNotFoundError as e:
    print("FNF", e)
print(subprocess.call(["true"]), subprocess.call(["sh", "-c", "exit 7"]))
subprocess.run(["echo", "inherited"])
r = subprocess.run(["sh", "-c", "echo a; echo b >&2"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
print(repr(r.stdout))
with subprocess.Popen(["cat"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True) as p:
    out, _ = p.communicate("line1\nline2\n")
print(repr(out), p.returncode)
p = subprocess.Popen(["printf", "x\\ny\\n"], stdout=subprocess.PIPE)
print(list(p.stdout)); p.wait(); print(p.returncode)
print(subprocess.run(["pwd"], cwd="/", capture_output=True, text=True).stdout, end="")
print(subprocess.run(["sh", "-c", "echo $FOO"], env={"FOO": "bar"}, capture_output=True, text=True).stdout, end="")
print(subprocess.getstatusoutput("echo hi; exit 2"))
r = subprocess.run(["sh", "-c", "kill -9 $$"])
print(r.returncode)
try: r.check_returncode()
except subprocess.CalledProcessError as e: print(e)
big = subprocess.run(["head", "-c", "300000", "/dev/zero"], capture_output=True).stdout
print(len(big))
print(subprocess.run(["cat"], input=b"z" * 200000, capture_output=True).stdout == b"z" * 200000)
print(subprocess.run(["true"], input=b"z" * 200000).returncode)
print(subprocess.list2cmdline(["a b", 'c"d', "e"]))
print("after")
