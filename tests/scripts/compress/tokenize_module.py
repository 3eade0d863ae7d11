# tokenize over the lexer: token tuples, TokenInfo, untokenize, encodings
# and the error paths.
import _tessik, tokenize

def reader(items):
    it = iter(items)
    return lambda: next(it)

def attempt(f, *args, **kw):
    try:
        return f(*args, **kw)
    except Exception as e:
        return f"{type(e).__name__}: {e}"

for tok in _tessik.tokenize('x = 1\n'):
    print(tok[:4], tok[4] == 'x = 1\n')

program = '''# a comment
def f(a, b=2):

    if a >= b:  # trailing
        return 'big\\n' + f"{a}" + b'\\x00z'
    return lambda: a + 1.5j
'''
lines = iter(program.splitlines(True))
for tok in tokenize.generate_tokens(lambda: next(lines)):
    print(tok.type, repr(tok.string), tok.start, tok.end)

info = tokenize.TokenInfo(tokenize.NAME, 'x', (1, 0), (1, 1), 'x\n')
print(info, info.type, info.string, info.start, info.end, isinstance(info, tuple), info == (1, 'x', (1, 0), (1, 1), 'x\n'))
print(repr(tokenize.untokenize([(1, 'x'), (55, '='), (2, '1')])))
print(repr(tokenize.untokenize(_tessik.tokenize('x=1\ny=2\n'))))
print(repr(tokenize.untokenize([(3, '"a"'), (3, '"b"'), (55, '+'), (3, '"c"')])))

# tokenize() over bytes: the encoding token first, a byte order mark noticed.
lines = iter([b'\xef\xbb\xbfx\n'])
toks = list(tokenize.tokenize(lambda: next(lines)))
print(toks[0], toks[1][:2])
lines = iter([b'n\xc3\xa9 = 1\n'])
print([t[:2] for t in tokenize.tokenize(lambda: next(lines))])
print(tokenize.detect_encoding(lambda: next(iter([]))), tokenize.detect_encoding(reader([b'\xef\xbb\xbfa\n'])))
print(tokenize.detect_encoding(reader([b'a = 1\n', b'b\n'])))
print(tokenize.ENDMARKER, tokenize.OP, tokenize.COMMENT, tokenize.NL, tokenize.ERRORTOKEN, tokenize.ENCODING, tokenize.BOM_UTF8)

# Errors: the lexer's text behind "TokenError: ", as a plain Exception.
for src in ("s = 'abc\n", "if x:\n        a\n    b\n", "x = (1,\n"):
    try:
        print(len(list(tokenize.generate_tokens(reader([src])))), 'tokens')
    except tokenize.TokenError:
        print('module TokenError')
    except Exception as e:
        print(type(e).__name__, '|', e)
gen = tokenize.tokenize(reader([b"s = 'abc\n"]))
print(next(gen)[:2], attempt(next, gen))
print(attempt(_tessik.tokenize, b'x'), '|', attempt(_tessik.tokenize), '|', attempt(_tessik.tokenize, 'a', 'b'))
print(attempt(_tessik.tokenize, source='x'))
print(attempt(list, tokenize.tokenize(reader([b'\xff\xfe\n']))))
