#!/usr/bin/env python3
"""The HTTP server the golden scripts of this folder talk to: started by
run_golden.py on 127.0.0.1 (a port of the system's choice), it prints its
base URL on the first line of its output and serves until it is stopped.
The same routes are served over TLS with a self-signed certificate (which
no client may trust) at the second URL of that line.

Routes: /json, /echo (the request as JSON), /status/N, /redirect/N (N
redirects, then /json), /to?url=U&code=C (one redirect to U), /slow (no
answer for a minute), /large?n=N (N bytes), /chunked, /gzip, /cut (a body
cut short), /cookies (two Set-Cookie lines), /latin1, /badcharset."""
import gzip
import json
import os
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    wbufsize = 1 << 16  # one write per answer (flushed after each request)

    def log_message(self, *a):
        pass

    def answer(self, status, body=b"", ctype="text/plain", extra=()):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for k, v in extra:
            self.send_header(k, v)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def route(self):
        u = urlsplit(self.path)
        q = {k: v[0] for k, v in parse_qs(u.query).items()}
        parts = u.path.strip("/").split("/")
        n = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(n) if n else b""
        if parts[0] == "json":
            return self.answer(200, json.dumps({"ok": True, "items": [1, 2, 3]}).encode(), "application/json")
        if parts[0] == "echo":
            heads = {k: v for k, v in self.headers.items() if k.lower() not in ("host", "accept", "user-agent")}
            doc = {"method": self.command, "path": self.path, "headers": heads, "body": body.decode("latin-1")}
            return self.answer(200, json.dumps(doc, sort_keys=True).encode(), "application/json")
        if parts[0] == "status":
            code = int(parts[1])
            return self.answer(code, b"status %d" % code)
        if parts[0] == "redirect":
            left = int(parts[1])
            to = "/json" if left <= 1 else "/redirect/%d" % (left - 1)
            return self.answer(302, b"", extra=[("Location", to)])
        if parts[0] == "to":
            return self.answer(int(q.get("code", "302")), b"moved", extra=[("Location", q["url"])])
        if parts[0] == "slow":
            time.sleep(60)
            return self.answer(200, b"late")
        if parts[0] == "large":
            return self.answer(200, b"x" * int(q["n"]), "application/octet-stream")
        if parts[0] == "chunked":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for piece in (b"first ", b"second ", b"third"):
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                self.wfile.flush()
            self.wfile.write(b"0\r\n\r\n")
            return None
        if parts[0] == "gzip":
            raw = b"squeezed " * 1000
            if "gzip" in (self.headers.get("Accept-Encoding") or ""):
                return self.answer(200, gzip.compress(raw), extra=[("Content-Encoding", "gzip")])
            return self.answer(200, raw)
        if parts[0] == "cut":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"only a part")
            self.wfile.flush()
            self.close_connection = True
            return None
        if parts[0] == "cookies":
            return self.answer(200, b"", extra=[("Set-Cookie", "a=1"), ("Set-Cookie", "b=2")])
        if parts[0] == "latin1":
            return self.answer(200, "café".encode("latin-1"), "text/html; charset=ISO-8859-1")
        if parts[0] == "badcharset":
            return self.answer(200, "café".encode("latin-1"), "text/plain; charset=nonsense")
        return self.answer(404, b"no such page")

    do_GET = do_POST = do_PUT = do_DELETE = do_PATCH = do_HEAD = do_OPTIONS = route


def tls_server(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                    "/CN=127.0.0.1", "-keyout", key, "-out", cert], check=True, capture_output=True)
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(cert, key)
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.socket = ctx.wrap_socket(server.socket, server_side=True)
    return server


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    with tempfile.TemporaryDirectory() as folder:
        tls = tls_server(folder)
        threading.Thread(target=tls.serve_forever, daemon=True).start()
        print("http://127.0.0.1:%d https://127.0.0.1:%d" % (server.server_address[1], tls.server_address[1]),
              flush=True)
        server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
