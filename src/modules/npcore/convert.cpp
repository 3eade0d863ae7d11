// Conversion entries: tolist, dtype, astype and copy. Every buffer they
// return owns its storage and is writable.
#include <cmath>

#include "builtins/common.h"
#include "modules/npcore/entries.h"
#include "modules/npcore/npbuf.h"
#include "object/containers/list.h"
#include "object/text/str.h"

namespace builtins::npcore {

using namespace object;
using array::Buffer;
using array::StoreKind;

namespace {

Result<Value> tolist(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "tolist"));
  size_t n = a->n();
  std::vector<Value> items;
  items.reserve(n);
  if (a->kind == StoreKind::I64) {
    for (size_t i = 0; i < n; i++) items.push_back(ElemValue(*a, i));
  } else {
    array::F64View x(*a);
    for (size_t i = 0; i < n; i++) items.push_back(NumberFor(x[i], a->dtype));
  }
  return Value(NewList(std::move(items)));
}

Result<Value> dtype(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "dtype"));
  return Value(NewStr(a->dtype));
}

Result<Value> astype(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "astype"));
  std::string to = TRY(StrArg(args, 1, "astype"));
  // "bool": every non-zero value (NaN included) is true; "int64": truncated
  // toward zero by the one guarded rule.
  return Wrap(array::Convert(*a, to));
}

Result<Value> copy(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "copy"));
  if (a->kind == StoreKind::I64) {
    Buffer b = array::FromI64(array::Store<int64_t>(a->i64.data(), a->n()));
    b.dtype = a->dtype;
    return Wrap(std::move(b));
  }
  array::F64View x(*a);
  Buffer b;
  b.dtype = a->dtype;
  b.f64 = array::Store<double>(x.data(), x.size());
  return Wrap(std::move(b));
}

}  // namespace

const EntryRow kConvertEntries[] = {
    {"tolist", tolist}, {"dtype", dtype}, {"astype", astype}, {"copy", copy}, {nullptr, nullptr},
};

}  // namespace builtins::npcore
