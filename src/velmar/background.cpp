// See background.h.
#include "velmar/background.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "object/dict.h"
#include "object/function.h"
#include "object/list.h"
#include "object/exc.h"
#include "object/str.h"
#include "velmar/display_text.h"

namespace velmar {
namespace {

using object::Args;
using object::Result;
using object::Value;

// Header names in canonical form: first letter and every letter after a
// hyphen upper case, the rest lower; a name with a character not allowed in
// header names is kept as given.
std::string CanonicalHeader(const std::string& name) {
  static const std::string kToken = "!#$%&'*+-.^_`|~";
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && kToken.find(c) == std::string::npos) return name;
  std::string out = name;
  bool upper = true;
  for (char& c : out) {
    c = upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
              : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    upper = c == '-';
  }
  return out;
}

constexpr size_t kFirstBuffer = 64 * 1024;
constexpr size_t kMaxLine = 16 * 1024 * 1024;

// Splits the body into its non-empty lines as it arrives; a line longer
// than kMaxLine ends the transfer as a failure.
struct LineReader {
  std::vector<std::string> lines;
  std::string partial;
  bool overlong = false;

  void Keep(std::string line) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
  }
  bool Feed(const char* data, size_t n) {
    size_t start = 0;
    for (size_t i = 0; i < n; i++) {
      if (data[i] != '\n') continue;
      partial.append(data + start, i - start);
      Keep(std::move(partial));
      partial.clear();
      start = i + 1;
    }
    partial.append(data + start, n - start);
    if (partial.size() > kMaxLine) {
      overlong = true;
      return false;
    }
    if (partial.capacity() < kFirstBuffer) partial.reserve(kFirstBuffer);
    return true;
  }
  void Finish() {
    // The line that did not fit is not a line that was read.
    if (!partial.empty() && !overlong) Keep(std::move(partial));
    partial.clear();
  }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<LineReader*>(user);
  return r->Feed(data, size * count) ? size * count : 0;
}

// One process-wide client (a shared connection cache), as the default
// client would keep its connections for reuse.
CURLSH* SharedHandle() {
  static CURLSH* sh = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLSH* s = curl_share_init();
    curl_share_setopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    return s;
  }();
  return sh;
}

// A failure after the answer's status arrived: its body was cut short, a
// line was too long, or decoding or the overall time-out stopped it.
bool FailedWhileReading(CURLcode rc) {
  switch (rc) {
    case CURLE_PARTIAL_FILE:
    case CURLE_WRITE_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2_STREAM:
      return true;
    default:
      return false;
  }
}

struct Response {
  long status = 0;
  std::string error;
  std::vector<std::string> lines;
};

Response Send(const std::string& method, const std::string& url, const std::map<std::string, std::string>& headers,
              const std::string& body) {
  Response out;
  CURL* h = curl_easy_init();
  if (h == nullptr) {
    out.error = "http_stream: cannot make a request";
    return out;
  }
  char errbuf[CURL_ERROR_SIZE] = {0};
  LineReader reader;
  curl_easy_setopt(h, CURLOPT_SHARE, SharedHandle());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 9L);  // ten requests in one chain
  curl_easy_setopt(h, CURLOPT_TIMEOUT, kHttpTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &reader);
  if (!method.empty()) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
  if (!body.empty()) {
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }
  bool acceptEncoding = false;
  curl_slist* list = nullptr;
  for (const auto& [k, v] : headers) {
    if (k == "Accept-Encoding") acceptEncoding = true;
    list = curl_slist_append(list, (k + ": " + v).c_str());
  }
  // Ask for gzip and decode it, unless the script chose its own encoding.
  if (!acceptEncoding) curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip");
  if (list) curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);

  CURLcode rc = curl_easy_perform(h);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  out.status = status;
  reader.Finish();
  out.lines = std::move(reader.lines);
  if (rc != CURLE_OK && !FailedWhileReading(rc)) {
    // Sending failed (no answer, or a redirect too many): nothing was read.
    out.status = 0;
    out.lines.clear();
  }
  if (rc != CURLE_OK) {
    std::string why = reader.overlong ? "a line of the body is longer than 16 MiB"
                                      : (errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc)));
    out.error = (method.empty() ? std::string("GET") : method) + " " + url + ": " + why;
  }
  curl_slist_free_all(list);
  curl_easy_cleanup(h);
  return out;
}

Value StrList(const std::vector<std::string>& lines) {
  std::vector<Value> items;
  items.reserve(lines.size());
  for (const std::string& l : lines) items.push_back(Value(object::NewStr(l)));
  return Value(object::NewList(std::move(items)));
}

}  // namespace

std::string CallbackName(const Value& v) {
  if (auto* s = v.dyn<object::Str>()) return std::string(s->view());
  if (auto* f = v.dyn<object::Function>()) return f->name;
  return "";
}

Result<Value> HttpStream(script::Engine& eng, Args a) {
  if (a.size() < 6)
    return object::Err("TypeError", "http_stream(method, url, headers, body, on_lines, on_done) takes 6 arguments");
  std::string onLines = CallbackName(a[4]), onDone = CallbackName(a[5]);
  if (onLines.empty() || onDone.empty())
    return object::Err("TypeError", "http_stream: on_lines and on_done must be functions or their names");
  std::string body = DisplayText(a[3]);
  std::string method = DisplayText(a[0]);
  for (char& c : method) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string url = DisplayText(a[1]);
  std::map<std::string, std::string> headers;
  if (auto* d = a[2].dyn<object::Dict>()) {
    // Copied first: str() of a key or value may run script code.
    std::vector<std::pair<Value, Value>> entries;
    d->ForEach([&](const Value& k, const Value& v) { entries.emplace_back(k, v); });
    for (const auto& [k, v] : entries) headers[CanonicalHeader(DisplayText(k))] = DisplayText(v);
  }
  Response r = Send(method, url, headers, body);
  if (!r.lines.empty()) {
    Value arg = StrList(r.lines);
    TRY(eng.CallNested(onLines, Args(&arg, 1)));
  }
  auto rec = object::NewDict();
  bool ok = r.error.empty() && r.status > 0 && r.status < 400;
  (void)rec->Set(Value(object::NewStr("ok")), Value::Bool(ok));
  (void)rec->Set(Value(object::NewStr("status")), Value::Int(r.status));
  (void)rec->Set(Value(object::NewStr("error")), Value(object::NewStr(r.error)));
  (void)rec->Set(Value(object::NewStr("lines")), StrList(r.lines));
  Value arg(rec);
  TRY(eng.CallNested(onDone, Args(&arg, 1)));
  return Value::Int(0);
}

Result<Value> RunAsync(script::Engine& eng, const ProgressTarget& target, Args a) {
  std::string fn = a.empty() ? std::string() : CallbackName(a[0]);
  if (fn.empty())
    return object::Err("TypeError",
                       "run_async(func, args=None, done=None, progress=None): first argument must be a function or its name");
  std::vector<Value> callArgs;
  if (a.size() > 1)
    if (auto* l = a[1].dyn<object::List>()) callArgs = l->items;
  std::string prog = a.size() > 3 ? CallbackName(a[3]) : std::string();
  std::string saved = *target;
  *target = prog;
  auto r = eng.CallNested(fn, callArgs);
  *target = saved;
  if (r.is_error()) return object::Error::Text("background " + fn + ": " + object::ErrorText(r.error()));
  if (a.size() > 2) {
    std::string done = CallbackName(a[2]);
    if (!done.empty()) {
      Value v = r.take_value();
      TRY(eng.CallNested(done, Args(&v, 1)));
    }
  }
  return Value::Int(0);
}

Result<Value> Progress(script::Engine& eng, const ProgressTarget& target, Args a) {
  if (target->empty() || a.empty()) return Value();
  TRY(eng.CallNested(*target, Args(&a[0], 1)));
  return Value();
}

}  // namespace velmar
