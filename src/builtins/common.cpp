// Helpers shared by the builtin families.
#include "builtins/common.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "object/functions/builtin.h"
#include "object/classes/class.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/containers/indexconv.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/tuple.h"
#include "object/exceptions/raise.h"
#include "object/iteration/iter.h"
#include "object/text/str.h"
#include "object/classes/attr.h"
#include "object/classes/subclass.h"

namespace builtins {

using namespace object;

Error typeError(std::string text) { return Err("TypeError", text); }

std::string typeName(const Value& v) { return std::string(TypeName(v)); }

const Value* dunder(const Value& v, const Str* name) {
  auto* inst = v.dyn<Instance>();
  if (inst == nullptr || !hooks().call) return nullptr;
  return SpecialLookup(inst->cls(), name);
}

const Value* dunder(const Value& v, std::string_view name) {
  if (!v.Is(Kind::Instance)) return nullptr;
  return dunder(v, Intern(name).get());
}

const Value* metaDunder(const Value& cls, std::string_view name) {
  auto* c = cls.dyn<Class>();
  if (c == nullptr || !hooks().call) return nullptr;
  auto* meta = c->meta.dyn<Class>();
  return meta ? ClassLookup(meta, name) : nullptr;
}

Result<Value> callDunder(const Value& fn, const Value& self, Args args) {
  std::vector<Value> full;
  full.reserve(args.size() + 1);
  full.push_back(self);
  full.insert(full.end(), args.begin(), args.end());
  return callValue(fn, full);
}

Result<Value> callValue(const Value& fn, Args args) {
  if (!hooks().call) return Err("TypeError", "'" + typeName(fn) + "' object is not callable");
  return hooks().call(fn, args);
}

Result<std::optional<Value>> attrOpt(const Value& v, std::string_view name) {
  return GetAttrOpt(v, Intern(name).get());
}

Result<std::optional<Value>> callAttr0(const Value& v, std::string_view name) {
  auto got = TRY(attrOpt(v, name));
  if (!got) return got;
  return std::optional<Value>(TRY(callValue(*got, {})));
}

Ref<Str> argStr(Args args, size_t i) {
  if (i >= args.size()) return nullptr;
  const Value& v = args[i];
  if (Str* s = v.dyn<Str>()) return Ref<Str>(s);
  if (const Value* fspath = dunder(v, "__fspath__")) {
    auto r = callDunder(*fspath, v);
    if (r.ok())
      if (Str* s = r.value().dyn<Str>()) return Ref<Str>(s);
  }
  return nullptr;
}

namespace {

// Whether the process can take `more` bytes of heap beyond what it holds:
// at most three quarters of the machine's memory, and no more than its
// address-space limit.
bool heapHasRoom(size_t more) {
  static const size_t bound = [] {
    long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
    size_t b = pages > 0 && page > 0 ? static_cast<size_t>(pages) / 4 * 3 * static_cast<size_t>(page) : SIZE_MAX;
    struct rlimit lim;
    if (getrlimit(RLIMIT_AS, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) b = std::min<size_t>(b, lim.rlim_cur);
    return b;
  }();
  struct mallinfo2 mi = mallinfo2();
  size_t held = mi.uordblks + mi.hblkhd;
  return held <= bound && more <= bound - held;
}

// The bounds of a container built item by item: an item count beyond the
// repetition limit, or a growth the heap cannot take, is a MemoryError
// (with no message) instead of a process that grows until it is killed.
constexpr size_t kCheckHeapFrom = size_t{1} << 20;

}  // namespace

Result<std::vector<Value>> collect(const Value& v) {
  // A list or tuple is copied whole: stepping it item by item ran no script
  // code either, only cost four times as much.
  if (auto* l = v.dyn<List>()) return std::vector<Value>(l->items);
  if (auto* t = v.dyn<Tuple>()) return std::vector<Value>(t->items().begin(), t->items().end());
  std::vector<Value> out;
  if (auto* r = v.dyn<Range>()) {
    // A size known in advance is checked before anything is built.
    const int64_t n = TRY(r->Len());
    if (n > kMaxRepeatItems) return RaiseBare("MemoryError");
    if (static_cast<size_t>(n) >= kCheckHeapFrom && !heapHasRoom(sizeof(Value) * static_cast<size_t>(n)))
      return RaiseBare("MemoryError");
  }
  Stepper it = TRY(Stepper::Open(v));
  while (true) {
    IterStep s = TRY(it.Next());
    if (!s.more) return out;
    if (out.size() == out.capacity() && out.size() >= kCheckHeapFrom) {
      if (static_cast<int64_t>(out.size()) >= kMaxRepeatItems || !heapHasRoom(sizeof(Value) * out.size() * 2))
        return RaiseBare("MemoryError");
    }
    out.push_back(std::move(s.value));
  }
}

Result<std::vector<Value>> collect1(Args args, std::string_view name) {
  if (args.size() != 1)
    return typeError(std::string(name) + "() takes exactly one argument (" + std::to_string(args.size()) + " given)");
  return collect(args[0]);
}

namespace {

std::optional<int64_t> int64Of(const Value& v) {
  if (v.IsSmallInt()) return v.AsSmallInt();
  if (v.IsBool()) return int64_t(v.AsBool());
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> rangeArg(const Value& v) {
  if (auto n = int64Of(v)) return n;
  if (auto* b = v.dyn<BigInt>()) return mpz_sgn(b->mpz()) < 0 ? INT64_MIN : INT64_MAX;
  if (const Value* index = dunder(v, "__index__")) {
    auto r = callDunder(*index, v);
    if (r.is_error()) return std::nullopt;
    return int64Of(r.value());
  }
  return std::nullopt;
}

bool asBigInt(const Value& v, mpz_ptr out) {
  if (v.IsBool()) {
    mpz_set_si(out, v.AsBool());
    return true;
  }
  if (!v.IsInt()) return false;
  IntToMpz(v, out);
  return true;
}

bool isTypeName(std::string_view name) { return object::IsBuiltinTypeName(name); }

}  // namespace builtins
