#include "object/intern.h"

#include <string>
#include <unordered_map>

namespace object {

namespace {

// Keys view the text of the records, which live as long as the table.
std::unordered_map<std::string_view, Str*>& table() {
  static auto* t = new std::unordered_map<std::string_view, Str*>();
  return *t;
}

}  // namespace

Ref<Str> Intern(std::string_view name) {
  auto& t = table();
  auto it = t.find(name);
  if (it != t.end()) return Ref<Str>(it->second);
  Str* s = new Str(std::string(name));
  s->Retain();  // the table's reference, never released
  s->mark_interned();
  t.emplace(s->view(), s);
  return Ref<Str>(s);
}

Ref<Str> Intern(const Str* s) {
  if (s->interned()) return Ref<Str>(const_cast<Str*>(s));
  return Intern(s->view());
}

}  // namespace object
