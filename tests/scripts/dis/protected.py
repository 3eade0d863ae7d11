# Try statements and the exits that leave them: every finally body is
# copied onto the normal path, the exceptional path and each exit.
import dis

dis.dis("try:\n    pass\nexcept:\n    pass\nfinally:\n    pass\n")


def exits(xs):
    for x in xs:
        try:
            return x
        except (E, F) as e:
            break
        else:
            continue
        finally:
            g()


def plain(a):
    try:
        a()
    except E:
        pass
    try:
        a()
    finally:
        while a:
            break


def deletes(x, xs):
    global g
    del x, xs[0], xs.a, xs[1:], g, xs.a


dis.dis(exits)
dis.dis(plain)
dis.dis(deletes)
for source in ["del f()", "del a, 1"]:
    try:
        dis.dis(source)
    except SyntaxError as e:
        print(e)
