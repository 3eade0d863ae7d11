# 1,000 sequential GETs of a small JSON body from a local server: korvo's
# requests (over libcurl) against CPython's urllib.request, same server.
import os
import subprocess

here = os.path.dirname(os.path.abspath(__file__))
server = subprocess.Popen(["python3", os.path.join(here, "servers", "http_small.py")], stdout=subprocess.PIPE)
url = server.stdout.readline().decode().strip() + "/small"
try:
    try:
        import _httpclient  # korvo: its requests module sits on it
        import requests

        def fetch(u):
            return requests.get(u).content
    except ImportError:
        import urllib.request

        def fetch(u):
            with urllib.request.urlopen(u) as r:
                return r.read()

    total = 0
    for i in range(1000):
        total += len(fetch(url))
    print(total)
finally:
    server.kill()
    server.wait()
