// The uncaught-exception report, laid out as CPython prints it: causes and
// contexts before the exception they lead to, and an exception group as a
// boxed tree of its members (at most 15 members per group and 10 levels).
//
// Everything a script can rewrite is walked with guards, so the report always
// ends: a cause or context already shown is not followed again (a circular
// chain stops there), a group met again inside itself is shown as a plain
// exception, and after kMaxReported exceptions the rest is left out.
#include "eval/excreport.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "object/exceptions/exc.h"
#include "object/exceptions/excgroup.h"
#include "object/classes/instance.h"
#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/exceptions/traceback.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace eval {

using namespace object;

namespace {

constexpr std::string_view kCauseSep = "\nThe above exception was the direct cause of the following exception:\n\n";
constexpr std::string_view kContextSep = "\nDuring handling of the above exception, another exception occurred:\n\n";
constexpr size_t kMaxGroupWidth = 15;
constexpr int kMaxGroupDepth = 10;
constexpr size_t kMaxReported = 1000;

Value field(const Value& exc, std::string_view name) {
  auto* i = exc.dyn<Instance>();
  const Value* v = i ? i->FindField(name) : nullptr;
  return v ? *v : Value();
}

std::string notesText(const Value& exc) {
  auto* i = exc.dyn<Instance>();
  const Value* notes = i ? i->FindField("__notes__") : nullptr;
  if (notes == nullptr) return {};
  std::optional<std::span<const Value>> items;
  if (auto* l = notes->dyn<object::List>()) items = l->items;
  else if (auto* t = notes->dyn<Tuple>()) items = t->items();
  if (!items) {
    auto r = ReprErr(*notes);
    return (r.ok() ? r.value() : std::string("<__notes__ repr() failed>")) + "\n";
  }
  std::string out;
  // Copied: a note's __str__ may change the list.
  std::vector<Value> copy(items->begin(), items->end());
  for (const Value& n : copy) {
    if (auto* s = n.dyn<Str>()) {
      out += s->view();
      out += "\n";
      continue;
    }
    auto r = DisplayErr(n);
    out += (r.ok() ? r.value() : std::string("<note str() failed>")) + "\n";
  }
  return out;
}

class Report {
 public:
  std::string out;

  // exc with its chain; line is its exception line (the top one keeps the
  // text the error was first shown with).
  void Format(const Value& exc, const std::string& line) {
    std::vector<std::pair<Value, std::string_view>> chain;  // (exception, separator after it)
    if (exc.IsHeap()) seen_.insert(exc.obj());
    for (Value cur = exc; cur.IsHeap();) {
      Value cause = field(cur, "__cause__"), context = field(cur, "__context__");
      if (!cause.IsNone()) {
        // A cause already shown ends the chain; its context is not shown.
        if (!cause.IsHeap() || !seen_.insert(cause.obj()).second) break;
        chain.emplace_back(cause, kCauseSep);
        cur = cause;
      } else if (context.IsHeap() && !Truthy(field(cur, "__suppress_context__")) && seen_.insert(context.obj()).second) {
        chain.emplace_back(context, kContextSep);
        cur = context;
      } else {
        break;
      }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      formatOne(it->first, ErrorText(Error::Raised(it->first)));
      emit(it->second);
    }
    formatOne(exc, line);
  }

 private:
  std::unordered_set<const Obj*> seen_;  // exceptions whose chain is shown
  std::vector<const Obj*> groups_;       // the groups being shown, outermost first
  int depth_ = 0;
  bool needClose_ = false;
  size_t reported_ = 0;

  std::string indent() const { return std::string(size_t(2 * depth_), ' '); }

  // Writes text line by line with the current indentation and margin.
  void emit(std::string_view text, char margin = '|') {
    std::string prefix = indent();
    if (depth_ > 0) prefix += std::string(1, margin) + " ";
    while (!text.empty()) {
      size_t nl = text.find('\n');
      size_t n = nl == std::string_view::npos ? text.size() : nl + 1;
      out += prefix;
      out.append(text.substr(0, n));
      text.remove_prefix(n);
    }
  }

  std::string entries(const Value& exc) {
    std::string s;
    for (const TracebackLine& e : TracebackLines(exc))
      s += "  File \"" + e.file + "\", line " + std::to_string(e.line) + ", in " + e.name + "\n";
    return s;
  }

  void formatOne(const Value& exc, const std::string& line) {
    ++reported_;
    bool group = IsExceptionGroup(exc) &&
                 std::find(groups_.begin(), groups_.end(), exc.obj()) == groups_.end();
    std::string tb = entries(exc);
    if (!group) {
      if (!tb.empty()) emit("Traceback (most recent call last):\n" + tb);
      emit(line + "\n" + notesText(exc));
      return;
    }
    if (depth_ > kMaxGroupDepth) {
      emit("... (max_group_depth is " + std::to_string(kMaxGroupDepth) + ")\n");
      return;
    }
    bool top = depth_ == 0;
    if (top) ++depth_;
    if (!tb.empty()) {
      emit("Exception Group Traceback (most recent call last):\n", top ? '+' : '|');
      emit(tb);
    }
    emit(line + "\n" + notesText(exc));
    groups_.push_back(exc.obj());
    std::vector<Value> members = egFields(exc.as<Instance>()).members;
    size_t n = std::min(members.size(), kMaxGroupWidth + 1);
    needClose_ = false;
    for (size_t i = 0; i < n; ++i) {
      bool truncated = i >= kMaxGroupWidth || reported_ >= kMaxReported;
      bool last = i == n - 1 || truncated;
      if (last) needClose_ = true;
      std::string title = truncated ? "..." : std::to_string(i + 1);
      out += indent() + (i == 0 ? "+-" : "  ") + "+---------------- " + title + " ----------------\n";
      ++depth_;
      if (!truncated) {
        Format(members[i], ErrorText(Error::Raised(members[i])));
      } else {
        size_t remaining = members.size() - i;
        emit("and " + std::to_string(remaining) + " more exception" + (remaining > 1 ? "s" : "") + "\n");
      }
      if (last && needClose_) {
        out += indent() + "+------------------------------------\n";
        needClose_ = false;
      }
      --depth_;
      if (truncated) break;
    }
    groups_.pop_back();
    if (top) depth_ = 0;
  }
};

}  // namespace

std::string FormatUncaught(const Error& err) {
  Report r;
  r.Format(err.is_raised() ? err.exc() : Value(), ErrorText(err));
  return r.out;
}

}  // namespace eval
