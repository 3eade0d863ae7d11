# The test members of os.path answer False for anything that names no
# existing path, values that are no path at all included.
import os.path

tests = [os.path.exists, os.path.isfile, os.path.isdir, os.path.islink, os.path.lexists]
for value in (123, None, 1.5, ["/"], "/no/such/path", "bad\0path"):
    print(repr(value), [t(value) for t in tests])
print([t("/") for t in tests])
try:
    os.path.exists()
except TypeError:
    print("a missing argument is still a TypeError")
