#include "object/namespaces/intern.h"

#include <string>
#include <unordered_map>

namespace object {

namespace {

// Keys view the text of the records; a record leaves the table when it is
// freed (only unpinned ones ever are), so no key outlives its text.
std::unordered_map<std::string_view, Str*>& table() {
  static auto* t = new std::unordered_map<std::string_view, Str*>();
  return *t;
}

Str* pin(Str* s) {
  if (!s->pinned()) {
    s->Retain();  // the table's reference, never released
    s->mark_pinned();
  }
  return s;
}

}  // namespace

Str::~Str() {
  if (!interned()) return;
  auto& t = table();
  if (auto it = t.find(view()); it != t.end() && it->second == this) t.erase(it);
}

Ref<Str> Intern(std::string_view name) {
  auto& t = table();
  auto it = t.find(name);
  if (it != t.end()) return Ref<Str>(pin(it->second));
  Ref<Str> made = Str::Create(name);
  Str* s = made.get();
  s->mark_interned();
  t.emplace(s->view(), s);
  return Ref<Str>(pin(s));
}

Ref<Str> Intern(const Str* s) {
  if (s->interned()) return Ref<Str>(pin(const_cast<Str*>(s)));
  return Intern(s->view());
}

Ref<Str> InternRuntime(const Str* s) {
  if (s->interned()) return Ref<Str>(const_cast<Str*>(s));
  auto& t = table();
  if (auto it = t.find(s->view()); it != t.end()) return Ref<Str>(it->second);
  // The script's own record becomes the interned one: its text never changes.
  auto* own = const_cast<Str*>(s);
  own->mark_interned();
  t.emplace(own->view(), own);
  return Ref<Str>(own);
}

}  // namespace object
