// String literals: one shared str per literal node.
//
// Evaluating a literal used to make a new str each time. Strs are
// immutable, so every evaluation of one node may give the same record, as
// a compiled program's constants do. The node caches a borrowed pointer;
// this table owns the records. The table is bounded: when it is full it
// drops everything and moves to a new generation, and each node's cache,
// which records the generation it was filled in, misses and refills. The
// records are strs (leaves), so the table can hold no cycle.
#include <vector>

#include "eval/interp.h"
#include "object/str.h"

namespace eval {

using namespace object;

namespace {

class LiteralTable {
 public:
  Value Share(const ast::StrLit* lit) {
    ast::LiteralCache& c = lit->Shared;
    if (c.generation == generation_) return Value(static_cast<Obj*>(static_cast<Str*>(c.str)));
    if (held_.size() >= kMaxRecords || bytes_ + lit->Value.size() > kMaxBytes) {
      held_.clear();
      bytes_ = 0;
      generation_++;
    }
    Ref<Str> s = NewStr(lit->Value);
    held_.push_back(s);
    bytes_ += lit->Value.size();
    c.str = s.get();
    c.generation = generation_;
    return Value(std::move(s));
  }

 private:
  static constexpr size_t kMaxRecords = size_t(1) << 20;
  static constexpr size_t kMaxBytes = size_t(64) << 20;
  std::vector<Ref<Str>> held_;
  size_t bytes_ = 0;
  uint64_t generation_ = 1;
};

}  // namespace

Value Interp::strLiteral(const ast::StrLit* lit) {
  static LiteralTable* table = new LiteralTable();  // never destroyed: nodes may outlive static destruction
  return table->Share(lit);
}

}  // namespace eval
