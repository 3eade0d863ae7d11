// See http.h.
#include "net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <new>

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

// The parameter is unsigned because std::isalnum() is undefined for the negative values a plain
// char can have.
bool IsTokenChar(unsigned char c) {
  static const std::string_view kMarks = "!#$%&'*+-.^_`|~";
  return std::isalnum(c) || kMarks.find(static_cast<char>(c)) != std::string_view::npos;
}

// Method names and header names both have to pass this test. An empty string fails, and so does
// one holding a space, a colon or a line break, any of which would change the shape of the
// request.
bool IsToken(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (!IsTokenChar(c)) return false;
  return true;
}

// A value may hold tabs but no other control character: a CR or LF would
// end the header and start another (or a second request).
bool IsCleanValue(std::string_view s) {
  // Reading the bytes as unsigned lets those from 0x80 up through, so UTF-8 text in a value is
  // accepted.
  for (unsigned char c : s)
    if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
  return true;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The URL's scheme in lower case, or nullopt when it has none. "host:8080/x"
// counts as scheme-less (a port, not a scheme), like a bare "host/x".
std::optional<std::string> SchemeOf(std::string_view url) {
  size_t colon = url.find(':');
  // A colon in first place leaves no room for a scheme. Past this line the text has at least one
  // character before the colon, so url[0] exists.
  if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return std::nullopt;
  for (size_t i = 1; i < colon; i++) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  // With "localhost:8080/x" the digit after the colon makes the whole text scheme-less. A colon at
  // the very end has nothing after it to test, so "http:" still yields "http".
  if (colon + 1 < url.size() && std::isdigit(static_cast<unsigned char>(url[colon + 1]))) return std::nullopt;
  return Lower(url.substr(0, colon));
}

// The comparison is exact and counts on SchemeOf() having lowered the case.
bool IsWebScheme(const std::optional<std::string>& s) { return s && (*s == "http" || *s == "https"); }

// Scheme, host and port of an absolute URL, for telling hosts apart.
struct Origin {
  std::string scheme, host, port;
  // Comparing member by member is enough because OriginOf() has already lowered the text and
  // filled in default ports.
  bool operator==(const Origin&) const = default;
};

std::optional<Origin> OriginOf(const std::string& url) {
  CURLU* u = curl_url();
  if (u == nullptr) return std::nullopt;
  std::optional<Origin> out;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    Origin o;
    // Each string libcurl returns is a separate allocation and is freed here after copying. A part
    // that cannot be read leaves its field empty.
    auto part = [&](CURLUPart p, unsigned flags, std::string& into) {
      char* s = nullptr;
      if (curl_url_get(u, p, &s, flags) == CURLUE_OK && s) into = Lower(s);
      curl_free(s);
    };
    part(CURLUPART_SCHEME, 0, o.scheme);
    part(CURLUPART_HOST, 0, o.host);
    // The flag supplies the scheme's default port when the URL names none, so an https URL without
    // a port and one with 443 compare equal.
    part(CURLUPART_PORT, CURLU_DEFAULT_PORT, o.port);
    out = o;
  }
  curl_url_cleanup(u);
  return out;
}

// Whether the credentials sent to `from` may go on to `to`: the same
// origin, or the same host moving from http to https on default ports.
bool SameSite(const std::string& from, const std::string& to) {
  auto a = OriginOf(from), b = OriginOf(to);
  // A URL that cannot be parsed counts as another site, which makes the caller drop the
  // credentials.
  if (!a || !b) return false;
  if (*a == *b) return true;
  // The exception works one way only. From http on port 80 to https on 443 of the same host the
  // credentials go along; going back to http, or on to https at port 8443, they do not.
  return a->host == b->host && a->scheme == "http" && a->port == "80" && b->scheme == "https" && b->port == "443";
}

// The verdict is in "kind", which is written only on failure; the caller has to start it at None
// and test it, not the returned text.
std::string CheckUrl(const std::string& url, Failure& kind) {
  std::optional<std::string> scheme = SchemeOf(url);
  if (scheme && !IsWebScheme(scheme)) {
    kind = Failure::UnsupportedScheme;
    return "unsupported URL scheme";
  }
  if (!scheme) return "";  // fails when sent, as an unreachable address does
  CURLU* u = curl_url();
  // A failed allocation is turned into a libcurl code, so it takes the same error path as a bad
  // URL.
  CURLUcode rc = u ? curl_url_set(u, CURLUPART_URL, url.c_str(), 0) : CURLUE_OUT_OF_MEMORY;
  curl_url_cleanup(u);
  if (rc == CURLUE_OK) return "";
  kind = Failure::InvalidUrl;
  return std::string("invalid URL: ") + curl_url_strerror(rc);
}

// One process-wide connection and name cache, as a default client keeps
// its connections for reuse; locked, since the forms runtime and scripts
// may send from different threads.
void LockShare(CURL*, curl_lock_data d, curl_lock_access, void*);
void UnlockShare(CURL*, curl_lock_data d, void*);
std::mutex& ShareMutex(curl_lock_data d) {
  // There is one mutex for each kind of shared data, so a thread using the name cache does not
  // hold up one using the connection cache.
  static std::mutex m[CURL_LOCK_DATA_LAST];
  // A value beyond the array falls back to the first mutex and does not index out of bounds.
  return m[static_cast<int>(d) < CURL_LOCK_DATA_LAST ? d : 0];
}
void LockShare(CURL*, curl_lock_data d, curl_lock_access, void*) { ShareMutex(d).lock(); }
void UnlockShare(CURL*, curl_lock_data d, void*) { ShareMutex(d).unlock(); }

CURLSH* SharedHandle() {
  static CURLSH* sh = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLSH* s = curl_share_init();
    // The lock functions are installed before any kind of data is shared, so no shared cache is
    // used without them.
    curl_share_setopt(s, CURLSHOPT_LOCKFUNC, &LockShare);
    curl_share_setopt(s, CURLSHOPT_UNLOCKFUNC, &UnlockShare);
    curl_share_setopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    return s;
  }();
  return sh;
}

// Other 3xx codes, 304 among them, go back to the caller as ordinary answers even if they carry a
// Location.
bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// What one request of the chain receives.
struct Hop {
  // The request is not owned; it must outlive the transfer, since OnBody() reads it.
  const HttpRequest* req = nullptr;
  long status = 0;
  std::string statusText;  // "200 OK"
  std::vector<Header> headers;
  bool haveLocation = false;
  bool answered = false;  // the final header block arrived
  bool skipBody = false;  // a redirect that will be followed
  bool bodyStarted = false;
  // Also set when memory for the body runs out, not just when the size limit is passed.
  bool tooLarge = false;
  std::string body;
};

void AddHeader(std::vector<Header>& hs, std::string name, std::string value) {
  // Names are compared exactly, which works because OnHeader() passes them in canonical form.
  // Repeated headers are folded into one in order of arrival: values "a" and "b" become "a, b".
  for (Header& h : hs)
    if (h.name == name) {
      h.value += ", " + value;
      return;
    }
  hs.push_back({std::move(name), std::move(value)});
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* hop = static_cast<Hop*>(user);
  // libcurl passes one header line per call, without a terminating null, so the length has to come
  // from size * count. Returning any other count would abort the transfer, which is why ignored
  // lines return it too.
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.substr(0, 5) == "HTTP/") {
    // A new status line: an interim 1xx answer or the next one after it.
    const HttpRequest* req = hop->req;
    *hop = Hop();
    // The reset above cleared everything, this pointer included, and OnBody() follows it without a
    // check.
    hop->req = req;
    size_t sp = line.find(' ');
    std::string_view version = line.substr(0, sp);
    std::string_view rest = sp == std::string_view::npos ? std::string_view() : line.substr(sp + 1);
    // From "HTTP/1.1 404 Not Found" this takes 404, and statusText becomes "404 Not Found". A line
    // without a space leaves rest empty and the status 0.
    hop->status = std::atol(std::string(rest.substr(0, 3)).c_str());
    hop->statusText = std::string(rest);
    // Later protocol versions send no reason phrase, so one is filled in from the table: "HTTP/2
    // 404" gives "404 Not Found", and a code without an entry, such as 299, stays a bare number.
    if (version != "HTTP/1.0" && version != "HTTP/1.1") {
      std::string_view phrase = StandardReason(hop->status);
      hop->statusText = std::to_string(hop->status) + (phrase.empty() ? "" : " " + std::string(phrase));
    }
    return size * count;
  }
  if (line.empty()) {
    // The blank line ends a header block. That of an interim 1xx answer does not count, so a
    // connection lost after it is not reported as a failure while reading the answer.
    if (hop->status >= 200) hop->answered = true;
    return size * count;
  }
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return size * count;
  std::string name = CanonicalHeader(line.substr(0, colon));
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  // An empty Location is still stored as a header but does not make the answer a redirect to
  // follow.
  if (name == "Location" && !value.empty()) hop->haveLocation = true;
  AddHeader(hop->headers, std::move(name), std::string(value));
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* hop = static_cast<Hop*>(user);
  size_t n = size * count;
  if (!hop->bodyStarted) {
    hop->bodyStarted = true;
    // Decided once, at the first piece of the body, when the status and headers are complete. The
    // body of a redirect to be followed thus reaches neither the caller's callback nor the buffer.
    hop->skipBody = hop->req->followRedirects && IsRedirect(hop->status) && hop->haveLocation;
  }
  // Claiming the bytes as taken lets the transfer run to its end; a smaller count would turn it
  // into an error.
  if (hop->skipBody) return n;
  // A callback that returns false stops the transfer, because libcurl treats a count of 0 for n
  // bytes as a write error. The size limit below applies only to bodies collected in memory.
  if (hop->req->onBody) return hop->req->onBody(data, n) ? n : 0;
  // The size is checked before appending, so the buffer never grows past the limit.
  if (hop->body.size() + n > kMaxBodyBytes) {
    hop->tooLarge = true;
    return 0;
  }
  // The exception is caught here because it must not travel through libcurl's C code, which called
  // this function.
  try {
    hop->body.append(data, n);
  } catch (const std::bad_alloc&) {
    hop->tooLarge = true;
    return 0;
  }
  return n;
}

// Both sides are lowered because the caller's own headers keep the spelling they were given.
bool Named(const Header& h, std::string_view name) { return Lower(h.name) == Lower(name); }

bool Has(const std::vector<Header>& hs, std::string_view name) {
  return std::any_of(hs.begin(), hs.end(), [&](const Header& h) { return Named(h, name); });
}

void Drop(std::vector<Header>& hs, std::initializer_list<std::string_view> names) {
  std::erase_if(hs, [&](const Header& h) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return Named(h, n); });
  });
}

struct Sent {
  CURLcode rc = CURLE_OK;
  std::string error;
  std::string effectiveUrl, redirectUrl;
};

// One request of the chain, without following redirects.
Sent SendOne(const HttpRequest& req, const std::string& method, const std::string& url,
             const std::vector<Header>& headers, const std::optional<std::string>& body, long timeoutMs, Hop& hop) {
  Sent out;
  // Each request of the chain has its own handle and so starts from default options; connections
  // are carried over by the share handle instead.
  CURL* h = curl_easy_init();
  if (h == nullptr) {
    out.rc = CURLE_OUT_OF_MEMORY;
    out.error = "cannot make a request";
    return out;
  }
  // It starts empty, so an untouched buffer can be told from a message and the general text for
  // the code used in its place.
  char errbuf[CURL_ERROR_SIZE] = {0};
  hop.req = &req;
  curl_easy_setopt(h, CURLOPT_SHARE, SharedHandle());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Exchange() follows redirects itself, since it has to adjust method, body and credentials
  // between the requests.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Connecting has its own limit, but never a longer one than the time left for the whole request.
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, kConnectTimeoutSeconds * 1000));
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process when
  // several threads send.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &hop);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &hop);
  // HEAD is tested first, so a body given with it is not sent.
  if (method == "HEAD") {
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  } else if (body || method == "POST" || method == "PUT" || method == "PATCH") {
    // An empty body still goes out with a length of 0.
    // POSTFIELDS is not copied: the body must outlive the transfer.
    static const std::string kEmpty;
    const std::string& b = body ? *body : kEmpty;
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, b.data());
    // With the size given explicitly, a body containing null bytes is sent whole and not cut at
    // the first one.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(b.size()));
    // Setting POSTFIELDS alone would make this a POST, so the method name is put in afterwards for
    // PUT, PATCH and the rest.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method == "GET") {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  curl_slist* list = nullptr;
  for (const Header& hd : headers) list = curl_slist_append(list, (hd.name + ": " + hd.value).c_str());
  // libcurl would add a form content type to every body, and make large
  // uploads wait for a "100 Continue".
  if (!Has(headers, "Content-Type")) list = curl_slist_append(list, "Content-Type:");
  // In libcurl's header list a name followed by a bare colon removes the header it would have sent
  // itself.
  list = curl_slist_append(list, "Expect:");
  // Ask for gzip and hand the body over decoded, unless the script chose
  // an encoding (or a byte range, which refers to the encoded body).
  bool decode = method != "HEAD" && !Has(headers, "Accept-Encoding") && !Has(headers, "Range");
  if (decode) curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip");
  else curl_easy_setopt(h, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, list);

  // OnHeader() and OnBody() run inside this call and fill hop. Until it returns, the header list,
  // the body, the URL and errbuf all have to stay in place.
  out.rc = curl_easy_perform(h);
  if (out.rc != CURLE_OK) out.error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(out.rc));
  char* s = nullptr;
  // The string belongs to the handle, so it is copied before the cleanup below; the redirect URL
  // is treated the same way.
  if (curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &s) == CURLE_OK && s) out.effectiveUrl = s;
  s = nullptr;
  if (curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &s) == CURLE_OK && s) out.redirectUrl = s;
  // Both headers describe the encoded form. If 300 compressed bytes unpack to 1200, a
  // Content-Length of 300 would contradict the body handed over.
  if (decode && Has(hop.headers, "Content-Encoding")) Drop(hop.headers, {"Content-Encoding", "Content-Length"});
  curl_slist_free_all(list);
  curl_easy_cleanup(h);
  return out;
}

HttpAnswer Failed(Failure kind, std::string error) {
  HttpAnswer a;
  a.failure = kind;
  a.error = std::move(error);
  return a;
}

}  // namespace

std::string CanonicalHeader(std::string_view name) {
  // A name that is no valid token is returned unchanged, with no attempt to fix its case.
  if (!IsToken(name)) return std::string(name);
  std::string out(name);
  bool upper = true;
  for (char& c : out) {
    c = upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
              : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A hyphen makes the next letter a capital, and every other letter is lowered: "content-type"
    // becomes "Content-Type" and "ETAG" becomes "Etag".
    upper = c == '-';
  }
  return out;
}

std::string_view StandardReason(long status) {
  // An unknown code gives an empty text, which OnHeader() takes as the sign to leave the phrase
  // out.
  switch (status) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 203: return "Non-Authoritative Information";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 421: return "Misdirected Request";
    case 422: return "Unprocessable Content";
    case 425: return "Too Early";
    case 426: return "Upgrade Required";
    case 428: return "Precondition Required";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 451: return "Unavailable For Legal Reasons";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    case 511: return "Network Authentication Required";
    default: return "";
  }
}

HttpAnswer Exchange(const HttpRequest& req) {
  std::string method = req.method.empty() ? std::string("GET") : req.method;
  // The method and headers are checked before anything is sent. A bad method is reported under the
  // InvalidUrl kind.
  if (!IsToken(method)) return Failed(Failure::InvalidUrl, "invalid URL: invalid method \"" + method + "\"");
  for (const Header& h : req.headers)
    if (!IsToken(h.name) || !IsCleanValue(h.value)) return Failed(Failure::InvalidHeader, "invalid header");
  Failure kind = Failure::None;
  std::string bad = CheckUrl(req.url, kind);
  if (kind != Failure::None) return Failed(kind, bad);

  // Zero, a negative number and NaN all fail the comparison and select the default.
  double limit = req.timeoutSeconds > 0 ? req.timeoutSeconds : kDefaultTimeoutSeconds;
  // Whole milliseconds, at least one; beyond a day is as good as forever.
  double limitMs = std::clamp(std::floor(limit * 1000), 1.0, 86400000.0 * 365);
  // The deadline is fixed once for the whole chain. As for the limit above, 0.0004 seconds rounds
  // down to 0 ms and is raised to 1.
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(limitMs));

  // These copies change from one redirect to the next, while req stays as the caller gave it.
  std::string url = req.url;
  std::vector<Header> headers = req.headers;
  std::optional<std::string> body = req.body;
  constexpr int kMaxRequests = 10;
  for (int n = 1;; n++) {
    auto where = [&] { return method + " " + url + ": "; };
    // CheckUrl() let a URL without a scheme pass; it is turned down here, as a connection failure.
    if (!SchemeOf(url)) return Failed(Failure::Connection, where() + "URL has no scheme (http:// or https://)");
    // Each request gets only what is left: with a limit of 30 seconds and 12 spent on the first
    // redirect, the second request has 18.
    int64_t left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Failed(Failure::Timeout, where() + "timeout: the time limit ran out during redirects");
    Hop hop;
    Sent sent = SendOne(req, method, url, headers, body, static_cast<long>(left), hop);
    // This has to come before the test of rc, because stopping an oversized body also makes
    // libcurl report a write error.
    if (hop.tooLarge) return Failed(Failure::TooLarge, where() + "answer body larger than 1 GiB");
    if (sent.rc != CURLE_OK) {
      // Once the final headers have arrived, a failure counts as one of reading and keeps the
      // status. A time limit that expires in the middle of the body is therefore reported as Read,
      // not as Timeout.
      if (hop.answered) {
        HttpAnswer a = Failed(Failure::Read, where() + sent.error);
        a.status = hop.status;
        return a;
      }
      std::string low = Lower(sent.error);
      bool timedOut = sent.rc == CURLE_OPERATION_TIMEDOUT || low.find("timeout") != std::string::npos ||
                      low.find("deadline exceeded") != std::string::npos;
      return Failed(timedOut ? Failure::Timeout : Failure::Connection, where() + sent.error);
    }
    if (req.followRedirects && IsRedirect(hop.status) && hop.haveLocation && !sent.redirectUrl.empty()) {
      // n counts requests, so nine redirects can be followed; a tenth answer that redirects again
      // ends the chain.
      if (n == kMaxRequests) return Failed(Failure::Connection, where() + "stopped after 10 redirects");
      if (!IsWebScheme(SchemeOf(sent.redirectUrl))) return Failed(Failure::UnsupportedScheme, "unsupported URL scheme");
      // After 301, 302 and 303 the next request is a GET without a body, or a HEAD if it was one,
      // and the headers describing the dropped body go with it. 307 and 308 repeat the method and
      // body unchanged.
      if (hop.status <= 303) {
        if (method != "HEAD") method = "GET";
        if (body) Drop(headers, {"Content-Type", "Content-Length"});
        body.reset();
      }
      // The comparison is with the URL just requested, not with the first one. Headers dropped
      // here stay dropped, even if a later redirect leads back to the original host.
      if (!SameSite(url, sent.redirectUrl)) Drop(headers, {"Authorization", "Proxy-Authorization", "Cookie"});
      url = sent.redirectUrl;
      continue;
    }
    HttpAnswer a;
    a.status = hop.status;
    size_t sp = hop.statusText.find(' ');
    // "404 Not Found" gives "Not Found"; a status text without a space is passed on whole.
    a.reason = sp == std::string::npos ? hop.statusText : hop.statusText.substr(sp + 1);
    a.url = req.followRedirects && !sent.effectiveUrl.empty() ? sent.effectiveUrl : req.url;
    a.headers = std::move(hop.headers);
    a.body = std::move(hop.body);
    return a;
  }
}

}  // namespace net
