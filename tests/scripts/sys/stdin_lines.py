# sys.stdin iterates line by line; sys.argv stays [""] whatever the command
# line was. A child run of this program shows both.
import os
import subprocess
import sys
import tempfile

folder = tempfile.mkdtemp()
child = os.path.join(folder, "child.py")
with open(child, "w") as f:
    f.write("import sys\n"
            "print(sys.argv)\n"
            "for line in sys.stdin:\n"
            "    print(repr(line))\n"
            "print(list(sys.stdin), sys.stdin.readline() == '')\n")
for text in ("one\ntwo\nlast", "", "\n\n"):
    r = subprocess.run([sys.executable, "run", child], input=text, capture_output=True, text=True)
    print(r.returncode, r.stdout, end="")
r = subprocess.run([sys.executable, "run", child, "extra"], capture_output=True, text=True)
print(r.returncode, r.stderr, end="")
