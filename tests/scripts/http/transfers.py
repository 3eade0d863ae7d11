# Bodies as they arrive: large, chunked, gzip (decoded unless the script
# asks for an encoding itself), cut short, and answers that come too late.
import os
import requests

base = os.getenv("TEST_SERVER")

r = requests.get(base + "/large?n=3000000")
print(len(r.content), r.content[:3], r.headers["Content-Length"])
r = requests.get(base + "/chunked")
print(r.text, r.headers["Transfer-Encoding"])

r = requests.get(base + "/gzip")
print(len(r.content), r.content[:9], "Content-Encoding" in r.headers, "Content-Length" in r.headers)
r = requests.get(base + "/gzip", headers={"Accept-Encoding": "gzip"})
print(r.content[:2] == b"\x1f\x8b", r.headers["Content-Encoding"], "Content-Length" in r.headers)
r = requests.get(base + "/gzip", headers={"Accept-Encoding": "identity"})
print(len(r.content), "Content-Encoding" in r.headers)

# A body cut short is a failed read.
try:
    requests.get(base + "/cut")
except requests.ConnectionError as e:
    print("cut:", type(e).__name__, str(e).startswith("GET " + base + "/cut: "))

# The script's own time limit; a text or a tuple means the default one.
for limit in [0.3, True]:
    try:
        requests.get(base + "/slow", timeout=limit)
    except requests.Timeout as e:
        print("timeout:", type(e).__name__, isinstance(e, OSError), str(e).startswith("GET " + base + "/slow: "))
for limit in [0, None, "1", (3, 10), -1]:
    print(repr(limit), requests.get(base + "/json", timeout=limit).status_code)
