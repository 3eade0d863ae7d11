# `s += t` grows a text in place only when nothing else holds it: every
# other holder keeps seeing the old text, and the caches of the grown text
# (hash, length, characters) follow the new value.


def build(pieces):
    out = ""
    for p in pieces:
        out += p
    return out


def aliases():
    s = "ab"
    t = s
    s += "c"
    u = "ab"
    u += "d"
    words = ["x"]
    w = words[0]
    w += "y"
    d = {}
    k = "key"
    d[k] = 1
    k += "2"
    return s, t, u, words, w, sorted(d), k


def caches():
    s = "h" * 3
    before = hash(s)
    s += "i"
    wide = "caf"
    n1 = len(wide)
    wide += "é!"
    back = "é"
    back += "ab"
    return (hash(s) == hash("hhhi"), before == hash("hhh"), n1, len(wide), wide[3], wide[-1],
            len(back), back[1:], back.upper(), {s: 1}["hhhi"])


def rebinding():
    s = "old"
    s += (s := "new")
    return s


def failing():
    s = "keep"
    try:
        s += 5
    except TypeError as e:
        return s, str(e)


def growing():
    s = ""
    for i in range(2000):
        s += str(i % 10)
        if i % 500 == 0:
            snap = s
    return len(s), s[:12], s[-3:], len(snap)


print(build(["a", "b", "é", "c"]), len(build(["a", "é"] * 3)))
print(aliases())
print(caches())
print(rebinding())
print(failing())
print(growing())
