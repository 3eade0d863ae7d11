# What a script cannot make the client do: fetch other schemes, smuggle
# header lines, carry credentials to another host, trust an unchecked
# certificate, or wait for ever.
import os
import requests

base = os.getenv("TEST_SERVER")
tls = os.getenv("TEST_SERVER_2")
port = base.rsplit(":", 1)[1]

for url in ["file:///etc/passwd", "FILE:/etc/hosts", "ftp://127.0.0.1/", "gopher://127.0.0.1:70/",
            "dict://127.0.0.1/", base + "/to?url=file:///etc/passwd", base + "/to?url=ftp://127.0.0.1/x&code=307"]:
    try:
        requests.get(url)
    except ValueError as e:
        print("refused:", e)

for headers in [{"X-A": "1\r\nX-B: 2"}, {"X-A": "1\nGET / HTTP/1.1"}, {"X-A\r\nX-B": "1"}, {"X A": "1"},
                {"X-A": "nul\x00"}, {"": "1"}]:
    try:
        requests.get(base + "/echo", headers=headers)
    except ValueError as e:
        print("refused:", e)
print(requests.get(base + "/echo", headers={"X-Tab": "a\tb"}).json()["headers"]["X-Tab"])

# Credentials and cookies reach the same host after a redirect, never another.
secret = {"Authorization": "Bearer s", "Cookie": "id=1", "X-Keep": "k"}
for target in [base + "/echo", "http://localhost:" + port + "/echo"]:
    r = requests.get(base + "/to?url=" + target, headers=secret)
    print(r.url == target, sorted(r.json()["headers"]))

# Failures without an answer.
for url in ["127.0.0.1:" + port + "/json", "http://127.0.0.1:1/", tls + "/json", "http://[::1"]:
    try:
        requests.get(url, timeout=5)
    except requests.RequestException as e:
        print("RequestException?", e)
    except (ConnectionError, ValueError) as e:
        print(type(e).__name__, "certificate" in str(e))
