# _httpclient.request itself: the spec dict, the answer dict, and the
# failures of the exchange.
import os
import _httpclient

base = os.getenv("TEST_SERVER")

r = _httpclient.request({"url": base + "/json"})
print(list(r.keys()))
print(r["status_code"], repr(r["reason"]), r["url"] == base + "/json")
print(r["headers"]["Content-Type"], r["content"])

# Method upper-cased; text body sent as UTF-8; non-text headers skipped.
r = _httpclient.request({"method": "post", "url": base + "/echo", "body": "é",
                         "headers": {"x-one": "1", "X-N": 5, 7: "x", "X-ONE": "2"}})
print(r["content"].decode())
# Bodies of other kinds are dropped.
for body in [bytearray(b"x"), [1], None, b"raw"]:
    r = _httpclient.request({"method": "PUT", "url": base + "/echo", "body": body})
    print(type(body).__name__, r["content"].decode())

# Error statuses are answers.
r = _httpclient.request({"url": base + "/status/404"})
print(r["status_code"], r["reason"], r["content"])
r = _httpclient.request({"url": base + "/status/503"})
print(r["status_code"], r["reason"])

# Redirects: followed unless the value is the object False.
r = _httpclient.request({"url": base + "/redirect/2"})
print(r["status_code"], r["url"] == base + "/json")
r = _httpclient.request({"url": base + "/redirect/2", "allow_redirects": False})
print(r["status_code"], r["headers"]["Location"], r["url"] == base + "/redirect/2")
r = _httpclient.request({"url": base + "/redirect/2", "allow_redirects": 0})
print(r["status_code"])
r = _httpclient.request({"url": base + "/redirect/9"})
print("nine redirects:", r["status_code"])
try:
    _httpclient.request({"url": base + "/redirect/10"})
except ConnectionError as e:
    print("ten redirects:", str(e).endswith("stopped after 10 redirects"))

# A 303 turns a POST into a GET without body; a 307 repeats both.
for code in ["303", "307"]:
    r = _httpclient.request({"method": "POST", "url": base + "/to?code=" + code + "&url=/echo", "body": "data",
                             "headers": {"Content-Type": "text/plain"}})
    print(code, r["content"].decode())

# Wrong calls.
for bad in [{}, {"url": ""}, {"url": 5}]:
    try:
        _httpclient.request(bad)
    except ValueError as e:
        print("ValueError:", e)
for bad in [(), ("a text",), ([],)]:
    try:
        _httpclient.request(*bad)
    except TypeError as e:
        print("TypeError:", e)
try:
    _httpclient.request(spec={"url": base})
except TypeError as e:
    print("TypeError:", e)
try:
    _httpclient.request({"method": "PO ST", "url": base + "/echo"})
except ValueError as e:
    print("ValueError:", str(e).startswith("invalid URL: "))
