// http_stream against a small HTTP server of the test's own on 127.0.0.1:
// line splitting, error statuses, redirects, the request as sent, and the
// answers that end badly (cut short, a line over the limit, nobody there).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "velmar/preview.h"

namespace velmar {
namespace {

using nlohmann::json;

// Answers each connection with the text that the handler gives for the
// request (request line, headers and body as received), then closes it.
class LocalHttpServer {
 public:
  using Handler = std::function<std::string(const std::string& request)>;
  // The port is left at 0, so the system picks a free one and getsockname reads it back for Url.
  // The socket is already listening when the thread starts, so a client may connect as soon as the
  // constructor returns, even before the first accept.
  explicit LocalHttpServer(Handler h) : handler_(std::move(h)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Loop(); });
  }
  // The shutdown wakes the thread out of its blocking accept, which then fails and ends Loop. The
  // descriptor is closed only after the join; closed earlier, its number could be reused while the
  // thread still calls accept on it.
  ~LocalHttpServer() {
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  // Serves one connection at a time, so a client that follows a redirect waits in the listen queue
  // until the previous answer is finished. The handler runs on this thread, not on the test's.
  void Loop() {
    for (;;) {
      int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) return;
      std::string answer = handler_(ReadRequest(c));
      // send may take only part of the answer, so the loop continues from what has gone out. With
      // MSG_NOSIGNAL a client that hangs up early makes send fail, which ends the loop, instead of
      // raising SIGPIPE and killing the test process.
      for (size_t done = 0; done < answer.size();) {
        ssize_t n = ::send(c, answer.data() + done, answer.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      ::close(c);
    }
  }
  // Reads until the headers are complete and then until the announced body has arrived as well. If
  // the peer closes or recv fails first, the part received so far is returned.
  static std::string ReadRequest(int c) {
    std::string req;
    char buf[4096];
    // npos stands for "length not known yet"; it is replaced once the blank line after the headers
    // has been seen.
    size_t need = std::string::npos;
    while (need == std::string::npos || req.size() < need) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      req.append(buf, static_cast<size_t>(n));
      size_t end = req.find("\r\n\r\n");
      if (need == std::string::npos && end != std::string::npos) {
        // The name is matched in exactly this spelling, and only before the end of the headers, so
        // the same words in a body don't count. With the headers ending at index 100 and
        // "Content-Length: 4", need becomes 100 + 4 + 4 = 108. The 16 skips the name, the colon
        // and the blank, and stoul stops at the line end.
        size_t at = req.find("Content-Length: ");
        need = end + 4 + (at != std::string::npos && at < end ? std::stoul(req.substr(at + 16)) : 0);
      }
    }
    return req;
  }

  Handler handler_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// The length is computed from the body, so these answers are complete by construction. `extra`
// holds whole header lines, each with its own line end, because it is pasted in front of the
// Connection header.
std::string Answer(const std::string& status, const std::string& body, const std::string& extra = "") {
  return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
         "Connection: close\r\n\r\n" + body;
}

// The server's answers, by path.
std::string Route(const std::string& req) {
  // Takes the text between the first two blanks of the request line: "GET /crlf HTTP/1.1" gives
  // "/crlf".
  std::string path = req.substr(req.find(' ') + 1);
  path = path.substr(0, path.find(' '));
  static const std::map<std::string, std::string> kBodies = {
      {"/crlf", "a\r\n\r\nb"}, {"/cr", "a\r\r\n"}, {"/space", " \nlast"}, {"/empty", ""}, {"/ends", "\r\n\n\r\n"}};
  if (auto it = kBodies.find(path); it != kBodies.end()) return Answer("200 OK", it->second);
  if (path == "/missing") return Answer("404 Not Found", "no such\npage\n");
  // The request itself becomes the body, which lets a script print the headers and the body that
  // were sent.
  if (path == "/echo") return Answer("200 OK", req);
  if (path == "/moved") return Answer("302 Found", "", "Location: /crlf\r\n");
  if (path == "/loop") return Answer("302 Found", "", "Location: /loop\r\n");
  if (path == "/cut")  // promises more than it sends
    return "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nfirst\nsecond";
  // The single line of 17 MiB exceeds the limit of 16 MiB. The short line before it shows that
  // earlier lines are still delivered.
  if (path == "/long") return Answer("200 OK", "short\n" + std::string(17 * 1024 * 1024, 'x') + "\n");
  return Answer("500 Internal Server Error", "");
}

// Puts the two callbacks `got` and `done` in front of the script. `done` prints the success flag,
// the status, the error or a dash, and the number of lines, and the expected texts below follow
// that order. A preview that fails to start is recorded as a test failure and returned as null.
std::unique_ptr<Preview> HttpPreview(const std::string& script) {
  auto app = DecodeApp(R"({"forms":[{"name":"F","controls":[{"type":"Label","name":"L"}]}]})");
  EXPECT_TRUE(app.ok());
  App a = app.take_value();
  a.code = "def got(lines):\n    print('lines', lines)\n"
           "def done(r):\n    print('done', r['ok'], r['status'], r['error'] or '-', len(r['lines']))\n" +
           script;
  EXPECT_TRUE(a.Validate().ok());
  auto p = Preview::New(a);
  EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error().text());
  return p.ok() ? p.take_value() : nullptr;
}

// Runs one http_stream call and gives the dump's stdout, or its error.
std::string Stream(LocalHttpServer& server, const std::string& path, const std::string& method = "'GET'",
                   const std::string& headers = "None", const std::string& body = "''") {
  // The parameters are pasted in as script source, which is why a method comes with its quotes and
  // None without. The script also prints what http_stream returns, the "0" that ends the expected
  // outputs; it follows the callbacks' output, so both have run before the call returns.
  auto p = HttpPreview("def Go():\n    print(http_stream(" + method + ", '" + server.Url(path) + "', " + headers +
                       ", " + body + ", got, done))\n");
  if (!p) return "";
  json d = json::parse(p->Fire("Go", "{}", "[]"));
  std::string err = d["error"];
  return err.empty() ? d["stdout"].get<std::string>() : err;
}

TEST(HttpStream, Bodies) {
  LocalHttpServer server(Route);
  // Empty lines are dropped: "a\r\n\r\nb" gives two lines, and a body of nothing but line ends
  // never reaches on_lines. All carriage returns at a line's end go, while a line of one blank
  // stays. A last line without a line end still counts. A 404 delivers its lines but is not ok,
  // and a followed redirect reports the status of the final answer.
  const std::pair<const char*, const char*> cases[] = {
      {"/crlf", "lines ['a', 'b']\ndone True 200 - 2\n0\n"},
      {"/cr", "lines ['a']\ndone True 200 - 1\n0\n"},
      {"/space", "lines [' ', 'last']\ndone True 200 - 2\n0\n"},
      {"/empty", "done True 200 - 0\n0\n"},
      {"/ends", "done True 200 - 0\n0\n"},
      {"/missing", "lines ['no such', 'page']\ndone False 404 - 2\n0\n"},
      {"/moved", "lines ['a', 'b']\ndone True 200 - 2\n0\n"},
  };
  for (const auto& [path, want] : cases) EXPECT_EQ(Stream(server, path), want) << path;
}

TEST(HttpStream, AnswersThatEndBadlyAreFailures) {
  LocalHttpServer server(Route);
  // Cut short: the lines that arrived, and the failure.
  std::string cut = Stream(server, "/cut");
  // rfind with position 0 tests for a prefix. The failure text after the address is left open; the
  // status stays 200 because the headers had arrived before the body broke off.
  EXPECT_EQ(cut.rfind("lines ['first', 'second']\ndone False 200 GET " + server.Url("/cut") + ": ", 0), 0u) << cut;
  // A line over 16 MiB: the lines before it, and the failure.
  std::string long_line = Stream(server, "/long");
  // This check comes first and ends the test, so that a line delivered by mistake isn't printed in
  // full, 17 MiB of it, by the comparison below.
  ASSERT_LT(long_line.size(), 1000u) << "the over-long line was delivered";
  EXPECT_EQ(long_line, "lines ['short']\ndone False 200 GET " + server.Url("/long") +
                           ": a line of the body is longer than 16 MiB 1\n0\n");
  // Ten requests that all redirect: sending failed, so no status and no lines.
  std::string loop = Stream(server, "/loop");
  EXPECT_EQ(loop.rfind("done False 0 GET " + server.Url("/loop") + ": ", 0), 0u) << loop;
  // Nobody listens on the port of a server that has gone.
  std::string gone_url;
  {
    // The address is copied out before the scope ends; the destructor then closes the listening
    // socket, and connecting to that port fails.
    LocalHttpServer gone(Route);
    gone_url = gone.Url("/crlf");
  }
  auto p = HttpPreview("def Go():\n    http_stream('GET', '" + gone_url + "', None, '', got, done)\n");
  ASSERT_TRUE(p);
  std::string out = json::parse(p->Fire("Go", "{}", "[]"))["stdout"];
  EXPECT_EQ(out.rfind("done False 0 GET " + gone_url + ": ", 0), 0u) << out;
}

TEST(HttpStream, RequestAsSent) {
  LocalHttpServer server(Route);
  // `show` prints only selected lines, because other headers are sent too: Post prints six lines
  // while `done` counts eight.
  auto p = HttpPreview(
      "def show(lines):\n"
      "    for l in lines:\n"
      "        if l.startswith(('POST', 'GET', 'X-A', 'Content-Type', 'Content-Length', 'Accept-Encoding', 'None')):\n"
      "            print(l)\n"
      "def Post():\n"
      "    http_stream('post', '" + server.Url("/echo") +
      "', {'x-a': 1, 'content-type': 'a', 'Content-Type': 'b'}, None, show, 'done', 'ignored')\n"
      "def Get():\n"
      "    http_stream('get', '" + server.Url("/echo") + "', ['not', 'a', 'dict'], '', show, done)\n");
  ASSERT_TRUE(p);
  // The method is put in capitals and the header names in their canonical form. Of two names that
  // differ only in case, the later value "b" is sent. A body of None goes out as the text "None",
  // hence the length of 4. The callback given by name works, and a seventh argument is accepted.
  EXPECT_EQ(json::parse(p->Fire("Post", "{}", "[]"))["stdout"],
            "POST /echo HTTP/1.1\nAccept-Encoding: gzip\nContent-Type: b\nX-A: 1\nContent-Length: 4\nNone\n"
            "done True 200 - 8\n");
  // Headers that are not a dict are passed over without an error, and an empty body sends no
  // Content-Length.
  EXPECT_EQ(json::parse(p->Fire("Get", "{}", "[]"))["stdout"],
            "GET /echo HTTP/1.1\nAccept-Encoding: gzip\ndone True 200 - 4\n");
}

TEST(HttpStream, CallbackFailures) {
  LocalHttpServer server(Route);
  // Five leaves out on_done and NoDone passes None for it. Their address 'x' names no server, and
  // the error expected is still the one about the arguments.
  auto p = HttpPreview("def bad(lines):\n    raise ValueError('no lines')\n"
                       "def Raise():\n    http_stream('GET', '" + server.Url("/crlf") + "', None, '', bad, done)\n"
                       "def Five():\n    http_stream('GET', 'x', None, '', got)\n"
                       "def NoDone():\n    http_stream('GET', 'x', None, '', got, None)\n");
  ASSERT_TRUE(p);
  json d = json::parse(p->Fire("Raise", "{}", "[]"));
  EXPECT_NE(d["error"].get<std::string>().find("ValueError: no lines"), std::string::npos) << d["error"];
  // An error raised in on_lines ends the whole call: `done` would have printed something, so the
  // empty output shows that it was not called.
  EXPECT_EQ(d["stdout"], "");
  EXPECT_NE(json::parse(p->Fire("Five", "{}", "[]"))["error"].get<std::string>().find(
                "TypeError: http_stream(method, url, headers, body, on_lines, on_done) takes 6 arguments"),
            std::string::npos);
  EXPECT_NE(json::parse(p->Fire("NoDone", "{}", "[]"))["error"].get<std::string>().find(
                "TypeError: http_stream: on_lines and on_done must be functions or their names"),
            std::string::npos);
}

}  // namespace
}  // namespace velmar
