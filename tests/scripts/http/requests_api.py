# The requests module over the local server: responses, JSON, status
# checks, parameters, bodies, sessions and the httpx names.
import os
import requests
import requests.exceptions
import httpx

base = os.getenv("TEST_SERVER")

r = requests.get(base + "/json")
print(r, r.ok, bool(r), r.status_code, r.reason, r.encoding)
print(r.json(), r.json(strict=False)["items"])
print(r.raise_for_status())

r = requests.get(base + "/status/404")
print(r, r.ok, bool(r), r.text)
try:
    r.raise_for_status()
except requests.HTTPError as e:
    print("HTTPError:", str(e) == "404 Not Found for url: " + base + "/status/404")
try:
    requests.get(base + "/status/500").raise_for_status()
except requests.RequestException as e:
    print(type(e).__name__, str(e).split(" for url")[0])
print(requests.get(base + "/status/399").ok)

# Headers are keyed by canonical names; repeated ones are joined.
r = requests.get(base + "/cookies")
print(r.headers["Set-Cookie"], "content-type" in r.headers)

# Encodings from the content type.
r = requests.get(base + "/latin1")
print(r.encoding, r.text)
r = requests.get(base + "/badcharset")
print(r.encoding, r.text)
try:
    requests.get(base + "/status/200").json()
except Exception as e:
    print(type(e).__name__)

# Parameters and bodies.
def sent(r):
    d = r.json()
    return d["method"], d["path"], d["headers"].get("Content-Type"), d["body"]

print(sent(requests.get(base + "/echo", params={"q": "a b", "n": [1, 2]})))
print(sent(requests.get(base + "/echo?x=1", params={"q": "z"})))
print(sent(requests.get(base + "/echo", params={})))
print(sent(requests.post(base + "/echo", json={"k": [1, "é"]}, data="ignored")))
print(sent(requests.post(base + "/echo", json=1, headers={"content-type": "text/plain"})))
print(sent(requests.post(base + "/echo", data={"a": "1 2", "b": "&"})))
print(sent(requests.put(base + "/echo", data="é")))
print(sent(requests.patch(base + "/echo", data=bytearray(b"x"))))
print(sent(requests.delete(base + "/echo")))
print(sent(requests.options(base + "/echo")))
print(sent(requests.post(base + "/echo", data=[("a", "1")])))

# head does not follow redirects unless asked; a session's head does.
print(requests.head(base + "/redirect/1").status_code)
print(requests.head(base + "/redirect/1", allow_redirects=True).status_code)

with requests.Session() as s:
    s.headers["X-Session"] = "s"
    s.params["p"] = "1"
    d = s.get(base + "/echo", headers={"X-Call": "c"}, params={"q": "2"}).json()
    print(d["path"], d["headers"]["X-Session"], d["headers"]["X-Call"], s.headers)
    print(s.head(base + "/redirect/1").status_code)
    print(s.close())
print(requests.Session().__exit__(None, None, None))

try:
    requests.get(base + "/json", verify=False)
except TypeError as e:
    print(e)

print(requests.exceptions.__all__)
print(requests.exceptions.Timeout is TimeoutError, requests.Timeout is TimeoutError)
print(requests.ConnectionError is ConnectionError, issubclass(requests.HTTPError, requests.RequestException))
print(httpx.__all__)
print(httpx.Client is requests.Session, httpx.get is requests.get)
print(httpx.get(base + "/json").json()["ok"])
