# Text building: f-strings with format specs, str.join over generated parts,
# repeated += on a short accumulator, and a report assembled line by line.
def row(i, name, value):
    return f"{i:>6}|{name:<10}|{value:10.3f}|{value * 2:.1e}"


def run():
    names = ["alpha", "beta", "gamma", "delta", "epsilon"]
    lines = []
    for i in range(290_000):
        lines.append(row(i, names[i % 5], i / 7))
    report = "\n".join(lines)
    acc = ""
    checksum = 0
    for i in range(480_000):
        acc += str(i % 10)
        if len(acc) > 40:
            checksum += hash(acc) & 0xFFFF
            acc = ""
    words = ",".join(str(i) + "-" + names[i % 5] for i in range(240_000))
    return len(report), report.count("|"), len(words), checksum


n, bars, w, _ = run()
print(n, bars, w)
