# dir(): built-in values and type objects list their type's registered
# methods (no special methods); bool lists int's; modules, classes and
# instances list their names; with no argument, the module's globals.
print("append" in dir([]), "append" in dir(list), "__len__" in dir([]))
print(dir([]) == dir(list), dir(True) == dir(1), dir(bool))
print([n for n in dir({}) if n[0] == "p"])
print(dir(range(3)), dir((1,)))

class Base:
    x = 1
    def m(self):
        pass

class Child(Base):
    y = 2

c = Child()
c.z = 3
print([n for n in dir(c) if n[0] != "_"], [n for n in dir(Child) if n[0] != "_"])

import sys
print("path" in dir(sys))

def f():
    local_only = 1
    return dir()

print("f" in f(), "local_only" in f(), dir(1, 2) == dir(1))
