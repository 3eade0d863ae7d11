// str.replace, join, translate, removeprefix and removesuffix.
//
// replace and join size their result before writing it (one allocation);
// results past the repetition limit of the core fail with MemoryError
// instead of taking the process down. translate looks every code point up
// anew: an exact dict directly (its lookup errors are reported), anything
// else by subscription, where any failure just means "no mapping".
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "methods/args.h"
#include "methods/tables.h"
#include "methods/text_units.h"
#include "object/containers/dict.h"
#include "object/containers/indexconv.h"
#include "object/numbers/int.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/exceptions/raise.h"
#include "object/text/str.h"
#include "object/containers/subscript.h"
#include "object/containers/tuple.h"

namespace methods {

using namespace object;

// Names of this file only (the library is built as a unity build).
namespace strbuild {
namespace {

// Whether a result of `size` bytes may be built.
bool fits(uint64_t size) { return size <= static_cast<uint64_t>(kMaxRepeatBytes); }
// Whether base + times * each bytes may be built, without overflowing.
bool fitsGrown(uint64_t base, uint64_t times, uint64_t each) {
  if (!fits(base)) return false;
  return each == 0 || times <= (static_cast<uint64_t>(kMaxRepeatBytes) - base) / each;
}

// Copies n bytes; texts of a join and replacements are mostly a few bytes long, where a byte
// loop beats a call to memcpy.
inline char* putBytes(char* at, const char* from, size_t n) {
  if (n <= 16) {
    for (size_t i = 0; i < n; ++i) at[i] = from[i];
  } else {
    std::memcpy(at, from, n);
  }
  return at + n;
}

Result<Value> strReplace(const Value& self, Args args) {
  TRY(Arity("replace", args, 2, 3));
  std::string_view old = TRY(AsStr(args[0]));
  std::string_view rep = TRY(AsStr(args[1]));
  int64_t count = -1;
  if (args.size() > 2)
    if (auto c = OptionalInt(args[2])) count = *c;
  std::string_view t = self.as<Str>()->view();
  if (old == rep || count == 0) return self;

  if (old.empty()) {
    // One insertion before every character and one at the end.
    uint64_t slots = static_cast<uint64_t>(CountUnits(t)) + 1;
    uint64_t r = count < 0 || static_cast<uint64_t>(count) > slots ? slots : static_cast<uint64_t>(count);
    if (!fitsGrown(t.size(), r, rep.size())) return RaiseBare("MemoryError");
    std::string out;
    out.reserve(t.size() + r * rep.size());
    size_t i = 0;
    for (uint64_t done = 0;; ) {
      if (done < r) {
        out.append(rep);
        ++done;
      }
      if (i == t.size()) break;
      size_t len = UnitAt(t, i).len;
      if (done == r) {
        out.append(t.substr(i));
        break;
      }
      out.append(t.substr(i, len));
      i += len;
    }
    return Value(NewStr(std::move(out)));
  }

  // The occurrences are found once (the first few kept on the stack); the
  // result is written into a buffer of its final size.
  constexpr size_t kFewHits = 32;
  size_t few[kFewHits];
  std::vector<size_t> many;
  const uint64_t most = count < 0 ? UINT64_MAX : static_cast<uint64_t>(count);
  size_t from = 0;
  uint64_t r = FindMany(t, old, &from, few, static_cast<size_t>(std::min<uint64_t>(kFewHits, most)));
  if (r == kFewHits && r < most) {
    many.assign(few, few + kFewHits);
    size_t batch[256];
    while (r < most) {
      const size_t want = static_cast<size_t>(std::min<uint64_t>(256, most - r));
      const size_t got = FindMany(t, old, &from, batch, want);
      many.insert(many.end(), batch, batch + got);
      r += got;
      if (got < want) break;
    }
  }
  if (r == 0) return self;
  if (rep.size() > old.size() && !fitsGrown(t.size(), r, rep.size() - old.size())) return RaiseBare("MemoryError");
  const std::span<const size_t> hits = r <= kFewHits ? std::span<const size_t>(few, r) : std::span<const size_t>(many);
  object::Str::Builder out(t.size() + r * rep.size() - r * old.size());
  char* w = out.data();
  size_t prev = 0;
  for (size_t at : hits) {
    std::memcpy(w, t.data() + prev, at - prev);
    w += at - prev;
    w = putBytes(w, rep.data(), rep.size());
    prev = at + old.size();
  }
  std::memcpy(w, t.data() + prev, t.size() - prev);
  // A text known to be ASCII stays so with ASCII put in (a chain of
  // replaces over a sheet's XML then never scans it).
  Ref<Str> made = out.Finish();
  if (self.as<Str>()->klass() == 1 && AllAscii(rep)) made->mark_ascii();
  return Value(std::move(made));
}

Error notStrItem(const Value& item) {
  return Err("TypeError", "sequence item: expected str, got '" + std::string(TypeName(item)) + "'");
}

// Joins the texts of `items`, every one a Str (checked by the caller).
// `ascii`: the separator and every item are known to be ASCII, so the result
// is marked so and never scanned again.
Result<Value> joinTexts(std::string_view sep, std::span<const Value> items, uint64_t size, bool ascii) {
  if (items.empty()) return Value(NewStr(""));
  size += sep.size() * static_cast<uint64_t>(items.size() - 1);
  if (!fits(size)) return RaiseBare("MemoryError");
  Str::Builder out(size);
  char* at = out.data();
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) at = putBytes(at, sep.data(), sep.size());
    const std::string_view t = items[i].as<Str>()->view();
    at = putBytes(at, t.data(), t.size());
  }
  auto made = out.Finish();
  if (ascii) made->mark_ascii();
  return Value(std::move(made));
}

// Checks that every item is a Str; adds their byte sizes to *size and keeps
// *ascii only while every one is known to be ASCII.
Status checkTexts(std::span<const Value> items, uint64_t* size, bool* ascii) {
  for (const Value& v : items) {
    auto* s = v.dyn<Str>();
    if (!s) return notStrItem(v);
    *ascii = *ascii && s->klass() == 1;
    *size += s->ByteLen();
  }
  return {};
}

Result<Value> strJoin(const Value& self, Args args) {
  TRY(Arity("join", args, 1, 1));
  const Str* sep_str = self.as<Str>();
  std::string_view sep = sep_str->view();
  bool ascii = sep_str->klass() == 1 || AllAscii(sep);
  uint64_t size = 0;
  // Lists and tuples are read in place: checking the items runs no script
  // code, so the sequence cannot change underneath.
  std::optional<std::span<const Value>> items;
  if (auto* l = args[0].dyn<List>()) items = l->items;
  if (auto* tp = args[0].dyn<Tuple>()) items = tp->items();
  if (items) {
    TRY(checkTexts(*items, &size, &ascii));
    return joinTexts(sep, *items, size, ascii);
  }
  // Other iterables may produce new strs: keep them alive until joined,
  // the first few on the C++ stack (a generator of a row's cells makes no
  // vector). The first item that is not a str stops the iteration.
  constexpr size_t kOnStack = 8;
  Value first[kOnStack];
  size_t n = 0;
  std::vector<Value> held;
  Stepper it = TRY(Stepper::Open(args[0]));
  while (true) {
    IterStep step = TRY(it.Next());
    if (!step.more) break;
    if (!step.value.dyn<Str>()) return notStrItem(step.value);
    if (n < kOnStack) {
      first[n++] = std::move(step.value);
      continue;
    }
    if (held.empty()) {
      held.reserve(2 * kOnStack);
      for (Value& v : first) held.push_back(std::move(v));
    }
    held.push_back(std::move(step.value));
  }
  std::span<const Value> all = held.empty() ? std::span<const Value>(first, n) : std::span<const Value>(held);
  TRY(checkTexts(all, &size, &ascii));
  return joinTexts(sep, all, size, ascii);
}

// The mapping of one code point: nullopt when the table has none.
Result<std::optional<Value>> lookupTranslate(const Value& table, int32_t cp) {
  if (auto* d = table.dyn<Dict>()) return d->Get(MakeInt(cp));
  auto r = Index(table, MakeInt(cp));
  if (r.is_error()) return std::optional<Value>();
  return std::optional<Value>(r.take_value());
}

Result<Value> strTranslate(const Value& self, Args args) {
  TRY(Arity("translate", args, 1, 1));
  const Value& table = args[0];
  std::string_view t = self.as<Str>()->view();
  std::string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    Unit u = UnitAt(t, i);
    std::optional<Value> m = TRY(lookupTranslate(table, u.cp));
    if (!m) {
      out.append(t.substr(i, u.len));
    } else if (m->IsNone()) {
      // deleted
    } else if (auto* s = m->dyn<Str>()) {
      if (!fits(out.size() + s->view().size())) return RaiseBare("MemoryError");
      out.append(s->view());
    } else if (auto k = OptionalInt(*m)) {
      // The low 32 bits as a signed value; invalid code points become U+FFFD.
      AppendUtf8(out, static_cast<int32_t>(static_cast<uint32_t>(*k)));
    } else {
      return Err("TypeError", "character mapping must return integer, None or str");
    }
    i += u.len;
  }
  return Value(NewStr(std::move(out)));
}

Result<Value> strRemovePrefix(const Value& self, Args args) {
  TRY(Arity("removeprefix", args, 1, 1));
  std::string_view p = TRY(AsStr(args[0]));
  std::string_view t = self.as<Str>()->view();
  return Value(NewStr(t.starts_with(p) ? t.substr(p.size()) : t));
}

Result<Value> strRemoveSuffix(const Value& self, Args args) {
  TRY(Arity("removesuffix", args, 1, 1));
  std::string_view p = TRY(AsStr(args[0]));
  std::string_view t = self.as<Str>()->view();
  return Value(NewStr(t.ends_with(p) ? t.substr(0, t.size() - p.size()) : t));
}

}  // namespace
}  // namespace strbuild

const MethodTable& StrBuildMethods() {
  using namespace strbuild;
  static const MethodTable t = {
      {"replace", strReplace},           {"join", strJoin},
      {"translate", strTranslate},       {"removeprefix", strRemovePrefix},
      {"removesuffix", strRemoveSuffix},
  };
  return t;
}

}  // namespace methods
