// Errors as values.
//
// Every operation that can fail returns Result<T>: the value, or an Error.
// An Error is either a text that starts with an exception class name
// ("TypeError: unsupported operand ...") or a raised exception instance with
// the text it was first shown with. Texts become instances only when a script
// can observe them (see exc.h), so the common failure paths build a string
// and nothing else. C++ exceptions are never used for script exceptions.
#pragma once

#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "object/core/value.h"

namespace object {

class ErrorBox final : public Container {
 public:
  static constexpr Kind kKind = Kind::ErrorBox;
  ErrorBox(std::string t, Value e) : Container(kKind), text(std::move(t)), exc(std::move(e)) {}
  std::string_view TypeName() const override { return "error"; }
  void Traverse(Visitor& v) override {
    if (exc.IsHeap()) v.Visit(exc.obj());
  }

  std::string text;  // "Class: msg", or the display text of a raised instance
  Value exc;         // the exception instance of a raised error, else None
};

class Error {
 public:
  // A "Class: msg" text error.
  // Its box holds no reference, so the collector need not track it.
  static Error Text(std::string text) { return Error(Ref<ErrorBox>(new ErrorBox(std::move(text), Value()))); }
  // A raised exception instance; display is the text it was first shown as
  // (empty when it was raised as an instance).
  static Error Raised(Value exc, std::string display = {}) {
    return Error(New<ErrorBox>(std::move(display), std::move(exc)));
  }

  bool is_raised() const { return !box_->exc.IsNone(); }
  // The text of a text error, or the display text of a raised one.
  const std::string& text() const { return box_->text; }
  const Value& exc() const { return box_->exc; }
  // Reports the error's record, for records that keep an error.
  void Traverse(Visitor& v) const { v.Visit(box_.get()); }

 private:
  template <class T>
  friend class Result;
  explicit Error(Ref<ErrorBox> b) : box_(std::move(b)) {}
  Ref<ErrorBox> box_;
};

// Builds "Class: message" text errors.
inline Error Err(std::string_view cls, std::string_view msg) {
  std::string t;
  t.reserve(cls.size() + 2 + msg.size());
  t.append(cls).append(": ").append(msg);
  return Error::Text(std::move(t));
}

template <class T>
class [[nodiscard]] Result {
 public:
  Result(const T& v) : ok_(true) { new (&val_) T(v); }
  Result(T&& v) : ok_(true) { new (&val_) T(std::move(v)); }
  template <class U, class = std::enable_if_t<std::is_constructible_v<T, U&&> &&
                                             !std::is_same_v<std::decay_t<U>, T> &&
                                             !std::is_same_v<std::decay_t<U>, Error>>>
  Result(U&& v) : ok_(true) {
    new (&val_) T(std::forward<U>(v));
  }
  Result(Error e) : ok_(false) { new (&err_) Error(std::move(e)); }
  Result(const Result& o) : ok_(o.ok_) {
    if (ok_) new (&val_) T(o.val_);
    else new (&err_) Error(o.err_);
  }
  Result(Result&& o) noexcept : ok_(o.ok_) {
    if (ok_) new (&val_) T(std::move(o.val_));
    else new (&err_) Error(std::move(o.err_));
  }
  Result& operator=(Result o) noexcept {
    this->~Result();
    new (this) Result(std::move(o));
    return *this;
  }
  ~Result() {
    if (ok_) val_.~T();
    else err_.~Error();
  }

  bool ok() const { return ok_; }
  bool is_error() const { return !ok_; }
  T& value() & { return val_; }
  const T& value() const& { return val_; }
  T&& value() && { return std::move(val_); }
  const Error& error() const { return err_; }
  T take_value() { return std::move(val_); }
  Error take_error() { return std::move(err_); }

 private:
  union {
    T val_;
    Error err_;
  };
  bool ok_;
};

// The result of evaluating an expression, the commonest Result: one Value,
// with a failure stored as a Value of the private Error tag whose record
// is the error's box. It is as large as a Value, and its success path (a
// check of the tag, a move, a destructor that tests the tag) costs what
// the Value alone costs.
template <>
class [[nodiscard]] Result<Value> {
 public:
  Result(const Value& v) : val_(v) {}
  Result(Value&& v) : val_(std::move(v)) {}
  template <class U, class = std::enable_if_t<std::is_constructible_v<Value, U&&> &&
                                             !std::is_same_v<std::decay_t<U>, Value> &&
                                             !std::is_same_v<std::decay_t<U>, Error>>>
  Result(U&& v) : val_(std::forward<U>(v)) {}
  Result(Error e) {
    val_.tag_ = Value::kErrorTag;
    val_.p_ = e.box_.release();
  }
  Result(const Result& o) = default;
  Result(Result&& o) noexcept = default;
  Result& operator=(Result o) noexcept {
    val_.swap(o.val_);
    return *this;
  }

  bool ok() const { return val_.tag_ != Value::kErrorTag; }
  bool is_error() const { return val_.tag_ == Value::kErrorTag; }
  Value& value() & { return val_; }
  const Value& value() const& { return val_; }
  Value&& value() && { return std::move(val_); }
  // A new handle on the error's box, which this result keeps alive.
  Error error() const { return Error(Ref<ErrorBox>(static_cast<ErrorBox*>(val_.p_))); }
  Value take_value() { return std::move(val_); }
  Error take_error() {
    Error e(Ref<ErrorBox>(static_cast<ErrorBox*>(val_.p_)));
    val_ = Value();
    return e;
  }

 private:
  Value val_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error e) : err_(new Error(std::move(e))) {}
  Result(const Result& o) : err_(o.err_ ? new Error(*o.err_) : nullptr) {}
  Result(Result&& o) noexcept : err_(std::exchange(o.err_, nullptr)) {}
  Result& operator=(Result o) noexcept {
    std::swap(err_, o.err_);
    return *this;
  }
  ~Result() { delete err_; }

  bool ok() const { return err_ == nullptr; }
  bool is_error() const { return err_ != nullptr; }
  const Error& error() const { return *err_; }
  void take_value() {}
  Error take_error() { return std::move(*err_); }

 private:
  Error* err_ = nullptr;
};

using Status = Result<void>;
inline Status Ok() { return Status(); }

}  // namespace object

// Propagates an error to the caller; otherwise yields the value.
#define TRY(expr)                                                   \
  ({                                                                \
    auto _korvo_try = (expr);                                       \
    if (_korvo_try.is_error()) return _korvo_try.take_error();      \
    _korvo_try.take_value();                                        \
  })

// For calls that cannot fail here; a failure is an internal fault.
#define MUST(expr)                                                  \
  ({                                                                \
    auto _korvo_must = (expr);                                      \
    if (_korvo_must.is_error()) ::object::internal::MustFailed(#expr, __FILE__, __LINE__); \
    _korvo_must.take_value();                                       \
  })

namespace object::internal {
[[noreturn]] void MustFailed(const char* expr, const char* file, int line);
}
