// See background.h.
#include "velmar/background.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "net/http.h"
#include "object/containers/dict.h"
#include "object/functions/function.h"
#include "object/containers/list.h"
#include "object/exceptions/exc.h"
#include "object/text/str.h"
#include "velmar/display_text.h"

namespace velmar {
namespace {

using object::Args;
using object::Result;
using object::Value;

constexpr size_t kFirstBuffer = 64 * 1024;
constexpr size_t kMaxLine = 16 * 1024 * 1024;

// Splits the body into its non-empty lines as it arrives; a line longer
// than kMaxLine ends the transfer as a failure.
struct LineReader {
  std::vector<std::string> lines;
  std::string partial;
  bool overlong = false;

  // Drops every trailing CR before testing for emptiness, so "a\r" is kept as "a" and a line of
  // CRs alone is not kept.
  void Keep(std::string line) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
  }
  // Takes one chunk, whose ends need not fall on line ends: "ab" followed by "c\nd" keeps "abc"
  // and leaves "d" in partial for the next call. Send passes the result on as the result of
  // onBody.
  bool Feed(const char* data, size_t n) {
    size_t start = 0;
    for (size_t i = 0; i < n; i++) {
      if (data[i] != '\n') continue;
      partial.append(data + start, i - start);
      Keep(std::move(partial));
      // After the move the string's content is unspecified; clear() makes it a known empty start
      // for the next line.
      partial.clear();
      start = i + 1;
    }
    partial.append(data + start, n - start);
    if (partial.size() > kMaxLine) {
      overlong = true;
      return false;
    }
    // Moving partial into Keep can give its buffer away, so the room is reserved again here to
    // spare the next chunks repeated growth.
    if (partial.capacity() < kFirstBuffer) partial.reserve(kFirstBuffer);
    return true;
  }
  // A body may end without a newline, and what partial still holds is then its last line. Call
  // this once the transfer is over and before lines is taken.
  void Finish() {
    // The line that did not fit is not a line that was read.
    if (!partial.empty() && !overlong) Keep(std::move(partial));
    partial.clear();
  }
};

// status stays 0 when no answer came. error and lines can both be filled, when the transfer broke
// off after some lines had arrived.
struct Response {
  long status = 0;
  std::string error;
  std::vector<std::string> lines;
};

// An empty method or body leaves the defaults of HttpRequest in place. onBody refers to the local
// reader, so it must not be called after this function returns.
Response Send(const std::string& method, const std::string& url, const std::vector<net::Header>& headers,
              const std::string& body) {
  LineReader reader;
  net::HttpRequest req;
  if (!method.empty()) req.method = method;
  req.url = url;
  req.headers = headers;
  if (!body.empty()) req.body = body;
  req.onBody = [&reader](const char* data, size_t n) { return reader.Feed(data, n); };
  net::HttpAnswer a = net::Exchange(req);
  reader.Finish();
  Response out;
  // Lines that arrived before a failure while reading are kept; without an
  // answer there is nothing to show.
  if (a.failure == net::Failure::None || a.failure == net::Failure::Read) {
    out.status = a.status;
    out.lines = std::move(reader.lines);
  }
  // The prefix uses req.method, which also holds the default when method was empty. It is added
  // only if the message does not begin with it already, so method and URL appear once.
  if (a.failure != net::Failure::None) {
    std::string prefix = req.method + " " + url + ": ";
    out.error = reader.overlong ? prefix + "a line of the body is longer than 16 MiB"
                                : (a.error.rfind(prefix, 0) == 0 ? a.error : prefix + a.error);
  }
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
  // All of a[0] to a[5] are read below, so the count is tested first; further arguments are
  // ignored.
  if (a.size() < 6)
    return object::Err("TypeError", "http_stream(method, url, headers, body, on_lines, on_done) takes 6 arguments");
  std::string onLines = CallbackName(a[4]), onDone = CallbackName(a[5]);
  if (onLines.empty() || onDone.empty())
    return object::Err("TypeError", "http_stream: on_lines and on_done must be functions or their names");
  std::string body = DisplayText(a[3]);
  std::string method = DisplayText(a[0]);
  for (char& c : method) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string url = DisplayText(a[1]);
  // Keys with the same canonical form collapse into one header, the entry visited last winning,
  // and the map puts the headers in name order.
  std::map<std::string, std::string> byName;
  if (auto* d = a[2].dyn<object::Dict>()) {
    // Copied first: str() of a key or value may run script code.
    std::vector<std::pair<Value, Value>> entries;
    d->ForEach([&](const Value& k, const Value& v) { entries.emplace_back(k, v); });
    for (const auto& [k, v] : entries) byName[net::CanonicalHeader(DisplayText(k))] = DisplayText(v);
  }
  std::vector<net::Header> headers;
  for (auto& [k, v] : byName) headers.push_back({k, v});
  Response r = Send(method, url, headers, body);
  // on_lines gets all lines in a single call, before on_done, and is not called when there are
  // none. If it fails, its error is returned and on_done is not called.
  if (!r.lines.empty()) {
    Value arg = StrList(r.lines);
    TRY(eng.CallNested(onLines, Args(&arg, 1)));
  }
  auto rec = object::NewDict();
  // Status 200 or 302 without an error is ok; 404 is not, even when error is empty. Status 0 means
  // that no answer came.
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
  // The items are copied, so the called function may change the list freely. A second argument
  // that is not a list counts as no arguments.
  if (a.size() > 1)
    if (auto* l = a[1].dyn<object::List>()) callArgs = l->items;
  std::string prog = a.size() > 3 ? CallbackName(a[3]) : std::string();
  // Runs can nest, so the outer run's target is put back right after the call, before the error
  // check, and a failed inner run restores it too. The done callback below therefore runs with the
  // outer target already in place.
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

// Only the first argument is passed on. Outside a run the target is empty and the call does
// nothing; the same holds in an inner run without a progress callback, whose reports do not reach
// the outer run.
Result<Value> Progress(script::Engine& eng, const ProgressTarget& target, Args a) {
  if (target->empty() || a.empty()) return Value();
  TRY(eng.CallNested(*target, Args(&a[0], 1)));
  return Value();
}

}  // namespace velmar
