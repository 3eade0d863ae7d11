"""A fake language-model server on 127.0.0.1 for the tests: it answers as the
local model server's chat and model-list API (/api/chat, /api/tags) and as
the hosted Messages API (/v1/messages) do, including their errors, and also
slow answers, malformed bodies and endless ones. Nothing reaches the
internet.

The last user message picks the behaviour: "answer: TEXT" replies TEXT;
"slow: TEXT" replies TEXT after a second; "malformed" replies a body that
is not JSON; "missing model" replies the local server's not-found error;
"huge" sends a body of 64 MiB; anything else replies "echo " + the message.
The hosted API refuses a request whose x-api-key is not the expected key.
Every request is recorded (path, headers, body) in `requests`."""
import http.server
import json
import threading
import time


class FakeModelServer:
    def __init__(self, key="sk-test-key", models=("llama3.2:latest", "qwen2.5-coder:7b")):
        self.key = key
        self.models = list(models)
        self.requests = []
        self.lock = threading.Lock()
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                owner._record(self, b"")
                if self.path == "/api/tags":
                    self._send(200, {"models": [{"name": m} for m in owner.models]})
                else:
                    self._send(404, {"error": "no such path"})

            def do_POST(self):
                n = int(self.headers.get("Content-Length") or 0)
                raw = self.rfile.read(n)
                owner._record(self, raw)
                try:
                    body = json.loads(raw.decode("utf-8"))
                except ValueError:
                    return self._send(400, {"error": "bad json"})
                msgs = body.get("messages") or []
                last = str(msgs[-1].get("content", "")) if msgs else ""
                if last.startswith("slow: "):
                    time.sleep(1.0)
                    last = "answer: " + last[6:]
                if last == "huge":
                    self.send_response(200)
                    self.send_header("Content-Length", str(64 << 20))
                    self.end_headers()
                    chunk = b"x" * (1 << 20)
                    try:
                        for _ in range(64):
                            self.wfile.write(chunk)
                    except OSError:
                        pass
                    return
                if last == "malformed":
                    data = b"<html>bad gateway</html>"
                    self.send_response(200)
                    self.send_header("Content-Length", str(len(data)))
                    self.end_headers()
                    self.wfile.write(data)
                    return
                text = last[8:] if last.startswith("answer: ") else "echo " + last
                if self.path == "/api/chat":
                    if last == "missing model":
                        return self._send(404, {"error": "model '%s' not found" % body.get("model")})
                    self._send(200, {"model": body.get("model"), "message": {"role": "assistant", "content": text},
                                     "done": True, "eval_count": 12, "eval_duration": 2e9,
                                     "load_duration": 1e9})
                elif self.path == "/v1/messages":
                    if self.headers.get("x-api-key") != owner.key:
                        return self._send(401, {"type": "error", "error": {"type": "authentication_error",
                                                                            "message": "invalid x-api-key"}})
                    self._send(200, {"type": "message", "model": body.get("model"), "stop_reason": "end_turn",
                                     "content": [{"type": "text", "text": text}],
                                     "usage": {"input_tokens": 30, "output_tokens": 5}})
                else:
                    self._send(404, {"error": "no such path"})

            def _send(self, status, obj):
                data = json.dumps(obj).encode("utf-8")
                self.send_response(status)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.url = "http://127.0.0.1:%d" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def _record(self, handler, raw):
        with self.lock:
            self.requests.append({"path": handler.path, "headers": dict(handler.headers.items()),
                                  "body": json.loads(raw.decode("utf-8")) if raw.startswith(b"{") else None})

    def taken(self):
        """The requests so far, and forget them."""
        with self.lock:
            out, self.requests = self.requests, []
        return out

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()
