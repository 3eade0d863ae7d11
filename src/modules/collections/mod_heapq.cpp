// The _heapq module: the heap operations under the embedded heapq module
// (which imports them over its own pure versions, as CPython does). Items
// are compared with `<` through the one comparison path of the object
// core, so instances with __lt__ and mixed numbers order as in scripts.
//
// A comparison may run script code that changes the list: the list is held
// by reference, its size is checked after every comparison ("list changed
// size during iteration") and positions are re-read, never kept as
// pointers into its storage.
#include <string>
#include <utility>
#include <vector>

#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/operators/binary.h"
#include "object/containers/indexconv.h"
#include "object/containers/tuple.h"
#include "object/exceptions/exc.h"
#include "object/containers/list.h"
#include "object/operators/truth.h"
#include "token/token.h"

namespace builtins {

using namespace object;

namespace {

constexpr int64_t kLessOp = int64_t(token::Type::Less);

// a < b for the min-heap, b < a for the max-heap.
[[gnu::noinline]] Result<bool> beforeSlow(const Value& l, const Value& r) {
  Value x = l, y = r;  // held while script code runs
  return Truthy(TRY(Binary(kLessOp, x, y)));
}

// Tuples of numbers and texts, the usual entries, settle in the sift
// itself: 1 or 0, or -1 when the full rules must decide. (The call and
// result around a settled comparison cost as much as the comparison.)
inline int leafBefore(const Value& l, const Value& r) {
  if (!l.Is(Kind::Tuple) || !r.Is(Kind::Tuple)) return -1;
  return LeafOrder(kLessOp, l.as<Tuple>()->items(), r.as<Tuple>()->items());
}

inline Result<bool> before(const Value& a, const Value& b, bool max) {
  const Value &l = max ? b : a, &r = max ? a : b;
  if (const int settled = leafBefore(l, r); settled >= 0) return settled == 1;
  return beforeSlow(l, r);
}

Error changedSize() { return Err("RuntimeError", "list changed size during iteration"); }
Error outOfRange() { return Err("IndexError", "index out of range"); }

// Moves the item at pos up towards startpos while it sorts before its parent.
Status siftDown(List& heap, size_t startpos, size_t pos, bool max) {
  size_t size = heap.items.size();
  if (pos >= size) return outOfRange();
  while (pos > startpos) {
    size_t parentpos = (pos - 1) >> 1;
    bool lt = TRY(before(heap.items[pos], heap.items[parentpos], max));
    if (heap.items.size() != size) return changedSize();
    if (!lt) break;
    heap.items[parentpos].swap(heap.items[pos]);
    pos = parentpos;
  }
  return Ok();
}

// Moves the smaller child up until pos is a leaf, then the item that was at
// pos back up to its place: fewer comparisons than stopping early.
Status siftUp(List& heap, size_t pos, bool max) {
  size_t endpos = heap.items.size();
  size_t startpos = pos;
  size_t limit = endpos >> 1;
  while (pos < limit) {
    size_t childpos = 2 * pos + 1;
    if (childpos + 1 < endpos) {
      bool lt = TRY(before(heap.items[childpos], heap.items[childpos + 1], max));
      if (heap.items.size() != endpos) return changedSize();
      if (!lt) childpos++;
    }
    heap.items[childpos].swap(heap.items[pos]);
    pos = childpos;
  }
  return siftDown(heap, startpos, pos, max);
}

// The heap argument, with CPython's texts for the one- and two-argument
// functions.
Result<List*> heapArg(Args args, size_t want, const char* name) {
  if (args.size() != want) {
    if (want == 1)
      return Err("TypeError", "_heapq." + std::string(name) + "() takes exactly one argument (" +
                                  std::to_string(args.size()) + " given)");
    return Err("TypeError", std::string(name) + " expected 2 arguments, got " + std::to_string(args.size()));
  }
  auto* heap = args[0].dyn<List>();
  if (heap == nullptr)
    return Err("TypeError", std::string(name) + "() argument" + (want == 1 ? "" : " 1") + " must be list, not " +
                                std::string(TypeName(args[0])));
  return heap;
}

Result<Value> heappush(const Value&, Args args) {
  List* heap = TRY(heapArg(args, 2, "heappush"));
  Ref<List> keep(heap);
  heap->items.push_back(args[1]);
  TRY(siftDown(*heap, 0, heap->items.size() - 1, false));
  return Value();
}

Result<Value> pop(Args args, const char* name, bool max) {
  List* heap = TRY(heapArg(args, 1, name));
  Ref<List> keep(heap);
  if (heap->items.empty()) return outOfRange();
  Value last = std::move(heap->items.back());
  heap->items.pop_back();
  if (heap->items.empty()) return last;
  Value top = std::exchange(heap->items[0], std::move(last));
  TRY(siftUp(*heap, 0, max));
  return top;
}

Result<Value> replace(Args args, const char* name, bool max) {
  List* heap = TRY(heapArg(args, 2, name));
  Ref<List> keep(heap);
  if (heap->items.empty()) return outOfRange();
  Value top = std::exchange(heap->items[0], args[1]);
  TRY(siftUp(*heap, 0, max));
  return top;
}

Result<Value> heappushpop(const Value&, Args args) {
  List* heap = TRY(heapArg(args, 2, "heappushpop"));
  Ref<List> keep(heap);
  if (heap->items.empty()) return args[1];
  bool lt = TRY(before(heap->items[0], args[1], false));
  if (!lt) return args[1];
  if (heap->items.empty()) return outOfRange();
  Value top = std::exchange(heap->items[0], args[1]);
  TRY(siftUp(*heap, 0, false));
  return top;
}

// The highest power of two not above n.
size_t topBit(size_t n) {
  size_t bit = 1;
  while (bit <= n >> 1) bit <<= 1;
  return bit;
}

// Heapify bottom-up. Large heaps sift each subtree as soon as both of its
// halves are heaps, walking the bottom rows left to right in pieces that
// stay in cache; the order of sifts (and so the resulting arrangement) is
// CPython's.
Status heapifyList(List& heap, bool max) {
  size_t n = heap.items.size();
  if (n <= 2500) {
    for (size_t i = n >> 1; i-- > 0;) TRY(siftUp(heap, i, max));
    return Ok();
  }
  size_t m = n >> 1;                    // first childless node
  size_t leftmost = topBit(m + 1) - 1;  // leftmost node of m's row
  size_t mhalf = m >> 1;                // parent of the first childless node
  auto siftRun = [&](size_t i) -> Status {
    for (size_t j = i;; j >>= 1) {
      TRY(siftUp(heap, j, max));
      if (!(j & 1)) break;
    }
    return Ok();
  };
  for (size_t i = leftmost; i-- > mhalf;) TRY(siftRun(i));
  for (size_t i = m; i-- > leftmost;) TRY(siftRun(i));
  return Ok();
}

Result<Value> heapify(Args args, const char* name, bool max) {
  List* heap = TRY(heapArg(args, 1, name));
  Ref<List> keep(heap);
  TRY(heapifyList(*heap, max));
  return Value();
}

Result<Value> heappop(const Value&, Args args) { return pop(args, "heappop", false); }
Result<Value> heapreplace(const Value&, Args args) { return replace(args, "heapreplace", false); }
Result<Value> heapifyMin(const Value&, Args args) { return heapify(args, "heapify", false); }
Result<Value> heappopMax(const Value&, Args args) { return pop(args, "_heappop_max", true); }
Result<Value> heapreplaceMax(const Value&, Args args) { return replace(args, "_heapreplace_max", true); }
Result<Value> heapifyMax(const Value&, Args args) { return heapify(args, "_heapify_max", true); }

}  // namespace

Ref<Module> HeapqModule() {
  return ModuleBuilder("_heapq")
      .fn("heappush", heappush)
      .fn("heappop", heappop)
      .fn("heapreplace", heapreplace)
      .fn("heappushpop", heappushpop)
      .fn("heapify", heapifyMin)
      .fn("_heappop_max", heappopMax)
      .fn("_heapreplace_max", heapreplaceMax)
      .fn("_heapify_max", heapifyMax)
      .build();
}

}  // namespace builtins
