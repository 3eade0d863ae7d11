/*
 * Makes tuples that may carry a naming and finds items by field name; Create goes through
 * CreateMoved, which moves the items into a block from Allocate.
 */
#include "object/containers/tuple.h"

namespace object {

Tuple* Tuple::Allocate(size_t n, std::shared_ptr<const NamedTupleType> named) {
  void* block = FreeBlocks::Take(BlockBytes(n));
  return ::new (block) Tuple(n, std::move(named));
}

Ref<Tuple> Tuple::Create(std::vector<Value> items, std::shared_ptr<const NamedTupleType> named) {
  return CreateMoved(items, std::move(named));
}

Ref<Tuple> Tuple::CreateMoved(std::span<Value> items, std::shared_ptr<const NamedTupleType> named) {
  if (!named) return CreateMoved(items);
  return Filled(Allocate(items.size(), std::move(named)), items);
}

std::optional<Value> Tuple::Field(std::string_view name) const {
  if (!named_) return std::nullopt;
  const auto& names = named_->field_names;
  // Names may outnumber items: with a, b, c over two items, c is not found rather than read past
  // the block.
  for (size_t i = 0; i < names.size() && i < size_; ++i) {
    if (names[i] == name) return slots()[i];
  }
  return std::nullopt;
}

}  // namespace object
