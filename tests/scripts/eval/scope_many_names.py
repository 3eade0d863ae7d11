# Functions with many locals whose names differ in one byte, mixed with
# globals, nonlocals, captured locals and comprehension variables: each
# name must reach its own binding.
counter_total = 0
abcdefgh = "global abcdefgh"


def many():
    global counter_total
    abcdefg1 = 1
    abcdefg2 = 2
    abcdefgh1 = 3
    abcdefgh2 = 4
    abXd = 5
    abcd = 6
    aXa = 7
    aYa = 8
    _xl_read_book = 9
    _xl_read_boot = 10
    v0, v1, v2, v3, v4, v5, v6, v7, v8, v9 = range(10, 20)
    w = [v for v in (v0, v1, v2) if v != abcd]
    squares = {k: k * k for k in (aXa, aYa)}
    def inner():
        nonlocal abXd
        abXd += 100
        return abcdefgh1 + abcdefgh2, abcdefgh  # the last is the global
    counter_total += 1
    got = inner()
    del v9
    try:
        v9
    except UnboundLocalError as e:
        missing = type(e).__name__
    return (abcdefg1, abcdefg2, abXd, abcd, aXa, aYa, _xl_read_book, _xl_read_boot,
            v0 + v1 + v2 + v3 + v4 + v5 + v6 + v7 + v8, w, squares, got,
            missing, counter_total)


print(many())


def many2():
    names = {}
    p00 = 0; p01 = 1; p02 = 2; p03 = 3; p04 = 4; p05 = 5; p06 = 6; p07 = 7; p08 = 8; p09 = 9
    p10 = 10; p11 = 11; p12 = 12; p13 = 13; p14 = 14; p15 = 15; p16 = 16; p17 = 17; p18 = 18; p19 = 19
    p20 = 20; p21 = 21; p22 = 22; p23 = 23; p24 = 24; p25 = 25; p26 = 26; p27 = 27; p28 = 28; p29 = 29
    p30 = 30; p31 = 31; p32 = 32; p33 = 33; p34 = 34; p35 = 35; p36 = 36; p37 = 37; p38 = 38; p39 = 39
    def read():
        return p07 * 1000 + p37
    names.update(locals())
    return sorted(k for k in names if k.startswith("p"))[::13], read(), sum(v for k, v in names.items() if k != "read" and k != "names")


print(many2())


def hit(abcdefgh):
    abcdefghi = abcdefgh + "i"
    def deep():
        return abcdefghi + abcdefgh
    return deep()


print(hit("x"))
print(counter_total)
