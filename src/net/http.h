// One HTTP exchange over libcurl, with the rules every caller gets: only
// http and https (redirects too), at most nine redirects followed by hand,
// credentials and cookies kept from other hosts, header texts checked before
// anything is sent, an overall time limit even when the caller sets none,
// and a bound on the body held in memory.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

struct Header {
  std::string name;
  std::string value;
};

struct HttpRequest {
  std::string method = "GET";  // upper case
  std::string url;
  std::vector<Header> headers;  // sent in this order
  std::optional<std::string> body;
  double timeoutSeconds = 0;  // the whole exchange; 0 or less: kDefaultTimeoutSeconds
  bool followRedirects = true;
  // Receives the final answer's body piece by piece (redirect bodies are
  // skipped); false stops the transfer as a read failure. Unset: the body
  // is collected into HttpAnswer::body.
  std::function<bool(const char*, size_t)> onBody;
};

enum class Failure {
  None,
  InvalidUrl,         // the URL or the method cannot be used
  UnsupportedScheme,  // a scheme other than http or https, also on a redirect
  InvalidHeader,      // a header name that is not a token, or a control character in a value
  Timeout,            // no answer within the time limit
  Connection,         // no answer: refused, unknown host, TLS, too many redirects
  Read,               // the answer came but its body could not be read to the end
  TooLarge,           // the body is over kMaxBodyBytes
};

struct HttpAnswer {
  long status = 0;
  std::string reason;
  std::string url;              // of the final request
  std::vector<Header> headers;  // canonical names, repeated ones joined with ", "
  std::string body;
  Failure failure = Failure::None;
  std::string error;  // for a failure: the text after the exception name
};

// A hung peer must not hold the single script thread for good.
inline constexpr double kDefaultTimeoutSeconds = 300;
inline constexpr long kConnectTimeoutSeconds = 30;
inline constexpr size_t kMaxBodyBytes = size_t{1} << 30;

HttpAnswer Exchange(const HttpRequest& req);

// Header names in canonical form: first letter and every letter after a
// hyphen upper case, the rest lower; a name that is not a token is kept as
// given.
std::string CanonicalHeader(std::string_view name);

// The standard reason phrase of a status code ("" for an unknown one).
std::string_view StandardReason(long status);

}  // namespace net
