# Decorators are plain statements around the definition: each decorator is
# evaluated into a temporary first, the definition is stored under its own
# temporary, and the name is bound to the decorators' calls, innermost last.
# The definition inside the lowering has no line of its own: its first line
# is its body's first statement's, none when that is a return.
import dis

dis.dis("""@first
@second(1)
def f(x):
    return x

class C:
    @property
    def p(self):
        return 1

    @staticmethod
    def s():
        pass
""")
