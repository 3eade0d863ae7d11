// The methods of the native iterator objects (iter(), enumerate, zip, map,
// filter, reversed, ...): the iterator protocol itself and the length
// hint, which is NotImplemented when the iterator does not know how many
// items are left.
#include "methods/tables.h"
#include "object/exceptions/exc.h"
#include "object/numbers/int.h"
#include "object/iteration/iter.h"

namespace methods {

using namespace object;

// Named, not anonymous: the folder is built as one unity file.
namespace iterator_methods_detail {

Result<Value> iteratorIter(const Value& self, Args) { return self; }

Result<Value> iteratorNext(const Value& self, Args) {
  IterStep step = TRY(self.as<Iterator>()->Next());
  if (!step.more) return Error::Raised(Value(NewStopIteration()));
  return std::move(step.value);
}

Result<Value> iteratorLengthHint(const Value& self, Args) {
  int64_t hint = self.as<Iterator>()->LenHint();
  if (hint < 0) return Value::NotImplemented();
  return Value::Int(hint);
}

}  // namespace iterator_methods_detail

using namespace iterator_methods_detail;

const MethodTable& IteratorMethods() {
  static const MethodTable t = {
      {"__iter__", iteratorIter},
      {"__next__", iteratorNext},
      {"__length_hint__", iteratorLengthHint},
  };
  return t;
}

}  // namespace methods
