# Imports a 5,000-line module 20 times: each time it is dropped from
# sys.modules first, so the source is read, parsed and its body run anew.
# CPython is kept from using cached bytecode.
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, "modules")
for _ in range(20):
    sys.modules.pop("importee_5000", None)
    import importee_5000
print(importee_5000.LOADED)
