// Iteration builtins: len, iter, next, reversed, enumerate, zip, map,
// filter, any and all.
//
// enumerate, zip, map and filter open their sources when called (so a
// value that is not iterable fails the call, not the first step) and then
// return lazy Iterators that hold only the sources' next-functions.
// reversed walks a list or a sequence-protocol instance in place and
// snapshots anything else; zip(strict=True) drains everything up front so
// that a length mismatch fails the call itself.
#include <memory>
#include <string>
#include <vector>

#include "builtins/common.h"
#include "builtins/functions.h"
#include "object/bytearray.h"
#include "object/bytes.h"
#include "object/class.h"
#include "object/dict.h"
#include "object/dictview.h"
#include "object/equality.h"
#include "object/exc.h"
#include "object/generator.h"
#include "object/instance.h"
#include "object/iter.h"
#include "object/iterator.h"
#include "object/list.h"
#include "object/memoryview.h"
#include "object/range.h"
#include "object/services.h"
#include "object/set.h"
#include "object/str.h"
#include "object/truth.h"
#include "object/tuple.h"

namespace builtins {

using namespace object;

namespace {

IterStep produced(Value v) { return IterStep{std::move(v), true}; }

Error stopIteration() { return Error::Raised(Value(NewExc("StopIteration", ""))); }

std::string count(size_t n) { return std::to_string(n); }

// The sources of zip and map, opened left to right.
Result<std::vector<NextFn>> openAll(Args its) {
  std::vector<NextFn> out;
  out.reserve(its.size());
  for (const Value& v : its) out.push_back(TRY(Iter(v)));
  return out;
}

// One item of each source; nullopt once any source is exhausted.
Result<std::optional<std::vector<Value>>> stepAll(std::vector<NextFn>& sources) {
  std::vector<Value> row;
  row.reserve(sources.size());
  for (NextFn& next : sources) {
    IterStep s = TRY(next());
    if (!s.more) return std::optional<std::vector<Value>>();
    row.push_back(std::move(s.value));
  }
  return std::optional<std::vector<Value>>(std::move(row));
}

Result<Value> enumerateIter(const Value& iterable, int64_t start) {
  NextFn source = TRY(Iter(iterable));
  auto counter = std::make_shared<int64_t>(start);
  return Value(NewIterator([source, counter]() -> Result<IterStep> {
    IterStep s = TRY(source());
    if (!s.more) return IterStep{};
    Value pair(NewTuple({MakeInt((*counter)++), std::move(s.value)}));
    return produced(std::move(pair));
  }));
}

// enumerate's start: an int64 int or a bool; anything else counts as 0.
int64_t startOf(const Value& v) {
  if (v.IsSmallInt()) return v.AsSmallInt();
  if (v.IsBool()) return v.AsBool();
  return 0;
}

Result<Value> zipIter(Args its, bool strict) {
  if (!strict) {
    auto sources = std::make_shared<std::vector<NextFn>>(TRY(openAll(its)));
    return Value(NewIterator([sources]() -> Result<IterStep> {
      if (sources->empty()) return IterStep{};
      auto row = TRY(stepAll(*sources));
      if (!row) return IterStep{};
      return produced(Value(NewTuple(std::move(*row))));
    }));
  }
  std::vector<std::vector<Value>> columns;
  for (size_t i = 0; i < its.size(); i++) {
    columns.push_back(TRY(collect(its[i])));
    if (i > 0 && columns[i].size() != columns[0].size())
      return Err("ValueError", "zip() argument " + count(i + 1) + " is " +
                                   (columns[i].size() < columns[0].size() ? "shorter" : "longer") +
                                   " than argument 1");
  }
  auto rows = std::make_shared<std::vector<Value>>();
  size_t n = columns.empty() ? 0 : columns[0].size();
  for (size_t r = 0; r < n; r++) {
    std::vector<Value> row;
    for (auto& col : columns) row.push_back(col[r]);
    rows->push_back(Value(NewTuple(std::move(row))));
  }
  auto pos = std::make_shared<size_t>(0);
  return Value(NewIterator([rows, pos]() -> Result<IterStep> {
    if (*pos >= rows->size()) return IterStep{};
    return produced((*rows)[(*pos)++]);
  }));
}

// reversed() of an instance with __len__ and __getitem__.
Result<Value> reversedSequence(const Value& seq) {
  const Value* len = dunder(seq, "__len__");
  const Value* getitem = dunder(seq, "__getitem__");
  if (len == nullptr || getitem == nullptr) return typeError("argument to reversed() must be a sequence");
  Value n = TRY(callDunder(*len, seq));
  if (!n.IsSmallInt() && !n.IsBool()) return typeError("__len__() should return an integer");
  auto index = std::make_shared<int64_t>((n.IsBool() ? int64_t(n.AsBool()) : n.AsSmallInt()) - 1);
  Value get = *getitem;
  return Value(NewIterator([seq, get, index]() -> Result<IterStep> {
    if (*index < 0) return IterStep{};
    Value args[1] = {MakeInt((*index)--)};
    return produced(TRY(callDunder(get, seq, args)));
  }));
}

Result<Value> reversedList(Ref<List> list) {
  struct State {
    int64_t index;
    bool done = false;
  };
  auto st = std::make_shared<State>(State{static_cast<int64_t>(list->items.size()) - 1});
  auto over = [list, st]() {
    return st->done || st->index < 0 || st->index >= static_cast<int64_t>(list->items.size());
  };
  return Value(NewIterator(
      [list, st, over]() -> Result<IterStep> {
        if (over()) {
          st->done = true;
          return IterStep{};
        }
        return produced(list->items[st->index--]);
      },
      [st, over]() -> int64_t { return over() ? 0 : st->index + 1; }));
}

Result<Value> reversedSnapshot(std::vector<Value> items) {
  auto snap = std::make_shared<std::vector<Value>>(std::move(items));
  auto index = std::make_shared<int64_t>(static_cast<int64_t>(snap->size()) - 1);
  return Value(NewIterator(
      [snap, index]() -> Result<IterStep> {
        if (*index < 0) return IterStep{};
        return produced((*snap)[(*index)--]);
      },
      [index]() -> int64_t { return *index < 0 ? 0 : *index + 1; }));
}

// The callable-and-sentinel form of iter().
Value sentinelIter(const Value& fn, const Value& sentinel) {
  auto done = std::make_shared<bool>(false);
  return Value(NewIterator([fn, sentinel, done]() -> Result<IterStep> {
    if (*done || !hooks().call) return IterStep{};
    auto got = hooks().call(fn, {});
    if (got.is_error()) {
      *done = true;
      return got.take_error();
    }
    auto eq = EqualErr(got.value(), sentinel);
    if (eq.ok() && eq.value()) {
      *done = true;
      return IterStep{};
    }
    return produced(got.take_value());
  }));
}

Result<Value> anyAll(Args args, bool isAll) {
  const char* name = isAll ? "all" : "any";
  if (args.size() != 1) return typeError(std::string(name) + " expected 1 argument, got " + count(args.size()));
  NextFn next = TRY(Iter(args[0]));
  while (true) {
    IterStep s = TRY(next());
    if (!s.more) return Value::Bool(isAll);
    if (Truthy(s.value) != isAll) return Value::Bool(!isAll);
  }
}

}  // namespace

Result<Value> lenFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("len() takes exactly one argument (" + count(args.size()) + " given)");
  const Value& v = args[0];
  if (v.IsHeap()) {
    switch (v.obj()->kind()) {
      case Kind::Range: return MakeInt(TRY(v.as<Range>()->Len()));
      case Kind::Str: return MakeInt(v.as<Str>()->RuneLen());
      case Kind::Bytes: return MakeInt(int64_t(v.as<Bytes>()->size()));
      case Kind::ByteArray: return MakeInt(int64_t(v.as<ByteArray>()->data.size()));
      case Kind::MemoryView: return MakeInt(int64_t(v.as<MemoryView>()->data().size()));
      case Kind::List: return MakeInt(int64_t(v.as<List>()->items.size()));
      case Kind::Tuple: return MakeInt(int64_t(v.as<Tuple>()->size()));
      case Kind::Set: return MakeInt(v.as<Set>()->size());
      case Kind::Dict: return MakeInt(v.as<Dict>()->size());
      case Kind::DictView: return MakeInt(v.as<DictView>()->size());
      case Kind::Instance: {
        if (const Value* len = dunder(v, "__len__")) return callDunder(*len, v);
        const Value& payload = v.as<Instance>()->payload;
        if (!payload.IsNone()) {
          Value inner[1] = {payload};
          return lenFn(DiscardSink(), inner);
        }
        break;
      }
      case Kind::Class:
        if (const Value* len = metaDunder(v, "__len__")) return callDunder(*len, v);
        break;
      default: break;
    }
  }
  return typeError("object of type '" + typeName(v) + "' has no len()");
}

Result<Value> iterFn(OutputSink&, Args args) {
  if (args.empty() || args.size() > 2) return typeError("iter expected 1 or 2 arguments, got " + count(args.size()));
  if (args.size() == 2) return sentinelIter(args[0], args[1]);
  const Value& v = args[0];
  if (v.Is(Kind::Generator)) return v;
  if (v.Is(Kind::Instance)) {
    if (const Value* it = dunder(v, "__iter__")) {
      Value r = TRY(callDunder(*it, v));
      if (dunder(r, "__next__")) return r;
      return NewIter(r);
    }
  }
  return NewIter(v);
}

Result<Value> nextFn(OutputSink&, Args args) {
  if (args.empty() || args.size() > 2) return typeError("next expected 1 or 2 arguments");
  const Value& it = args[0];
  const Value* deflt = args.size() == 2 ? &args[1] : nullptr;
  if (auto* iter = it.dyn<Iterator>()) {
    IterStep s = TRY(iter->next());
    if (s.more) return std::move(s.value);
    if (deflt) return *deflt;
    return stopIteration();
  }
  if (it.Is(Kind::Generator)) {
    Resumed r = TRY(ResumeGenerator(it, Value(), nullptr));
    if (r.more) return std::move(r.value);
    if (deflt) return *deflt;
    // The body's return value travels on the StopIteration.
    return Error::Raised(Value(NewStopIteration(it.as<Generator>()->StopValue())));
  }
  if (it.Is(Kind::Instance)) {
    const Value* nx = dunder(it, "__next__");
    if (nx == nullptr) return typeError("'" + typeName(it) + "' object is not an iterator");
    auto r = callDunder(*nx, it);
    if (r.is_error() && deflt) {
      Error err = r.error();
      if (IsStopIteration(&err)) return *deflt;
    }
    return r;
  }
  return typeError("'" + typeName(it) + "' object is not an iterator");
}

Result<Value> reversedFn(OutputSink&, Args args) {
  if (args.size() != 1)
    return typeError("reversed() takes exactly one argument (" + count(args.size()) + " given)");
  const Value& seq = args[0];
  if (auto* inst = seq.dyn<Instance>(); inst && hooks().call) {
    // A class's own __reversed__ wins also over a payload (a native deque).
    if (const Value* rev = dunder(seq, "__reversed__")) return callDunder(*rev, seq);
    if (inst->payload.IsNone()) return reversedSequence(seq);
  }
  if (auto* l = seq.dyn<List>()) return reversedList(Ref<List>(l));
  return reversedSnapshot(TRY(collect1(args, "reversed")));
}

Result<Value> enumerateFn(OutputSink&, Args args) {
  if (args.empty() || args.size() > 2) return typeError("enumerate() takes 1 or 2 arguments");
  return enumerateIter(args[0], args.size() == 2 ? startOf(args[1]) : 0);
}

Result<Value> enumerateKw(OutputSink&, Args args, Kwargs kwargs) {
  if (args.empty() || args.size() > 2) return typeError("enumerate() takes 1 or 2 positional arguments");
  int64_t start = args.size() == 2 ? startOf(args[1]) : 0;
  for (const Kwarg& k : kwargs) {
    if (k.name->view() != "start")
      return typeError("'" + std::string(k.name->view()) + "' is an invalid keyword argument for enumerate()");
    start = startOf(k.value);
  }
  return enumerateIter(args[0], start);
}

Result<Value> zipFn(OutputSink&, Args args) { return zipIter(args, false); }

Result<Value> zipKw(OutputSink&, Args args, Kwargs kwargs) {
  bool strict = false;
  for (const Kwarg& k : kwargs) {
    if (k.name->view() != "strict")
      return typeError("zip() got an unexpected keyword argument '" + std::string(k.name->view()) + "'");
    strict = Truthy(k.value);
  }
  return zipIter(args, strict);
}

Result<Value> mapFn(OutputSink&, Args args) {
  if (args.size() < 2) return typeError("map() must have at least two arguments");
  Value fn = args[0];
  auto sources = std::make_shared<std::vector<NextFn>>(TRY(openAll(args.subspan(1))));
  return Value(NewIterator([fn, sources]() -> Result<IterStep> {
    auto row = TRY(stepAll(*sources));
    if (!row) return IterStep{};
    return produced(TRY(Apply(fn, *row)));
  }));
}

Result<Value> filterFn(OutputSink&, Args args) {
  if (args.size() != 2) return typeError("filter expected 2 arguments, got " + count(args.size()));
  Value pred = args[0];
  NextFn source = TRY(Iter(args[1]));
  return Value(NewIterator([pred, source]() -> Result<IterStep> {
    while (true) {
      IterStep s = TRY(source());
      if (!s.more) return IterStep{};
      bool keep;
      if (pred.IsNone()) {
        keep = Truthy(s.value);
      } else {
        Value arg[1] = {s.value};
        keep = Truthy(TRY(Apply(pred, arg)));
      }
      if (keep) return s;
    }
  }));
}

Result<Value> anyFn(OutputSink&, Args args) { return anyAll(args, false); }
Result<Value> allFn(OutputSink&, Args args) { return anyAll(args, true); }

}  // namespace builtins
