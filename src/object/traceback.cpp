// Traceback entries as script-visible instances.
#include "object/traceback.h"

#include <optional>
#include <unordered_set>

#include "object/dict.h"
#include "object/exc.h"
#include "object/instance.h"
#include "object/int.h"
#include "object/intern.h"
#include "object/str.h"

namespace object {

namespace {

// Made once per class through the function-local statics below, so each kind of instance has one
// Class pointer and instanceField can tell kinds apart by comparing pointers.
Class* bareClass(const char* name) {
  auto* c = new Class(name, {});
  c->Retain();  // process-wide, like the exception classes
  return c;
}

// Holding the interned strings as Refs keeps them alive, so the raw pointers handed to FindField
// stay valid.
struct Names {
  Ref<Str> traceback = Intern("__traceback__"), tb_frame = Intern("tb_frame"), tb_lineno = Intern("tb_lineno"),
           tb_lasti = Intern("tb_lasti"), tb_next = Intern("tb_next"), tb_colno = Intern("tb_colno"),
           tb_end_colno = Intern("tb_end_colno"), frame_id = Intern("_kr_frame_id"), f_globals = Intern("f_globals"),
           f_locals = Intern("f_locals"), f_lineno = Intern("f_lineno"), f_back = Intern("f_back"),
           f_code = Intern("f_code"), co_filename = Intern("co_filename"), co_name = Intern("co_name");
};

// The table is allocated once and never freed, so the names remain usable while other statics are
// being destroyed at exit.
const Names& tracebackNames() {
  static const Names* n = new Names();
  return *n;
}

// A frame with no live state: globals and locals are new empty dicts and f_back is an empty Value.
// code may be an empty Value too, as TracebackStub passes.
Ref<Instance> frameStub(int64_t line, Value code) {
  const Names& n = tracebackNames();
  auto f = NewInstance(FrameClass());
  f->SetField(n.f_globals, Value(NewDict()));
  f->SetField(n.f_locals, Value(NewDict()));
  f->SetField(n.f_lineno, MakeInt(line));
  f->SetField(n.f_back, Value());
  f->SetField(n.f_code, std::move(code));
  return f;
}

// Builds one link of the chain; next is the older entry, or an empty Value at the end. The column
// and frame id fields are not set here, PushTracebackAt adds them afterwards.
Ref<Instance> entry(Value frame, int64_t line, Value next) {
  const Names& n = tracebackNames();
  auto tb = NewInstance(TracebackClass());
  tb->SetField(n.tb_frame, std::move(frame));
  tb->SetField(n.tb_lineno, MakeInt(line));
  tb->SetField(n.tb_lasti, MakeInt(0));
  tb->SetField(n.tb_next, std::move(next));
  return tb;
}

// The field as an Instance of cls, or null.
Instance* instanceField(const Instance* owner, const Str* field, Class* cls) {
  const Value* v = owner->FindField(field);
  auto* i = v ? v->dyn<Instance>() : nullptr;
  // The class must match exactly, so a field holding some other value reads as null and simply
  // ends a walk.
  return i && i->cls() == cls ? i : nullptr;
}

// owner may be null, which lets callers pass on a failed instanceField lookup and get the
// fallback.
std::string strField(const Instance* owner, const Str* field, std::string_view fallback) {
  const Value* v = owner ? owner->FindField(field) : nullptr;
  auto* s = v ? v->dyn<Str>() : nullptr;
  return s ? s->value() : std::string(fallback);
}

}  // namespace

Class* TracebackClass() {
  static Class* c = bareClass("traceback");
  return c;
}
Class* FrameClass() {
  static Class* c = bareClass("frame");
  return c;
}
Class* CodeClass() {
  static Class* c = bareClass("code");
  return c;
}

void PushTraceback(const Value& e, std::string_view file, std::string_view fn, int64_t line) {
  if (!IsExceptionInstance(e)) return;
  const Names& n = tracebackNames();
  auto* exc = e.as<Instance>();
  Value prev;
  // The old head must be taken before the field is overwritten below. If the field holds anything
  // but a traceback, prev stays empty and the chain starts anew.
  if (Instance* head = instanceField(exc, n.traceback.get(), TracebackClass())) prev = Value(Ref<Instance>(head));
  auto code = NewInstance(CodeClass());
  code->SetField(n.co_filename, Value(NewStr(file.empty() ? std::string_view("<string>") : file)));
  code->SetField(n.co_name, Value(NewStr(fn)));
  exc->SetField(n.traceback, Value(entry(Value(frameStub(line, Value(std::move(code)))), line, std::move(prev))));
}

// Like PushTraceback, but adds at most one entry for successive pushes from one frame. Only the
// head is compared: ids 7, 7, 8 give two entries, while 7, 8, 7 give three. The entry already
// there keeps its first line and columns.
void PushTracebackAt(const Value& e, std::string_view file, std::string_view fn, int64_t line, int64_t col,
                     int64_t end_col, int64_t frame_id, bool with_columns) {
  if (!IsExceptionInstance(e)) return;
  const Names& n = tracebackNames();
  auto* exc = e.as<Instance>();
  if (Instance* head = instanceField(exc, n.traceback.get(), TracebackClass())) {
    // Entries made by plain PushTraceback carry no id and so never suppress a push.
    if (const Value* id = head->FindField(n.frame_id.get())) {
      std::optional<int64_t> got;
      if (id->IsSmallInt()) got = id->AsSmallInt();
      else if (id->IsBool()) got = id->AsBool() ? 1 : 0;
      // An id that is neither a small int nor a bool leaves got empty, and the push goes ahead.
      if (got && *got == frame_id) return;
    }
  }
  PushTraceback(e, file, fn, line);
  // The head is looked up again because PushTraceback has just put a new entry in front.
  Instance* head = instanceField(exc, n.traceback.get(), TracebackClass());
  if (head == nullptr) return;
  head->SetField(n.frame_id, MakeInt(frame_id));
  if (with_columns) {
    head->SetField(n.tb_colno, MakeInt(col));
    head->SetField(n.tb_end_colno, MakeInt(end_col));
  }
}

Value TracebackStub() { return Value(entry(Value(frameStub(0, Value())), 0, Value())); }

// Lists the entries from the head, so the most recently pushed comes first. A value that is not an
// instance, or has no traceback, gives an empty list.
std::vector<TracebackLine> TracebackLines(const Value& e) {
  std::vector<TracebackLine> out;
  auto* exc = e.dyn<Instance>();
  if (exc == nullptr) return out;
  const Names& n = tracebackNames();
  std::unordered_set<const Instance*> seen;
  // seen stops the walk at the first repeated entry, so a tb_next chain that loops back on itself
  // still ends.
  for (Instance* tb = instanceField(exc, n.traceback.get(), TracebackClass()); tb != nullptr && seen.insert(tb).second;
       tb = instanceField(tb, n.tb_next.get(), TracebackClass())) {
    TracebackLine line;
    const Value* no = tb->FindField(n.tb_lineno.get());
    // Any other value leaves the line number at the default of TracebackLine.
    if (no && no->IsSmallInt()) line.line = no->AsSmallInt();
    Instance* frame = instanceField(tb, n.tb_frame.get(), FrameClass());
    Instance* code = frame ? instanceField(frame, n.f_code.get(), CodeClass()) : nullptr;
    line.file = strField(code, n.co_filename.get(), "<string>");
    line.name = strField(code, n.co_name.get(), "<module>");
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace object
