# A character-by-character tokenizer over a long formula-like text: names,
# numbers, strings, operators and parentheses, with a small state machine and
# the token kinds counted.
SRC = " ".join(
    "SUM(A%d:B%d) + 3.25*foo_%d - \"text %d\" >= (x%d/2)" % (i, i + 1, i % 9, i, i % 31)
    for i in range(42_000))


def tokenize(src):
    tokens = []
    i = 0
    n = len(src)
    while i < n:
        ch = src[i]
        if ch == " ":
            i += 1
        elif ch.isalpha() or ch == "_":
            j = i + 1
            while j < n and (src[j].isalnum() or src[j] == "_"):
                j += 1
            tokens.append(("name", src[i:j]))
            i = j
        elif ch.isdigit():
            j = i + 1
            while j < n and (src[j].isdigit() or src[j] == "."):
                j += 1
            tokens.append(("num", src[i:j]))
            i = j
        elif ch == '"':
            j = src.index('"', i + 1)
            tokens.append(("str", src[i + 1:j]))
            i = j + 1
        elif src[i:i + 2] in (">=", "<=", "<>"):
            tokens.append(("op", src[i:i + 2]))
            i += 2
        else:
            tokens.append(("op", ch))
            i += 1
    return tokens


def run():
    toks = tokenize(SRC)
    kinds = {}
    for kind, text in toks:
        kinds[kind] = kinds.get(kind, 0) + len(text)
    return len(toks), sorted(kinds.items())


print(run())
