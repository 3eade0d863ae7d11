# Pieces of one character cut from a str: each is that character whatever
# the text, the bounds or the step, measures and hashes as a str written
# whole, and serves as a key and in comparisons; an ASCII one is the same
# record however it was cut (as CPython keeps one-character strs).


def cuts(text):
    n = len(text)
    out = [text[:1], text[0:1], text[-1:], text[n - 1:n], text[1:2], text[::n or 1], text[-1::-n or -1],
           text[5:6], text[:0], text[n:]]
    for piece in out:
        print(repr(piece), len(piece), piece.isascii(), piece == "".join(list(piece)),
              hash(piece) == hash("".join(list(piece))), {piece: 1}.get("".join(list(piece))),
              piece.upper(), piece + piece, piece * 3, piece < "m", piece in text)


for text in ["=A1+1", "#DIV/0!", "x", "", "ab", "A1é", "€uro", "日本語", "7"]:
    print("--", repr(text))
    cuts(text)

keys = ["A1", "B22", "AA3", "=SUM(A1)", "#N/A"]
firsts = [k[:1] for k in keys]
print(firsts, [f == "=" for f in firsts], [f == "#" for f in firsts], sorted(set(firsts)))
print([k[:1] is keys[0][0:1] for k in keys], "A1"[:1] is "AZ"[0:1], "=x"[:1] is "=y"[:1])
d = {}
for k in keys:
    d.setdefault(k[:1], []).append(k)
print(d)
