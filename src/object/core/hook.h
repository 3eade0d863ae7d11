// One entry of the hook table: a plain function and the context it was
// installed with.
//
// Hot paths (a special method of an instance, a property getter) call
// through hooks, so an entry is two words and one indirect call: no
// allocation when installed, no type-erased wrapper when called. A plain
// function or a capture-free lambda installs without a context; an owner
// with state passes itself as the context (`Hook(fn, this)`), and a test's
// capturing lambda installs by address with `Hook::Of(&lambda)`, living
// as long as the entry is in use.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace object {

template <class Sig>
class Hook;

template <class R, class... A>
class Hook<R(A...)> {
 public:
  using Fn = R (*)(void* ctx, A...);
  using Plain = R (*)(A...);

  Hook() = default;
  Hook(std::nullptr_t) {}
  Hook(Fn fn, void* ctx) : fn_(fn), ctx_(ctx) {}
  // A plain function; the context slot carries it to the trampoline.
  Hook(Plain plain)
      : fn_(plain ? &callPlain : nullptr), ctx_(reinterpret_cast<void*>(plain)) {}
  // A capture-free lambda converts to its plain function.
  template <class F, class = std::enable_if_t<std::is_convertible_v<F, Plain> &&
                                              !std::is_same_v<std::decay_t<F>, Plain>>>
  Hook(F f) : Hook(static_cast<Plain>(f)) {}

  // A callable object installed by address; it must outlive the entry.
  template <class F>
  static Hook Of(F* callable) {
    return Hook([](void* c, A... a) -> R { return (*static_cast<F*>(c))(std::forward<A>(a)...); },
                callable);
  }

  void swap(Hook& other) {
    std::swap(fn_, other.fn_);
    std::swap(ctx_, other.ctx_);
  }

  explicit operator bool() const { return fn_ != nullptr; }
  R operator()(A... a) const { return fn_(ctx_, std::forward<A>(a)...); }

 private:
  static R callPlain(void* ctx, A... a) {
    return reinterpret_cast<Plain>(ctx)(std::forward<A>(a)...);
  }

  Fn fn_ = nullptr;
  void* ctx_ = nullptr;
};

}  // namespace object
