// Bump allocation for syntax trees.
//
// A parse allocates tens of thousands of small nodes that all die together,
// so nodes come from large blocks and are never freed one by one: node types
// hold only trivially destructible members (pointers, spans, string views
// into the arena, numbers), and the arena's destructor releases the blocks.
// Whoever keeps a node keeps the arena (through the Program that owns it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ast {

class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() {
    for (const Held& h : held_) h.release(h.p);
  }

  void* Allocate(size_t size, size_t align = alignof(std::max_align_t)) {
    uintptr_t p = (reinterpret_cast<uintptr_t>(cur_) + (align - 1)) & ~(uintptr_t(align) - 1);
    if (cur_ == nullptr || p + size > reinterpret_cast<uintptr_t>(end_)) return Grow(size, align);
    cur_ = reinterpret_cast<char*>(p + size);
    return reinterpret_cast<void*>(p);
  }

  template <class T, class... A>
  T* New(A&&... args) {
    static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
    return new (Allocate(sizeof(T), alignof(T))) T(std::forward<A>(args)...);
  }

  // Copies text into the arena; the view stays valid as long as the arena.
  std::string_view Copy(std::string_view s) {
    if (s.empty()) return {};
    char* p = static_cast<char*>(Allocate(s.size(), 1));
    std::memcpy(p, s.data(), s.size());
    return {p, s.size()};
  }

  template <class T>
  T* CopyArray(const T* src, size_t n) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (n == 0) return nullptr;
    T* p = static_cast<T*>(Allocate(sizeof(T) * n, alignof(T)));
    std::memcpy(static_cast<void*>(p), src, sizeof(T) * n);
    return p;
  }

  size_t bytes_used() const { return used_; }
  // Keeps a derived structure (built from the tree by a later stage) alive
  // exactly as long as the tree.
  void Keep(std::shared_ptr<const void> p) { kept_.push_back(std::move(p)); }
  // Holds one reference to a reference-counted record (a literal's value,
  // a compiled constant) until the arena goes, then calls release on it: a
  // pair in a list, where a shared pointer cost an allocation per literal.
  void Hold(void* p, void (*release)(void*)) { held_.push_back(Held{p, release}); }
  // The shared record that owns this arena (its Program), so that what a
  // node's cache points to can be handed out holding the whole tree; empty
  // for a tree no shared pointer owns.
  void SetOwner(const std::shared_ptr<const void>& owner) { owner_ = owner; }
  std::shared_ptr<const void> Owner() const { return owner_.lock(); }

 private:
  // Out of line, so that Allocate is a few instructions wherever it is
  // inlined, the compiled bodies' small nodes included.
  [[gnu::noinline]] void* Grow(size_t size, size_t align) {
    size_t want = size + align;
    bool own = want > kBlock / 4;
    // Blocks start small and double up to kBlock: the tree of a one-line
    // eval() (which a function it defines keeps alive) stays small, and a
    // module's parse soon reaches full-size blocks.
    size_t block = want;
    if (!own) {
      block = next_block_;
      while (block < want) block *= 2;
      next_block_ = block * 2 < kBlock ? block * 2 : kBlock;
    }
    // Left uninitialised: every byte handed out is written by its node, and
    // zero-filling 64 KiB blocks was a twentieth of parsing a large module.
    // The list of blocks grows once for the first few, not at each.
    if (blocks_.empty()) blocks_.reserve(8);
    blocks_.push_back(std::unique_ptr<char[]>(new char[block]));
    used_ += block;
    char* b = blocks_.back().get();
    if (own) {
      // A large request gets a block of its own; the current block stays open.
      uintptr_t p = (reinterpret_cast<uintptr_t>(b) + (align - 1)) & ~(uintptr_t(align) - 1);
      return reinterpret_cast<void*>(p);
    }
    cur_ = b;
    end_ = b + block;
    return Allocate(size, align);
  }

  static constexpr size_t kFirstBlock = 512;
  static constexpr size_t kBlock = 64 * 1024;
  size_t next_block_ = kFirstBlock;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<std::shared_ptr<const void>> kept_;
  struct Held {
    void* p;
    void (*release)(void*);
  };
  std::vector<Held> held_;
  std::weak_ptr<const void> owner_;
  char* cur_ = nullptr;
  char* end_ = nullptr;
  size_t used_ = 0;
};

// A fixed list in the arena: the lists of a node (statements, arguments,
// elements) are built once by the parser or a lowering and never grow.
template <class T>
struct List {
  T* data = nullptr;
  uint32_t size = 0;

  T* begin() const { return data; }
  T* end() const { return data + size; }
  T& operator[](size_t i) const { return data[i]; }
  bool empty() const { return size == 0; }

  static List Of(Arena& a, const T* src, size_t n) { return List{a.CopyArray(src, n), uint32_t(n)}; }
  static List Of(Arena& a, const std::vector<T>& v) { return Of(a, v.data(), v.size()); }
  static List Of(Arena& a, std::initializer_list<T> v) { return Of(a, v.begin(), v.size()); }
};

}  // namespace ast
