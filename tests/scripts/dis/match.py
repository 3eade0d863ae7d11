# Match statements: every pattern kind, captures, guards and the jumps
# between the cases; the subject stays on the stack to the final POP.
import dis


def kinds(p, k):
    match p:
        case Point(x=0, y=yy) if yy > 0:
            f(yy)
        case _:
            g()
    match k:
        case 1 | None:
            pass
        case "s" as whole:
            return whole
        case [a] | [_, a]:
            return a
        case [first, *rest]:
            return rest
        case {"k": v, **others}:
            return v
        case Point(1, q):
            return q
        case x:
            return x


dis.dis(kinds)
dis.dis("match v:\n    case m.C():\n        pass\n")
