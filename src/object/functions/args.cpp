/*
 * Matches a call's arguments to a parameter list in one routine, bindInto, which writes through an
 * abstract Sink and so never knows whether values land in a slot array or go to a callback. The
 * two public entry points differ only in the sink they build on the stack. bindInto records which
 * parameters have a value in scratch flags, and those flags drive both the duplicate check and the
 * final pass that fills in defaults or collects missing names for the error text.
 */
#include "object/functions/args.h"

#include <algorithm>

#include "object/containers/dict.h"
#include "object/functions/function.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {

namespace argbind {

// Where bound values go; index is the slot position (params, then *args,
// then **kwargs).
struct Sink {
  virtual void Bind(size_t index, std::string_view name, Value v) = 0;

 protected:
  ~Sink() = default;
};

struct SlotSink final : Sink {
  Value* slots;
  explicit SlotSink(Value* s) : slots(s) {}
  void Bind(size_t index, std::string_view, Value v) override { slots[index] = std::move(v); }
};

struct BinderSink final : Sink {
  const Binder& bind;
  explicit BinderSink(const Binder& b) : bind(b) {}
  void Bind(size_t, std::string_view name, Value v) override { bind(name, std::move(v)); }
};

// defaults may be shorter than params, so an index past its end counts as having no default, just
// like an Unbound entry.
bool hasDefault(const Signature& sig, size_t i) {
  return i < sig.defaults.size() && !sig.defaults[i].IsUnbound();
}

const char* plural(size_t n) { return n == 1 ? "" : "s"; }

Error missingError(const Signature& sig, const std::vector<std::string_view>& names,
                   const char* what) {
  std::string msg(sig.name);
  msg += "() missing " + std::to_string(names.size()) + " required " + what + " argument" +
         plural(names.size()) + ": " + quoteAnd(names);
  return Err("TypeError", msg);
}

// Scratch flags: on the stack for ordinary parameter lists.
class BoundFlags {
 public:
  explicit BoundFlags(size_t n) {
    if (n > kInline) heap_.assign(n, 0);
    data_ = n > kInline ? heap_.data() : inline_;
    // inline_ starts uninitialised and needs this fill. With n = 40 the heap block is already zero
    // and only its first 32 entries are cleared again.
    std::fill(data_, data_ + std::min(n, kInline), 0);
  }
  unsigned char& operator[](size_t i) { return data_[i]; }

 private:
  static constexpr size_t kInline = 32;
  unsigned char inline_[kInline];
  std::vector<unsigned char> heap_;
  // Points at inline_ or into heap_, so a member-wise copy would keep using the source object's
  // storage.
  unsigned char* data_;
};

Status bindInto(const Signature& sig, Args args, Kwargs kwargs, Sink& sink) {
  const size_t np = sig.params.size();
  // Keyword-only parameters sit at the end: f(a, b, *, c) has np = 3, kwOnly = 1 and nPos = 2.
  // kwOnly must not exceed np, or the unsigned subtraction wraps.
  const size_t nPos = np - static_cast<size_t>(sig.kwOnly);
  const bool hasVar = !sig.varArg.empty(), hasKw = !sig.kwArg.empty();

  if (args.size() > nPos && !hasVar) {
    size_t required = 0;
    for (size_t i = 0; i < nPos; i++) required += hasDefault(sig, i) ? 0 : 1;
    std::string msg(sig.name);
    // For f(a, b=1) called with three arguments, required is 1 and nPos is 2, giving "f() takes
    // from 1 to 2 positional arguments but 3 were given".
    if (required == nPos)
      msg += "() takes " + std::to_string(nPos) + " positional argument" + plural(nPos);
    else
      msg += "() takes from " + std::to_string(required) + " to " + std::to_string(nPos) +
             " positional arguments";
    msg += " but " + std::to_string(args.size()) + (args.size() == 1 ? " was" : " were") + " given";
    return Err("TypeError", msg);
  }

  BoundFlags bound(np);
  const size_t nGiven = std::min(args.size(), nPos);
  for (size_t i = 0; i < nGiven; i++) {
    sink.Bind(i, sig.params[i], args[i]);
    bound[i] = 1;
  }
  if (hasVar) {
    // One block, the surplus copied straight into it.
    Args rest = args.size() > nPos ? args.subspan(nPos) : Args();
    sink.Bind(np, sig.varArg, Value(Tuple::CreateCopied(rest)));
  }
  Ref<Dict> surplus;
  if (hasKw) surplus = NewDict();

  for (const Kwarg& kw : kwargs) {
    std::string_view key = kw.name->view();
    size_t i = 0;
    while (i < np && sig.params[i] != key) i++;
    // With i set to np the name is treated as unknown, so it goes into **kwargs when there is one
    // and is an error otherwise.
    if (i < static_cast<size_t>(sig.posOnly)) i = np;  // positional-only: no match
    if (i < np) {
      if (bound[i])
        return Err("TypeError", std::string(sig.name) + "() got multiple values for argument '" +
                                    std::string(key) + "'");
      sink.Bind(i, sig.params[i], kw.value);
      bound[i] = 1;
      continue;
    }
    if (!hasKw)
      return Err("TypeError", std::string(sig.name) + "() got an unexpected keyword argument '" +
                                  std::string(key) + "'");
    TRY(surplus->Set(Value(NewStr(key)), kw.value));
  }
  // With two parameters, **kwargs takes slot 3 when *args holds slot 2, and slot 2 when there is
  // no *args.
  if (hasKw) sink.Bind(np + (hasVar ? 1 : 0), sig.kwArg, Value(surplus));

  std::vector<std::string_view> missingPos, missingKw;
  for (size_t i = 0; i < np; i++) {
    if (bound[i]) continue;
    if (hasDefault(sig, i)) sink.Bind(i, sig.params[i], sig.defaults[i]);
    else (i < nPos ? missingPos : missingKw).push_back(sig.params[i]);
  }
  // Positional gaps are reported first, so a call lacking both kinds names only the positional
  // ones.
  if (!missingPos.empty()) return missingError(sig, missingPos, "positional");
  if (!missingKw.empty()) return missingError(sig, missingKw, "keyword-only");
  return Ok();
}

}  // namespace argbind

using namespace argbind;

// The views and spans borrow from fn, so the signature must not be used once fn is gone or its
// defaults have been reallocated.
Signature SignatureOf(const Function& fn) {
  Signature s;
  s.name = fn.name;
  s.params = fn.params;
  s.defaults = fn.defaults;
  s.posOnly = fn.posOnly;
  s.kwOnly = fn.kwOnly;
  s.varArg = fn.varArg;
  s.kwArg = fn.kwArg;
  return s;
}

Status BindArgsToSlots(const Signature& sig, Args args, Kwargs kwargs, Value* slots) {
  SlotSink sink(slots);
  return bindInto(sig, args, kwargs, sink);
}

Status BindArgs(const Signature& sig, Args args, Kwargs kwargs, const Binder& binder) {
  BinderSink sink(binder);
  return bindInto(sig, args, kwargs, sink);
}

std::string quoteAnd(std::span<const std::string_view> names) {
  std::string out;
  for (size_t i = 0; i < names.size(); i++) {
    if (i > 0) {
      if (names.size() == 2) out += " and ";
      else if (i + 1 == names.size()) out += ", and ";
      else out += ", ";
    }
    out += '\'';
    out += names[i];
    out += '\'';
  }
  return out;
}

}  // namespace object
