# json.dumps and json.loads of a 20 MB document of nested dicts, lists,
# strings and floats (the native paths of both).
import json

rows = []
for i in range(110000):
    rows.append({
        "id": i,
        "name": "item-%d \u00e9t\u00e9" % i,
        "price": i * 1.37 + 0.01,
        "tags": ["alpha", "beta", "gamma"][: i % 4],
        "dims": {"w": i / 7.0, "h": i / 3.0, "ok": i % 2 == 0, "note": None},
    })
doc = {"rows": rows, "title": "benchmark \"document\"\n"}
total = 0
for _ in range(2):
    text = json.dumps(doc)
    back = json.loads(text)
    total += len(text) + len(back["rows"])
print(total)
