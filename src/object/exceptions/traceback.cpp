// Traceback entries as script-visible instances.
#include "object/exceptions/traceback.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "object/containers/dict.h"
#include "object/functions/builtinmethod.h"
#include "object/exceptions/exc.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/namespaces/intern.h"
#include "object/text/str.h"

namespace object {

namespace {

Class* bareClass(const char* name) {
  auto* c = new Class(name, {});
  c->Retain();  // process-wide, like the exception classes
  return c;
}

struct TracebackNames {
  Ref<Str> traceback = Intern("__traceback__"), tb_frame = Intern("tb_frame"), tb_lineno = Intern("tb_lineno"),
           tb_lasti = Intern("tb_lasti"), tb_next = Intern("tb_next"), tb_colno = Intern("tb_colno"),
           tb_end_colno = Intern("tb_end_colno"), frame_id = Intern("_kr_frame_id"), f_globals = Intern("f_globals"),
           f_locals = Intern("f_locals"), f_lineno = Intern("f_lineno"), f_back = Intern("f_back"),
           f_code = Intern("f_code"), co_filename = Intern("co_filename"), co_name = Intern("co_name"),
           code = Intern("_kr_code"), trail = Intern("<traceback trail>");
};

const TracebackNames& tracebackNames() {
  static const TracebackNames* n = new TracebackNames();
  return *n;
}

// Layout slots of the fields an entry is built with. An exception leaves
// every frame it passes through with one entry, so entries are filled by
// slot: a class's layout only grows, so the slots stay right even after
// scripts add fields of their own.
//
// An entry holds its code object (`_kr_code`); its frame stub is made when
// `tb_frame` is first read, and the stub's namespaces when they are first
// read (the classes' native __getattr__), so an exception caught a few
// frames up never builds them.
struct TracebackSlots {
  int64_t tb_frame, tb_lineno, tb_lasti, tb_next, frame_id, tb_colno, tb_end_colno, code;
  int64_t f_globals, f_locals, f_lineno, f_back, f_code;
  int64_t co_filename, co_name;
};

const TracebackSlots& tracebackSlots() {
  static const TracebackSlots s = [] {
    const TracebackNames& n = tracebackNames();
    FieldLayout& tb = TracebackClass()->layout;
    FieldLayout& fr = FrameClass()->layout;
    FieldLayout& co = CodeClass()->layout;
    return TracebackSlots{tb.Add(n.tb_frame), tb.Add(n.tb_lineno),   tb.Add(n.tb_lasti),    tb.Add(n.tb_next),
                 tb.Add(n.frame_id), tb.Add(n.tb_colno),    tb.Add(n.tb_end_colno), tb.Add(n.code), fr.Add(n.f_globals),
                 fr.Add(n.f_locals), fr.Add(n.f_lineno),    fr.Add(n.f_back),      fr.Add(n.f_code),
                 co.Add(n.co_filename), co.Add(n.co_name)};
  }();
  return s;
}

// Sets the fields of a fresh instance by slot, the highest first so that its
// slot array grows once.
void fillSlots(Instance* inst, std::initializer_list<std::pair<int64_t, Value>> fields) {
  int64_t top = -1;
  for (auto& [slot, v] : fields) top = std::max(top, slot);
  for (auto& [slot, v] : fields)
    if (slot == top) inst->SetFieldAt(slot, v);
  for (auto& [slot, v] : fields)
    if (slot != top) inst->SetFieldAt(slot, v);
}

Ref<Instance> frameStub(int64_t line, Value code) {
  const TracebackSlots& s = tracebackSlots();
  auto f = NewInstance(FrameClass());
  fillSlots(f.get(), {{s.f_lineno, MakeInt(line)}, {s.f_back, Value()}, {s.f_code, std::move(code)}});
  return f;
}

Ref<Instance> entry(Value code, int64_t line, Value next) {
  const TracebackSlots& s = tracebackSlots();
  auto tb = NewInstance(TracebackClass());
  fillSlots(tb.get(), {{s.tb_lineno, MakeInt(line)},
                  {s.tb_lasti, MakeInt(0)},
                  {s.tb_next, std::move(next)},
                  {s.code, std::move(code)}});
  return tb;
}

// The instance and the attribute name a native __getattr__ was called with.
Result<std::pair<Instance*, const Str*>> getattrArgs(Args args, Class* cls) {
  auto* inst = args.size() == 2 ? args[0].dyn<Instance>() : nullptr;
  auto* name = args.size() == 2 ? args[1].dyn<Str>() : nullptr;
  if (inst == nullptr || name == nullptr || inst->cls() != cls)
    return Err("TypeError", "__getattr__ expects an instance of '" + cls->name + "' and a str");
  return std::pair<Instance*, const Str*>(inst, name);
}

Error noAttribute(const Class* cls, const Str* name) {
  return Err("AttributeError", "'" + cls->name + "' object has no attribute '" + std::string(name->view()) + "'");
}

// tb_frame of an entry, made at its first read.
Result<Value> tracebackGetattr(const Value&, Args args) {
  auto [tb, name] = TRY(getattrArgs(args, TracebackClass()));
  const TracebackNames& n = tracebackNames();
  if (name->view() != n.tb_frame->view()) return noAttribute(tb->cls(), name);
  const TracebackSlots& s = tracebackSlots();
  const Value* line = tb->FieldAt(s.tb_lineno);
  const Value* code = tb->FieldAt(s.code);
  Value frame(frameStub(line && line->IsSmallInt() ? line->AsSmallInt() : 0, code ? *code : Value()));
  tb->SetField(n.tb_frame, frame);
  return frame;
}

// f_globals and f_locals of a frame stub: empty dicts, made at their first read.
Result<Value> frameGetattr(const Value&, Args args) {
  auto [frame, name] = TRY(getattrArgs(args, FrameClass()));
  const TracebackNames& n = tracebackNames();
  const Ref<Str>* field = name->view() == n.f_globals->view()  ? &n.f_globals
                         : name->view() == n.f_locals->view() ? &n.f_locals
                                                              : nullptr;
  if (field == nullptr) return noAttribute(frame->cls(), name);
  Value dict(NewDict());
  frame->SetField(*field, dict);
  return dict;
}

Class* classWithGetattr(const char* name, NativeMethod getattr) {
  Class* c = bareClass(name);
  c->attrs.Set(Intern("__getattr__"), Value(New<BuiltinMethod>(Value(), getattr, "__getattr__")));
  return c;
}

// One code object per (file, function name), as each function has one:
// entries of the same function share it. The table is bounded; when full
// it starts again (a new code object for a name is only a new identity).
class SharedCodeObjects {
 public:
  Value Get(std::string_view file, std::string_view name) {
    // Exceptions usually leave the same few functions again and again: the
    // code objects found last answer without hashing the two texts.
    for (const Node* n : recent_)
      if (n != nullptr && n->first.name == name && n->first.file == file) return Value(n->second);
    const Node* found;
    if (auto it = table_.find(KeyView{file, name}); it != table_.end()) {
      found = &*it;
    } else {
      if (table_.size() >= kMaxEntries) {
        table_.clear();
        recent_.fill(nullptr);
      }
      const TracebackSlots& s = tracebackSlots();
      auto code = NewInstance(CodeClass());
      fillSlots(code.get(), {{s.co_filename, Value(NewStr(file))}, {s.co_name, Value(NewStr(name))}});
      found = &*table_.emplace(Key{std::string(file), std::string(name)}, std::move(code)).first;
    }
    recent_[next_] = found;
    next_ = (next_ + 1) % recent_.size();
    return Value(found->second);
  }

 private:
  static constexpr size_t kMaxEntries = 4096;
  struct Key {
    std::string file, name;
  };
  struct KeyView {
    std::string_view file, name;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const {
      size_t h = std::hash<std::string_view>{}(k.file);
      return h ^ (std::hash<std::string_view>{}(k.name) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
    size_t operator()(const Key& k) const { return (*this)(KeyView{k.file, k.name}); }
  };
  struct Eq {
    using is_transparent = void;
    static KeyView view(const Key& k) { return {k.file, k.name}; }
    static KeyView view(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return view(a).file == view(b).file && view(a).name == view(b).name;
    }
  };
  using Node = std::pair<const Key, Ref<Instance>>;
  std::unordered_map<Key, Ref<Instance>, Hash, Eq> table_;
  // The entries found last (map nodes stay put until the table is cleared).
  std::array<const Node*, 4> recent_{};
  size_t next_ = 0;
};


// The field as an Instance of cls, or null.
Instance* instanceField(const Instance* owner, const Str* field, Class* cls) {
  const Value* v = owner->FindField(field);
  auto* i = v ? v->dyn<Instance>() : nullptr;
  return i && i->cls() == cls ? i : nullptr;
}

std::string strField(const Instance* owner, const Str* field, std::string_view fallback) {
  const Value* v = owner ? owner->FindField(field) : nullptr;
  auto* s = v ? v->dyn<Str>() : nullptr;
  return s ? std::string(s->view()) : std::string(fallback);
}

}  // namespace

Value SharedCodeObject(std::string_view file, std::string_view name) {
  static SharedCodeObjects* codes = new SharedCodeObjects();  // never destroyed: its records are process-wide
  return codes->Get(file.empty() ? std::string_view("<string>") : file, name);
}

Class* TracebackClass() {
  static Class* c = classWithGetattr("traceback", tracebackGetattr);
  return c;
}
Class* FrameClass() {
  static Class* c = classWithGetattr("frame", frameGetattr);
  return c;
}
Class* CodeClass() {
  static Class* c = bareClass("code");
  return c;
}

namespace {

// The traceback entry of exc's chain: the field when it holds an entry,
// else none (a script may have stored anything there).
Value headEntry(const Instance* exc) {
  Instance* head = instanceField(exc, tracebackNames().traceback.get(), TracebackClass());
  return head ? Value(Ref<Instance>(head)) : Value();
}

// Whether entry v (an entry instance or a trail node) records frame_id.
bool sameFrame(const Value& v, int64_t frame_id) {
  if (auto* node = v.dyn<TracebackTrail>()) return node->frame_id == frame_id;
  auto* head = v.dyn<Instance>();
  const Value* id = head ? head->FindField(tracebackNames().frame_id.get()) : nullptr;
  if (id == nullptr) return false;
  std::optional<int64_t> got;
  if (id->IsSmallInt()) got = id->AsSmallInt();
  else if (id->IsBool()) got = id->AsBool() ? 1 : 0;
  return got && *got == frame_id;
}

// The entry instance of one trail node, in front of next.
Ref<Instance> entryOf(const TracebackTrail& node, Value next) {
  const TracebackSlots& s = tracebackSlots();
  Ref<Instance> tb = entry(node.code, node.line, std::move(next));
  if (node.with_columns)
    fillSlots(tb.get(), {{s.frame_id, MakeInt(node.frame_id)}, {s.tb_colno, MakeInt(node.col)},
                         {s.tb_end_colno, MakeInt(node.end_col)}});
  else
    tb->SetFieldAt(s.frame_id, MakeInt(node.frame_id));
  return tb;
}

// The entries of a trail, outermost first, in front of the entry chain the
// trail ends in.
Value entriesOf(const Value& trail) {
  std::vector<const TracebackTrail*> nodes;
  Value v = trail;
  for (; v.Is(Kind::Traceback); v = v.as<TracebackTrail>()->next) nodes.push_back(v.as<TracebackTrail>());
  Value chain = v;
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) chain = Value(entryOf(**it, std::move(chain)));
  return chain;
}

}  // namespace

void TracebackTrail::Traverse(Visitor& v) {
  if (next.IsHeap()) v.Visit(next.obj());
  if (code.IsHeap()) v.Visit(code.obj());
}

void TracebackTrail::Clear() {
  next = Value();
  code = Value();
}

void PushTraceback(const Value& e, std::string_view file, std::string_view fn, int64_t line) {
  if (!IsExceptionInstance(e)) return;
  auto* exc = e.as<Instance>();
  SettleTraceback(exc);
  exc->SetField(tracebackNames().traceback, Value(entry(SharedCodeObject(file, fn), line, headEntry(exc))));
}

void PushTracebackAt(const Value& e, std::string_view file, std::string_view name, int64_t line, int64_t col,
                     int64_t end_col, int64_t frame_id, bool with_columns) {
  PushTracebackCode(e, SharedCodeObject(file, name), line, col, end_col, frame_id, with_columns);
}

void PushTracebackCode(const Value& e, Value code, int64_t line, int64_t col, int64_t end_col, int64_t frame_id,
                       bool with_columns) {
  if (!IsExceptionInstance(e)) return;
  const TracebackNames& n = tracebackNames();
  auto* exc = e.as<Instance>();
  // A field the script wrote (or a read made) is newer than any trail;
  // the new node goes in front of whichever holds the chain. A dictionary
  // shows every field it holds, so there the entry is made at once.
  const bool inField = exc->has_dict() || exc->FindField(n.traceback.get()) != nullptr;
  Value next;
  if (inField) next = headEntry(exc);
  else if (const Value* trail = exc->FindField(n.trail.get()); trail && trail->Is(Kind::Traceback)) next = *trail;
  if (next.IsHeap() && sameFrame(next, frame_id)) return;
  auto node = New<TracebackTrail>();
  node->next = std::move(next);
  node->code = std::move(code);
  node->line = line;
  node->col = col;
  node->end_col = end_col;
  node->frame_id = frame_id;
  node->with_columns = with_columns;
  if (exc->has_dict()) {
    exc->SetField(n.traceback, entriesOf(Value(std::move(node))));
    return;
  }
  if (inField) exc->DeleteField(n.traceback.get());
  exc->SetField(n.trail, Value(std::move(node)));
}

Value ExceptionTraceback(Instance* exc) {
  const TracebackNames& n = tracebackNames();
  if (const Value* trail = exc->FindField(n.trail.get())) {
    Value t = *trail;
    exc->DeleteField(n.trail.get());
    if (exc->FindField(n.traceback.get()) == nullptr && t.Is(Kind::Traceback))
      exc->SetField(n.traceback, entriesOf(t));
  }
  const Value* field = exc->FindField(n.traceback.get());
  return field ? *field : Value();
}

void SettleTraceback(Instance* exc) {
  if (exc->FindField(tracebackNames().trail.get()) != nullptr) ExceptionTraceback(exc);
}

Value TracebackStub() { return Value(entry(Value(), 0, Value())); }

std::vector<TracebackLine> TracebackLines(const Value& e) {
  std::vector<TracebackLine> out;
  auto* exc = e.dyn<Instance>();
  if (exc == nullptr) return out;
  const TracebackNames& n = tracebackNames();
  SettleTraceback(exc);
  std::unordered_set<const Instance*> seen;
  for (Instance* tb = instanceField(exc, n.traceback.get(), TracebackClass()); tb != nullptr && seen.insert(tb).second;
       tb = instanceField(tb, n.tb_next.get(), TracebackClass())) {
    TracebackLine line;
    const Value* no = tb->FindField(n.tb_lineno.get());
    if (no && no->IsSmallInt()) line.line = no->AsSmallInt();
    // The frame stub when one was made (scripts may have changed it), else
    // the entry's own code object.
    Instance* frame = instanceField(tb, n.tb_frame.get(), FrameClass());
    Instance* code = frame ? instanceField(frame, n.f_code.get(), CodeClass()) : instanceField(tb, n.code.get(), CodeClass());
    line.file = strField(code, n.co_filename.get(), "<string>");
    line.name = strField(code, n.co_name.get(), "<module>");
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace object
