# `korvo run FILE ARG...` passes the arguments in sys.argv, and sys.stdin
# iterates line by line; a child run of this program shows both.
import os
import subprocess
import sys
import tempfile

folder = tempfile.mkdtemp()
child = os.path.join(folder, "child.py")
with open(child, "w") as f:
    f.write("import sys\n"
            "print(sys.argv[1:], sys.argv[0].endswith('child.py'))\n"
            "for line in sys.stdin:\n"
            "    print(repr(line))\n"
            "print(list(sys.stdin), sys.stdin.readline() == '')\n")
for args, text in ((["a b", "-x", ""], "one\ntwo\nlast"), ([], ""), (["--"], "\n\n")):
    r = subprocess.run([sys.executable, "run", child] + args, input=text, capture_output=True, text=True)
    print(r.returncode, r.stdout, end="")
r = subprocess.run([sys.executable, "run"], capture_output=True, text=True)
print(r.returncode, r.stderr, end="")
