# A tokenizer and a recursive-descent parser for a small expression language
# with variables, function calls and operator precedence, then a tree
# evaluator: the shape of hand-written interpreters and config languages.
import re

TOKEN = re.compile(r"\s*(?:(\d+\.\d*|\d+)|([A-Za-z_]\w*)|(\*\*|[-+*/%(),=]))")


class Token:
    def __init__(self, kind, text):
        self.kind = kind
        self.text = text


def tokenize(src):
    pos = 0
    out = []
    while pos < len(src):
        m = TOKEN.match(src, pos)
        if not m or m.end() == pos:
            if src[pos:].strip() == "":
                break
            raise SyntaxError("bad input at %d" % pos)
        pos = m.end()
        num, name, op = m.groups()
        if num is not None:
            out.append(Token("num", num))
        elif name is not None:
            out.append(Token("name", name))
        else:
            out.append(Token("op", op))
    out.append(Token("end", ""))
    return out


class Parser:
    def __init__(self, tokens):
        self.tokens = tokens
        self.i = 0

    def peek(self):
        return self.tokens[self.i]

    def take(self, text=None):
        tok = self.tokens[self.i]
        if text is not None and tok.text != text:
            raise SyntaxError("expected %r, got %r" % (text, tok.text))
        self.i += 1
        return tok

    def statement(self):
        if self.peek().kind == "name" and self.tokens[self.i + 1].text == "=":
            name = self.take().text
            self.take("=")
            return ("set", name, self.expr())
        return self.expr()

    def expr(self):
        node = self.term()
        while self.peek().text in ("+", "-"):
            op = self.take().text
            node = (op, node, self.term())
        return node

    def term(self):
        node = self.factor()
        while self.peek().text in ("*", "/", "%"):
            op = self.take().text
            node = (op, node, self.factor())
        return node

    def factor(self):
        if self.peek().text == "-":
            self.take()
            return ("neg", self.factor())
        base = self.atom()
        if self.peek().text == "**":
            self.take()
            return ("**", base, self.factor())
        return base

    def atom(self):
        tok = self.take()
        if tok.kind == "num":
            return ("num", float(tok.text))
        if tok.kind == "name":
            if self.peek().text == "(":
                self.take()
                args = []
                if self.peek().text != ")":
                    args.append(self.expr())
                    while self.peek().text == ",":
                        self.take()
                        args.append(self.expr())
                self.take(")")
                return ("call", tok.text, args)
            return ("var", tok.text)
        if tok.text == "(":
            node = self.expr()
            self.take(")")
            return node
        raise SyntaxError("unexpected %r" % tok.text)


FUNCS = {"max": max, "min": min, "abs": abs}


def evaluate(node, env):
    kind = node[0]
    if kind == "num":
        return node[1]
    if kind == "var":
        return env[node[1]]
    if kind == "set":
        env[node[1]] = value = evaluate(node[2], env)
        return value
    if kind == "neg":
        return -evaluate(node[1], env)
    if kind == "call":
        return FUNCS[node[1]](*[evaluate(a, env) for a in node[2]])
    a = evaluate(node[1], env)
    b = evaluate(node[2], env)
    if kind == "+":
        return a + b
    if kind == "-":
        return a - b
    if kind == "*":
        return a * b
    if kind == "/":
        return a / b if b else 0.0
    if kind == "%":
        return a % b if b else 0.0
    return a ** b if abs(b) < 8 else 0.0


PROGRAM = [
    "x = 3", "y = x * 2 + 1", "z = max(x, y, 4) - min(1, x) * (y - x) / 2",
    "w = -(z ** 2) + abs(x - y) % 5", "total = w + z * y - x / (y + 1)",
]


def main():
    env = {}
    acc = 0.0
    for i in range(11_000):
        env["x"] = float(i % 17)
        for line in PROGRAM[1:]:
            acc += evaluate(Parser(tokenize(line)).statement(), env)
    print(round(acc, 6), len(env))


main()
