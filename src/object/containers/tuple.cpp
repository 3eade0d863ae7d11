#include "object/containers/tuple.h"

namespace object {

std::optional<Value> Tuple::Field(std::string_view name) const {
  if (!named_) return std::nullopt;
  const auto& names = named_->field_names;
  for (size_t i = 0; i < names.size() && i < items_.size(); ++i) {
    if (names[i] == name) return items_[i];
  }
  return std::nullopt;
}

}  // namespace object
