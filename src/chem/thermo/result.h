// Results of the thermodynamics engine.
//
// The engine is plain numerical code with no script values in it, so a
// failure is a text ("bubbleP: ...", "preos: ...") rather than the object
// layer's Error: the `_chem` binding turns these texts into script errors at
// its one boundary. A failed Result still holds a value-initialised T, which
// is the all-zero record that every failing operation is specified to return.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace chem::thermo {

struct Error {
  std::string text;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T v) : val_(std::move(v)) {}
  Result(Error e) : err_(std::move(e.text)), failed_(true) {}

  bool ok() const { return !failed_; }
  // The answer; the zero record when the operation failed.
  const T& value() const& { return val_; }
  T& value() & { return val_; }
  T&& value() && { return std::move(val_); }
  const T* operator->() const { return &val_; }
  // The error text; empty when the operation succeeded.
  const std::string& error() const { return err_; }

 private:
  T val_{};
  std::string err_;
  bool failed_ = false;
};

// An operation that has nothing to return but may fail.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error e) : err_(std::move(e.text)), failed_(true) {}
  bool ok() const { return !failed_; }
  const std::string& error() const { return err_; }

 private:
  std::string err_;
  bool failed_ = false;
};

// printf-style formatting of message texts.
std::string Fmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The text in double quotes with escapes, as messages quote ids.
std::string Quote(std::string_view s);
// The text of a possibly absent error, "<nil>" when there is none.
template <class R>
std::string ErrText(const R& r) {
  return r.ok() ? std::string("<nil>") : r.error();
}
// Prefixes an inner error: "prefix: inner".
inline Error Wrap(std::string_view prefix, const std::string& inner) {
  std::string t(prefix);
  t.append(": ").append(inner);
  return Error{std::move(t)};
}

}  // namespace chem::thermo
