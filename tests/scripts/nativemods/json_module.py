# json over _json: the native reader and writer, the script-level encoder and
# its options, error positions in bytes, and bounded nesting both ways.
import json, _json
def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__ + ":", e)
show("dumps", lambda: json.dumps({"b": 1, "a": [1.0, None, float('nan')]}))
show("sort", lambda: json.dumps({"b": 1, "a": [1.0, None]}, sort_keys=True))
show("sort1", lambda: json.dumps({"b": 1, "a": [1.0, None]}, sort_keys=1))
show("intkey", lambda: json.dumps({1: "x"}))
show("boolkey", lambda: json.dumps({True: 1, None: 2}))
show("indent", lambda: json.dumps([1, [2, 3]], indent=2))
show("indent0", lambda: json.dumps([], indent=2))
show("e", lambda: json.dumps("é"))
show("e2", lambda: json.dumps("é", ensure_ascii=False))
show("sep", lambda: json.dumps({"a": [1, 2]}, separators=(",", ":")))
show("set", lambda: json.dumps({1, 2}))
show("setdef", lambda: json.dumps({1, 2}, default=list))
show("emoji", lambda: json.dumps("\U0001F600\x01\x7f"))
show("big", lambda: json.dumps([2**70, -5, 1e16, 1e-05, -0.0, float('inf'), -float('inf')]))
show("loads", lambda: json.loads('{"a": [1, 2.5, null, true, "x\\u00e9\\ud83d\\ude00"]}'))
show("loadsb", lambda: json.loads(b'{"a": 1}'))
show("hook", lambda: json.loads('{"a": {"b": 1}}', object_hook=lambda d: ("H", d)))
for t in ['', '   ', '[1, 2] x', '["é", x]', '[1,]', '{"a":1,}', '{"a" 1}', '[1 2]', '{"a":1', '"abc', '"\\x"', '"\\u12"', '-Inf', 'nan', '-', '[', '{', '\ufeff1', '1e400', '007', '-0', '9223372036854775808', '1.2.3', 'NaN', '"\\ud83dA"', '"\\ud83d\\u0041"', '[' * 2000, '1 2', '[1]\n\n x']:
    show(repr(t[:20]), lambda: json.loads(t))
show("loads(b'1') native", lambda: _json.loads(b'1'))
a = []; a.append(a)
show("circular", lambda: json.dumps(a))
d = {}; d["x"] = [d]
show("circular dict", lambda: json.dumps(d))
deep = []
x = deep
for i in range(1500): x.append([]); x = x[0]
show("deep", lambda: json.dumps(deep))
show("deep ok", lambda: len(json.dumps(json.loads("[" * 900 + "]" * 900))))
show("is", lambda: json.JSONDecodeError is _json.JSONDecodeError)
show("valueerror", lambda: issubclass(json.JSONDecodeError, ValueError))
show("enc", lambda: json.JSONEncoder(indent=1).encode({"a": 1}))
class E(json.JSONEncoder):
    def default(self, o): return list(o)
show("encsub", lambda: E().encode({1, 2}))
show("native", lambda: [_json.dumps({1: 2}), _json.dumps({'a': 1}, False, ',', ':'), _json.dumps([1, 2], False, 5)])
show("loads ws", lambda: json.loads(' 7 \r\n\t '))
show("loads raw tab", lambda: json.loads('"a\tb\nc"'))
show("dup key", lambda: json.loads('{"a": 1, "a": 2}'))
show("order", lambda: list(json.loads('{"z": 1, "a": 2, "m": 3}')))
show("types", lambda: [type(x).__name__ for x in json.loads('[12, 12.0, 1e2, 1., -.5]')])
show("line col", lambda: json.loads('[1,\n2,\n x]'))
show("truex", lambda: json.loads('truex'))
show("subclass", lambda: json.dumps({"a": type("S", (str,), {})("v")}))
show("tuple", lambda: json.dumps((1, (), [], {})))
show("bool in list", lambda: json.dumps([True, False]))
show("sorted bytes", lambda: json.dumps({"b": 1, "a": 2, "B": 3}, sort_keys=True))
show("sort mixed", lambda: json.dumps({1: 1, "a": 2}, sort_keys=True))
show("invalid utf8 bytes", lambda: json.loads(b'"\xff"'))
show("roundtrip", lambda: json.loads(json.dumps({"k": ["\u00e9\U0001F600", 1.5, 2**80, None]})))
show("JSONDecoder", lambda: json.JSONDecoder(object_hook=len).decode('{"a": {}}'))
