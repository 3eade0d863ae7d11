# Decorators are plain statements around the definition: each decorator is
# evaluated into a temporary first, the definition is stored under its own
# temporary, and the name is bound to the decorators' calls, innermost last.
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
