// The _httpclient module: one member, request(spec), performs a whole HTTP
// exchange through the shared HTTP layer (net/http.h) and answers a dict of
// status, reason, final URL, headers and body. The embedded requests and
// httpx modules sit on it. Error statuses are ordinary answers; failures
// of the exchange are TimeoutError and ConnectionError.
#include "confine/policy.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "net/http.h"
#include "object/text/bytes.h"
#include "object/containers/dict.h"
#include "object/text/str.h"
#include "object/operators/truth.h"

namespace builtins {

using namespace object;

namespace {

// The value under a str key, or None when absent.
Value entry(Dict* d, const char* key) {
  auto r = d->Get(Value(NewStr(key)));
  if (r.is_error() || !r.value()) return Value();
  return *r.value();
}

const Str* asStr(const Value& v) { return v.dyn<Str>(); }

Error failure(const net::HttpAnswer& a) {
  switch (a.failure) {
    case net::Failure::InvalidUrl:
    case net::Failure::UnsupportedScheme:
    case net::Failure::InvalidHeader:
      return Err("ValueError", a.error);
    case net::Failure::Timeout:
      return Err("TimeoutError", a.error);
    case net::Failure::TooLarge:
      return Err("MemoryError", a.error);
    default:
      return Err("ConnectionError", a.error);
  }
}

Result<Value> httpDoRequest(const Value&, Args args) {
  Dict* spec = args.empty() ? nullptr : args[0].dyn<Dict>();
  if (spec == nullptr) return Err("TypeError", "request() expects a dict spec");
  net::HttpRequest req;
  if (const Str* m = asStr(entry(spec, "method"))) {
    req.method = m->value();
    for (char& c : req.method) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  const Str* url = asStr(entry(spec, "url"));
  if (url == nullptr || url->value().empty()) return Err("ValueError", "a URL is required");
  req.url = url->value();
  Value body = entry(spec, "body");
  if (const Str* s = asStr(body)) req.body = s->value();
  else if (auto* b = body.dyn<Bytes>()) req.body = b->data();
  if (auto* hd = entry(spec, "headers").dyn<Dict>()) {
    // A later entry with the same canonical name replaces the value.
    hd->ForEach([&](const Value& k, const Value& v) {
      const Str *ks = asStr(k), *vs = asStr(v);
      if (ks == nullptr || vs == nullptr) return;
      std::string name = net::CanonicalHeader(ks->value());
      for (net::Header& h : req.headers)
        if (h.name == name) {
          h.value = vs->value();
          return;
        }
      req.headers.push_back({std::move(name), std::string(vs->view())});
    });
  }
  double t = 0;
  if (AsFloat(entry(spec, "timeout"), t) && t > 0) req.timeoutSeconds = t;
  Value redirects = entry(spec, "allow_redirects");
  req.followRedirects = !(redirects.IsBool() && !redirects.AsBool());

  // A caller's bound on the body ("max_bytes"): the transfer stops as soon
  // as the answer passes it, so an endless answer costs no more than that.
  double cap = 0;
  std::string capped;
  bool over = false;
  if (AsFloat(entry(spec, "max_bytes"), cap) && cap > 0) {
    size_t limit = cap >= 1e15 ? size_t{1} << 50 : static_cast<size_t>(cap);
    req.onBody = [&capped, &over, limit](const char* p, size_t n) {
      if (capped.size() + n > limit) {
        over = true;
        return false;
      }
      capped.append(p, n);
      return true;
    };
  }
  net::HttpAnswer a = net::Exchange(req);
  if (over) return Err("MemoryError", req.method + " " + req.url + ": answer body larger than " +
                                          std::to_string(static_cast<size_t>(cap)) + " bytes");
  if (a.failure != net::Failure::None) return failure(a);
  if (req.onBody) a.body = std::move(capped);
  auto headers = NewDict();
  for (net::Header& h : a.headers) TRY(headers->Set(Value(NewStr(std::move(h.name))), Value(NewStr(std::move(h.value)))));
  auto out = NewDict();
  TRY(out->Set(Value(NewStr("status_code")), Value::Int(a.status)));
  TRY(out->Set(Value(NewStr("reason")), Value(NewStr(std::move(a.reason)))));
  TRY(out->Set(Value(NewStr("url")), Value(NewStr(std::move(a.url)))));
  TRY(out->Set(Value(NewStr("headers")), Value(headers)));
  TRY(out->Set(Value(NewStr("content")), Value(NewBytes(std::move(a.body)))));
  return Value(out);
}

}  // namespace

// The module as user code gets it under a host that keeps it off the
// network: every request is refused, whenever it is made.
Result<Value> httpRefused(const Value&, Args) {
  std::string why = confine::NetworkRefusal();
  return Err("ConnectionError", why.empty() ? "network access is off" : why);
}

Ref<Module> HttpClientModule() {
  bool off = confine::InUserRun() && !confine::NetworkRefusal().empty();
  return ModuleBuilder("_httpclient").fn("request", off ? httpRefused : httpDoRequest).build();
}

}  // namespace builtins
