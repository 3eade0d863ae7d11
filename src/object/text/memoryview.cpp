/*
 * Builds views that share a bytes or bytearray value's storage, and implements their methods,
 * which read the bytes through data() at call time and return independent copies.
 */
#include "object/text/memoryview.h"

#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/text/str.h"

namespace object {

Ref<MemoryView> NewMemoryView(const Value& of) {
  if (auto* mv = of.dyn<MemoryView>()) {
    // The length is the clipped one: a window of 8 bytes at offset 4 over a bytearray since cut to
    // 10 gives a new window of 6, which stays 6 if the bytearray grows again.
    if (mv->windowed()) return New<MemoryView>(mv->source(), mv->read_only(), mv->offset(), mv->data().size());
    // Left unwindowed, so the new view keeps following the source's size.
    return New<MemoryView>(mv->source(), mv->read_only());
  }
  return New<MemoryView>(of, of.Is(Kind::Bytes));
}

namespace {

Result<Value> mvToBytes(const Value& recv, Args) {
  return Value(NewBytes(std::string(recv.as<MemoryView>()->data())));
}

Result<Value> mvHex(const Value& recv, Args args) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string_view data = recv.as<MemoryView>()->data();
  std::string_view sep;
  if (!args.empty())
    if (auto* s = args[0].dyn<Str>()) sep = s->view();
  std::string out;
  out.reserve(data.size() * (2 + sep.size()));
  for (size_t i = 0; i < data.size(); ++i) {
    if (i) out.append(sep);
    // Where char is signed, 0xAB would be negative and index before kDigits; unsigned, it splits
    // into 10 and 11, giving "ab".
    auto b = static_cast<unsigned char>(data[i]);
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return Value(NewStr(std::move(out)));
}

Result<Value> mvToList(const Value& recv, Args) {
  std::string_view data = recv.as<MemoryView>()->data();
  std::vector<Value> items;
  items.reserve(data.size());
  for (unsigned char b : data) items.push_back(MakeInt(b));
  return Value(NewList(std::move(items)));
}

}  // namespace

const MethodTable& MemoryViewMethods() {
  static const MethodTable table = {
      {"tobytes", mvToBytes},
      {"hex", mvHex},
      {"tolist", mvToList},
  };
  return table;
}

}  // namespace object
