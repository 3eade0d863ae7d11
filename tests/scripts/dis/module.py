# Module code: every name is global, constants share a slot by type and
# representation, the closing load and return keep the last position.
import dis

dis.dis("")
dis.dis("x = 1\ny = 1\nz = True\nw = 1.0\n")
dis.dis("a, *b, c, d = t\nf()\n")
dis.dis("if c:\n    pass\n")
dis.dis("o.a.b += 1\nx[i] = v\ns[1:] = v\nraise\nraise E\nraise E from C\n")
