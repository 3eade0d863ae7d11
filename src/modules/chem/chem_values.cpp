/*
 * Checks script values and copies them into plain C++ values for the engine, and packs results
 * into new script lists and dictionaries. Lists and tuples both pass through seqItems, on which
 * the number and component conversions rest, and chemFeed joins those two into a normalised feed.
 * Positional arguments of the wrong kind become errors, while the dictionary readers with a
 * default fall back to it silently. The result setters all end in dsetL, and engineError words a
 * failure that the engine reports.
 */
#include "modules/chem/chem_values.h"

#include "object/core/bound.h"

#include "chem/thermo/result.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/operators/truth.h"
#include "object/text/str.h"

namespace builtins::chem {

using object::Err;
namespace thermo = ::chem::thermo;

Value argAt(Args args, size_t i) { return i < args.size() ? args[i] : Value(); }

// The items are copied out, so a caller walks its own vector and a later change to the script list
// cannot disturb the loop.
std::optional<std::vector<Value>> seqItems(const Value& v) {
  if (const auto* l = v.dyn<object::List>()) return l->items;
  if (const auto* t = v.dyn<object::Tuple>()) return t->CopyItems();
  return std::nullopt;
}

Result<double> chemFloat(Args args, size_t i, std::string_view fname) {
  double x;
  // A missing argument reads as None and so fails here like any other non-number. The message
  // counts from one: index 2 is reported as argument 3.
  if (!object::AsFloat(argAt(args, i), x))
    return Err("TypeError", std::string(fname) + " argument " + std::to_string(i + 1) + " must be a number");
  return x;
}

// One item that is not a number discards the whole list. An empty list is still a list and gives
// an empty vector, so callers have to check the length themselves.
std::optional<std::vector<double>> chemFloatSlice(const Value& v) {
  auto items = seqItems(v);
  if (!items) return std::nullopt;
  std::vector<double> out;
  out.reserve(items->size());
  for (const Value& item : *items) {
    double x;
    if (!object::AsFloat(item, x)) return std::nullopt;
    out.push_back(x);
  }
  return out;
}

Result<thermo::Components> chemResolve(const Value& v, std::string_view fname) {
  auto items = seqItems(v);
  // False from the start for a value that is no list or tuple, and still true after an empty one.
  // An empty list therefore passes the type check and gets the ValueError about needing a
  // component.
  bool texts = items.has_value();
  if (texts)
    for (const Value& item : *items) texts = texts && item.dyn<object::Str>() != nullptr;
  if (!texts)
    return Err("TypeError", std::string(fname) + " component list must be a list of str IDs (e.g. [\"C3\",\"nC4\"])");
  if (items->empty()) return Err("ValueError", std::string(fname) + " needs at least one component");
  thermo::Components comps;
  for (const Value& item : *items) {
    // The cast cannot give null here, since the loop above has already found each item to be a
    // str.
    const std::string id(item.dyn<object::Str>()->view());
    auto c = thermo::Get(id);
    if (!c.ok()) return Err("KeyError", "unknown component " + thermo::Quote(id) + " (see chem.components())");
    // Order and repeats are kept: an id listed twice gives two components, so position i still
    // matches fraction i of the composition.
    comps.push_back(std::move(c).value());
  }
  return comps;
}

Result<Feed> chemFeed(Args args, std::string_view fname) {
  auto comps = chemResolve(argAt(args, 0), fname);
  if (!comps.ok()) return comps.take_error();
  auto z = chemFloatSlice(argAt(args, 1));
  if (!z) return Err("TypeError", std::string(fname) + " composition (arg 2) must be a list of numbers");
  const size_t nc = comps.value().size();
  // The lengths must agree before the feed is built, because fractions and components are paired
  // by index from here on.
  if (z->size() != nc)
    return Err("ValueError", std::string(fname) + ": composition has " + std::to_string(z->size()) + " values but " +
                                 std::to_string(nc) + " components");
  double sum = 0;
  for (double x : *z) sum += x;
  if (sum <= 0) return Err("ValueError", std::string(fname) + ": composition must sum to a positive number");
  for (double& x : *z) x /= sum;
  return Feed{std::move(comps).value(), std::move(*z)};
}

std::optional<Value> dictEntry(Dict* d, std::string_view key) {
  // A failed lookup and an absent key give the same empty answer, so readers built on this cannot
  // tell them apart.
  auto r = d->Get(Value(object::NewStr(key)));
  if (r.is_error() || !r.value()) return std::nullopt;
  return *r.value();
}

double dictFloat(Dict* d, std::string_view key, double dflt) {
  auto v = dictEntry(d, key);
  double x;
  // x has no value until AsFloat succeeds; the && keeps it from being read when the entry is
  // missing or is not a number.
  return v && object::AsFloat(*v, x) ? x : dflt;
}

int64_t dictInt(Dict* d, std::string_view key, int64_t dflt) {
  auto v = dictEntry(d, key);
  double x;
  if (!v || !object::AsFloat(*v, x)) return dflt;
  // Truncation toward zero; a value beyond the integer range (or NaN)
  // saturates instead of being undefined.
  if (!(x == x)) return 0;
  // As a double this constant rounds up to 2^63, the first value past the range, so >= is needed
  // and whatever gets by can be cast. In range, 2.9 gives 2 and -2.9 gives -2.
  if (x >= 9223372036854775807.0) return INT64_MAX;
  if (x <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(x);
}

std::string dictStr(Dict* d, std::string_view key, std::string_view dflt) {
  auto v = dictEntry(d, key);
  if (v)
    if (const auto* s = v->dyn<object::Str>()) return std::string(s->view());
  return std::string(dflt);
}

Value floatList(const std::vector<double>& values) {
  std::vector<Value> items;
  items.reserve(values.size());
  for (double v : values) items.push_back(Value::Float(v));
  return Value(object::NewList(std::move(items)));
}

Value strList(const std::vector<std::string>& texts) {
  std::vector<Value> items;
  items.reserve(texts.size());
  for (const auto& t : texts) items.push_back(Value(object::NewStr(t)));
  return Value(object::NewList(std::move(items)));
}

// A str key never makes Set fail, so its status carries nothing.
void dsetL(Dict* d, std::string_view key, Value v) { (void)d->Set(Value(object::NewStr(key)), std::move(v)); }
void dsetF(Dict* d, std::string_view key, double v) { dsetL(d, key, Value::Float(v)); }
void dsetI(Dict* d, std::string_view key, int64_t v) { dsetL(d, key, Value::Int(v)); }
void dsetS(Dict* d, std::string_view key, std::string_view v) { dsetL(d, key, Value(object::NewStr(v))); }
void dsetB(Dict* d, std::string_view key, bool v) { dsetL(d, key, Value::Bool(v)); }

Error engineError(std::string_view prefix, const std::string& text) {
  // A solver stopped by the run bound ends with the bound's own failure.
  if (auto st = object::BoundAfterKernel(); st.is_error()) return st.take_error();
  return Err("ValueError", std::string(prefix) + ": " + text);
}

}  // namespace builtins::chem
