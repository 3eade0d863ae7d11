"""The interpreter's general workloads for the profile-guided build, run by
the instrumented korvo after drive_server.py has trained the server on the
workbook application. They are the build's own, none of them a benchmark of
bench/ (their figures would be partly trained ones), and mix what scripts
commonly do: classes and method calls, dicts, sets and lists, string
methods and formatting, exceptions, generators and comprehensions,
closures, sorting with keys, json and re, int and float arithmetic.

Usage: TRAIN_SOURCE=DIR korvo run train.py   (`korvo run` takes no arguments
of its own)"""
import collections
import json
import math
import os
import re


class Account:
    __slots__ = ("name", "balance", "history")

    def __init__(self, name, balance=0):
        self.name = name
        self.balance = balance
        self.history = []

    def post(self, amount, memo=""):
        if self.balance + amount < 0:
            raise ValueError("overdrawn: %s" % self.name)
        self.balance += amount
        self.history.append((amount, memo))
        return self.balance


class Ledger:
    def __init__(self):
        self.accounts = {}

    def account(self, name):
        acct = self.accounts.get(name)
        if acct is None:
            acct = self.accounts[name] = Account(name, 100)
        return acct

    def transfer(self, src, dst, amount):
        try:
            self.account(src).post(-amount, "to " + dst)
        except ValueError:
            return False
        self.account(dst).post(amount, f"from {src}")
        return True


def ledger_work(rounds):
    book = Ledger()
    names = ["acct%02d" % i for i in range(40)]
    refused = 0
    for i in range(rounds):
        if not book.transfer(names[i % 40], names[(i * 7 + 3) % 40], (i * 13) % 90 + 1):
            refused += 1
    top = sorted(book.accounts.values(), key=lambda a: (-a.balance, a.name))[:5]
    return refused, [(a.name, a.balance, len(a.history)) for a in top]


def text_work(lines):
    words = collections.Counter()
    out = []
    pat = re.compile(r"([a-z]+)=(\d+)")
    for i in range(lines):
        line = "  Item %d: size=%d colour=%s weight=%d  " % (i, i % 17, ("red", "green", "blue")[i % 3], i * 3)
        parts = line.strip().lower().split()
        words.update(p.rstrip(":") for p in parts if not p[0].isdigit())
        fields = dict(pat.findall(line))
        out.append("{:>6}|{:<8}|{:08.3f}".format(i, fields.get("size", "?"), int(fields["weight"]) / 7))
        if i % 50 == 0:
            out.append("-".join(reversed(parts)).replace("item", "ITEM").title())
    return len("\n".join(out)), words.most_common(3)


def data_work(n):
    rows = [{"id": i, "group": "g%d" % (i % 9), "score": (i * 37) % 101, "tags": ["t%d" % (i % 4)]} for i in range(n)]
    text = json.dumps(rows)
    back = json.loads(text)
    groups = collections.defaultdict(list)
    for row in back:
        groups[row["group"]].append(row["score"])
    stats = {g: (min(v), max(v), sum(v) / len(v)) for g, v in sorted(groups.items())}
    seen = set()
    dupes = 0
    for row in back:
        key = (row["group"], row["score"] // 10)
        if key in seen:
            dupes += 1
        seen.add(key)
    pairs = [(a, b) for a in range(60) for b in range(a, 60) if (a * b) % 7 == 1]
    return len(text), stats["g3"], dupes, len(pairs)


def gen_work(n):
    def counter():
        total = 0
        def add(x):
            nonlocal total
            total += x
            return total
        return add

    def evens(limit):
        for i in range(limit):
            if i % 2 == 0:
                yield i * i

    add = counter()
    for sq in evens(n):
        add(sq % 1000)
    acc = 0.0
    for i in range(1, n // 4):
        acc += math.sqrt(i) * math.sin(i) / (1 + i % 5)
    big = 1
    for i in range(1, 200):
        big = big * i % (10 ** 40 + 7)
    return add(0), round(acc, 6), big, sum(x for x in range(n) if x % 3 == 0), max(map(abs, range(-n, 5)))


def errors_work(n):
    caught = 0
    for i in range(n):
        try:
            if i % 3 == 0:
                {}["missing%d" % i]
            elif i % 3 == 1:
                int("x%d" % i)
            else:
                [][i]
        except (KeyError, ValueError) as e:
            caught += len(str(e)) > 0
        except IndexError:
            caught += 1
        finally:
            caught += 0
    return caught


for rounds in range(3):
    ledger_work(20000)
    text_work(8000)
    data_work(4000)
    gen_work(40000)
    errors_work(10000)

# One general benchmark that no measurement uses, for the graph code paths.
bench = os.path.join(os.environ["TRAIN_SOURCE"], "bench", "graph_paths.py")
with open(bench) as f:
    exec(compile(f.read(), bench, "exec"), {"__name__": "__main__", "__file__": bench})
