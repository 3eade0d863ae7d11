// The uncaught-exception report. Causes and contexts are printed before the
// exception they lead to, as CPython prints them; a chain that scripts made
// circular is cut at the first exception already shown, so the report always
// ends.
#include "eval/excreport.h"

#include <unordered_set>
#include <vector>

#include "object/exc.h"
#include "object/instance.h"
#include "object/list.h"
#include "object/repr.h"
#include "object/str.h"
#include "object/traceback.h"
#include "object/truth.h"
#include "object/tuple.h"

namespace eval {

using namespace object;

namespace {

constexpr std::string_view kCauseSep = "\nThe above exception was the direct cause of the following exception:\n\n";
constexpr std::string_view kContextSep = "\nDuring handling of the above exception, another exception occurred:\n\n";

// A field that is present and not None.
Value linked(const Value& exc, std::string_view field) {
  auto* i = exc.dyn<Instance>();
  const Value* v = i ? i->FindField(field) : nullptr;
  return v ? *v : Value();
}

void appendNotes(std::string& out, const Value& exc) {
  auto* i = exc.dyn<Instance>();
  const Value* notes = i ? i->FindField("__notes__") : nullptr;
  if (notes == nullptr) return;
  const std::vector<Value>* items = nullptr;
  if (auto* l = notes->dyn<List>()) items = &l->items;
  else if (auto* t = notes->dyn<Tuple>()) items = &t->items();
  if (items == nullptr) {
    auto r = ReprErr(*notes);
    out += (r.ok() ? r.value() : std::string("<__notes__ repr() failed>")) + "\n";
    return;
  }
  // Copied: a note's __str__ may change the list.
  std::vector<Value> copy = *items;
  for (const Value& n : copy) {
    if (auto* s = n.dyn<Str>()) {
      out += s->value() + "\n";
      continue;
    }
    auto r = DisplayErr(n);
    out += (r.ok() ? r.value() : std::string("<note str() failed>")) + "\n";
  }
}

void appendOne(std::string& out, const Value& exc, const std::string& line) {
  std::vector<TracebackLine> tb = TracebackLines(exc);
  if (!tb.empty()) {
    out += "Traceback (most recent call last):\n";
    for (const TracebackLine& e : tb)
      out += "  File \"" + e.file + "\", line " + std::to_string(e.line) + ", in " + e.name + "\n";
  }
  out += line + "\n";
  appendNotes(out, exc);
}

}  // namespace

std::string FormatUncaught(const Error& err) {
  // The chain from the exception back to its first cause or context, each
  // with the separator printed after it; walked before anything is printed.
  Value exc = err.is_raised() ? err.exc() : Value();
  std::vector<std::pair<Value, std::string_view>> chain;
  std::unordered_set<const Obj*> seen;
  for (Value cur = exc; cur.IsHeap() && seen.insert(cur.obj()).second;) {
    Value cause = linked(cur, "__cause__");
    Value context = linked(cur, "__context__");
    if (!cause.IsNone()) {
      // A cause already shown ends the chain; its context is not shown.
      if (!cause.IsHeap() || seen.count(cause.obj())) break;
      chain.emplace_back(cause, kCauseSep);
      cur = cause;
    } else if (context.IsHeap() && !Truthy(linked(cur, "__suppress_context__")) && !seen.count(context.obj())) {
      chain.emplace_back(context, kContextSep);
      cur = context;
    } else {
      break;
    }
  }
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    appendOne(out, it->first, ErrorText(Error::Raised(it->first)));
    out += it->second;
  }
  appendOne(out, exc, ErrorText(err));
  return out;
}

}  // namespace eval
