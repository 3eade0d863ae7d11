// Trial deletion over the generation lists, and the deferred release of
// records (Obj::Destroy) that keeps freeing from recursing without bound.
//
// During a collection a record's gc_prev_ word holds its trial count (the
// reference count minus the references from records of the collected set)
// shifted left by two, plus two marks: kCollecting (the record belongs to the
// set being collected and has not been settled yet) and kTentative (the walk
// met it with no count left: garbage unless a reachable record refers to
// it). Records of older generations, untracked containers and records the
// walk has settled keep a pointer there, whose low bits are clear, so the
// visitors tell them apart without a lookup.
//
// A collection makes two passes over the set, each reading a record's
// header once and traversing it once:
// - subtract: every reference between records of the set takes one off the
//   trial count of its target. A full collection sets each count up the
//   first time the record is met, as the list walk or as a target, instead
//   of in a pass of its own: every tracked record belongs to its set.
// - walk: in list order, a record with a count left is referenced from
//   outside and stays (its list link is restored at once); it is traversed,
//   and every record of the set it refers to gets a count of at least one,
//   so it stays too when the walk reaches it. A record with no count moves
//   to a tentative list; if a record that stays refers to it later, it is
//   traversed then (the walk has passed it) and rejoins.
//   The subtract pass counts the records it leaves with no count, and the
//   walk every record it gives one again: once none is left without, the
//   rest of the walk only relinks, so a young collection where every new
//   record is still referenced from outside traverses nothing a second time.
// What is left in the tentative list is garbage. When everything survives,
// the set's list is already the survivors' list, in its old order.
#include "object/core/collector.h"

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/core/weakref.h"

namespace object {

namespace {

constexpr uintptr_t kCollecting = 1;
constexpr uintptr_t kTentative = 2;
constexpr uintptr_t kCountUnit = 4;

// New containers between collections of the youngest generation, and
// collections of one generation between collections of the next.
constexpr int64_t kThresholds[kGenerations] = {700, 10, 10};

// Records freed inside the release of another record nest at most this
// deep; deeper ones wait in a queue that the outermost release empties.
constexpr int kMaxReleaseDepth = 50;

int g_release_depth = 0;

std::vector<Obj*>& deferredReleases() {
  static auto* q = new std::vector<Obj*>();
  return *q;
}

// Whether a release waits in the queue: read at the end of every outermost
// release, so it is a plain flag rather than the queue's own test.
bool g_deferred_waiting = false;

// Out of line, as is DrainDeferred's loop: the common release then keeps
// no registers for them (the weak references' clearing the same).
[[gnu::noinline]] void DeferRelease(Obj* o) {
  deferredReleases().push_back(o);
  g_deferred_waiting = true;
}
[[gnu::noinline]] void ForgetWeakRefs(Obj* o) { ClearWeakRefs(o); }

void DrainDeferred() {
  if (!g_deferred_waiting) return;
  g_deferred_waiting = false;
  auto& q = deferredReleases();
  ++g_release_depth;
  while (!q.empty()) {
    Obj* o = q.back();
    q.pop_back();
    delete o;
  }
  --g_release_depth;
}

}  // namespace

// The head of a circular generation list; never referenced or visited.
class GenerationHead final : public Container {
 public:
  GenerationHead() : Container(Kind::List) {}  // never traversed as a list
  std::string_view TypeName() const override { return "<generation>"; }
};

class Collector {
 public:
  static Collector& Get() {
    static auto* c = new Collector();
    return *c;
  }

  // The mark-and-count word of a record (see above).
  static uintptr_t& Word(Container* c) { return c->gc_prev_; }

  void Track(Container* c) {
    // A tuple of leaves never comes here: its makers (tuple.h) leave it
    // untracked, deciding in the pass that fills it.
    if (!tracking_) return;
    Append(gens_[0], c);
    if (++counts_[0] > young_threshold_ && automatic_ && !collecting_ && g_release_depth == 0) CollectDue();
  }

  void Untrack(Container* c) {
    auto* prev = reinterpret_cast<Container*>(c->gc_prev_);
    prev->gc_next_ = c->gc_next_;
    c->gc_next_->gc_prev_ = c->gc_prev_;
    c->gc_next_ = nullptr;
    c->gc_prev_ = 0;
    if (counts_[0] > 0) --counts_[0];
  }

  size_t Collect(int generation);

  size_t Size(int generation) {
    size_t n = 0;
    for (Container* c = gens_[generation].gc_next_; c != &gens_[generation]; c = c->gc_next_) ++n;
    return n;
  }

  bool automatic_ = true;

 private:
  Collector() {
    for (auto& g : gens_) Reset(g);
    // For measuring the collector's cost: "off" tracks nothing (as a build
    // without a collector), "manual" tracks but collects only on request.
    // For finding faults: "every:N" collects the youngest generation after
    // every N new containers and the whole heap as soon as its turn comes,
    // so a record with a wrong Traverse or Clear fails near its making.
    if (const char* mode = std::getenv("KORVO_CYCLE_COLLECTOR")) {
      if (std::strcmp(mode, "off") == 0) tracking_ = false;
      if (std::strcmp(mode, "manual") == 0) automatic_ = false;
      if (std::strncmp(mode, "every:", 6) == 0) {
        long n = std::strtol(mode + 6, nullptr, 10);
        if (n > 0) {
          young_threshold_ = n;
          stress_ = true;
        }
      }
    }
  }

  static void Reset(Container& h) {
    h.gc_next_ = &h;
    h.gc_prev_ = reinterpret_cast<uintptr_t>(&h);
  }
  static void Append(Container& h, Container* c) {
    auto* last = reinterpret_cast<Container*>(h.gc_prev_);
    last->gc_next_ = c;
    c->gc_prev_ = reinterpret_cast<uintptr_t>(last);
    c->gc_next_ = &h;
    h.gc_prev_ = reinterpret_cast<uintptr_t>(c);
  }
  // Makes a local list head look untracked, so its destructor leaves the
  // counts alone.
  static void Forget(Container& h) {
    h.gc_next_ = nullptr;
    h.gc_prev_ = 0;
  }
  // Moves every record of `from` to the end of `to`.
  static void Splice(Container& from, Container& to) {
    if (from.gc_next_ == &from) return;
    auto* first = from.gc_next_;
    auto* last = reinterpret_cast<Container*>(from.gc_prev_);
    auto* tail = reinterpret_cast<Container*>(to.gc_prev_);
    tail->gc_next_ = first;
    first->gc_prev_ = reinterpret_cast<uintptr_t>(tail);
    last->gc_next_ = &to;
    to.gc_prev_ = reinterpret_cast<uintptr_t>(last);
    Reset(from);
  }

  // Collects the oldest generation whose count passed its threshold.
  void CollectDue() {
    for (int g = kGenerations - 1; g >= 0; --g) {
      if (counts_[g] <= (g == 0 ? young_threshold_ : kThresholds[g])) continue;
      // A full collection waits until as many records were promoted into
      // the oldest generation as it kept last time: the old heap doubles
      // between two, so their work is at most twice the heap's final size.
      // (Waiting for a quarter made it about five times, and, below a few
      // hundred thousand records, where ten middle collections come sooner
      // than a quarter, one full walk per hundred thousand new records: the
      // square of a growing heap.)
      if (g == kGenerations - 1 && !stress_ && long_lived_pending_ < long_lived_total_) continue;
      Collect(g);
      return;
    }
  }

  // Leaves the survivors in `set` and moves the garbage to `garbage`;
  // `whole_heap` when `set` holds every tracked record. The number of
  // survivors.
  size_t FindUnreachable(Container& set, Container& garbage, bool whole_heap);
  static void ClearWeakRefsTo(Container& garbage);
  static void ClearAndRelease(Container& garbage);

  GenerationHead gens_[kGenerations];
  int64_t counts_[kGenerations] = {};
  size_t long_lived_total_ = 0, long_lived_pending_ = 0;
  bool collecting_ = false;
  bool tracking_ = true;
  int64_t young_threshold_ = kThresholds[0];
  bool stress_ = false;
};

namespace {

uintptr_t CountWord(const Container* c) {
  assert(c->refcount() > 0 && "a tracked record with no reference is being freed");
  return static_cast<uintptr_t>(c->refcount()) * kCountUnit | kCollecting;
}

// Traverses a record with a visitor whose Visit is called directly, not
// through the vtable: lists and tuples, the bulk of most heaps, are walked
// here item by item; other records through their own Traverse.
template <class V>
void TraverseWith(Container* c, V& v) {
  auto items = [&v](std::span<const Value> xs) {
    for (const Value& x : xs)
      if (x.IsHeap()) v.V::Visit(x.obj());
  };
  if (c->kind() == Kind::List) return items(static_cast<List*>(c)->items);
  if (c->kind() == Kind::Tuple) return items(static_cast<Tuple*>(c)->items());
  c->Traverse(v);
}

// Takes one off the trial count of each record of the collected set that a
// record of the set refers to. With `kWholeHeap` every tracked record
// belongs to the set, and a count is set up when its record is first met.
// Counts the records whose count it takes to zero (`zeros`).
template <bool kWholeHeap>
class SubtractInternal final : public Visitor {
 public:
  void Visit(Obj* o) override {
    if (!o->IsContainer()) return;
    auto* c = static_cast<Container*>(o);
    uintptr_t& w = Collector::Word(c);
    if ((w & kCollecting) == 0) {
      if (!kWholeHeap || !c->tracked()) return;
      w = CountWord(c);
    }
    assert(w >= kCountUnit && "Traverse reported a reference the record does not own");
    if (w >= kCountUnit) {
      w -= kCountUnit;
      zeros += w < kCountUnit;
    }
  }
  size_t zeros = 0;
};

// Gives every unsettled record of the set that a surviving record refers
// to a count of at least one. One the walk has already moved to the
// tentative list is pushed on a stack of records to traverse now, linked
// through their words: the mark, with kCollecting clear, makes the visitors
// pass over it meanwhile (it costs no memory, however many are pushed).
// `zeros` is the number of records of the set with no count; it follows
// every record this gives one.
class MarkReachable final : public Visitor {
 public:
  explicit MarkReachable(size_t zeros) : zeros(zeros) {}
  void Visit(Obj* o) override {
    if (!o->IsContainer()) return;
    auto* c = static_cast<Container*>(o);
    uintptr_t& w = Collector::Word(c);
    if ((w & kCollecting) == 0 || w >= kCountUnit) return;
    --zeros;
    if (w & kTentative) {
      w = reinterpret_cast<uintptr_t>(pending_) | kTentative;
      pending_ = c;
    } else {
      w = kCountUnit | kCollecting;
    }
  }
  // Traverses the pushed records until none is left; each then has a
  // count of one.
  void Drain() {
    while (pending_ != nullptr) {
      Container* r = pending_;
      uintptr_t& w = Collector::Word(r);
      pending_ = reinterpret_cast<Container*>(w & ~kTentative);
      w = kCountUnit | kCollecting;
      TraverseWith(r, *this);
    }
  }

  size_t zeros;

 private:
  Container* pending_ = nullptr;
};

bool IsSuspendable(const Obj* o) {
  return o->kind() == Kind::Generator || o->kind() == Kind::Coroutine || o->kind() == Kind::AsyncGenerator;
}

}  // namespace

size_t Collector::FindUnreachable(Container& set, Container& garbage, bool whole_heap) {
  // The list is walked by gc_next_ alone from here until it is rebuilt.
  size_t zeros = 0;
  if (whole_heap) {
    SubtractInternal<true> subtract;
    for (Container* c = set.gc_next_; c != &set; c = c->gc_next_) {
      if ((c->gc_prev_ & kCollecting) == 0) c->gc_prev_ = CountWord(c);
      TraverseWith(c, subtract);
    }
    zeros = subtract.zeros;
  } else {
    for (Container* c = set.gc_next_; c != &set; c = c->gc_next_) c->gc_prev_ = CountWord(c);
    SubtractInternal<false> subtract;
    for (Container* c = set.gc_next_; c != &set; c = c->gc_next_) TraverseWith(c, subtract);
    zeros = subtract.zeros;
  }
  static_assert(alignof(std::max_align_t) > kTentative, "records leave the mark bits of their addresses clear");
  MarkReachable mark(zeros);
  Container* kept = &set;  // the last record that stays, linked both ways
  GenerationHead tentative;
  Container* tentative_last = &tentative;
  size_t kept_count = 0;
  for (Container* c = set.gc_next_; c != &set;) {
    Container* next = c->gc_next_;
    if (c->gc_prev_ < kCountUnit) {
      c->gc_prev_ = kCollecting | kTentative;
      tentative_last->gc_next_ = c;
      tentative_last = c;
    } else {
      // Once no record of the set is left without a count (the tentative
      // list is empty too), all stay and traversing them changes nothing.
      if (mark.zeros != 0) {
        TraverseWith(c, mark);
        mark.Drain();
      }
      kept->gc_next_ = c;
      c->gc_prev_ = reinterpret_cast<uintptr_t>(kept);
      kept = c;
      ++kept_count;
    }
    c = next;
  }
  kept->gc_next_ = &set;
  set.gc_prev_ = reinterpret_cast<uintptr_t>(kept);
  // The tentative records a survivor reached after the walk passed them
  // have a count now; they rejoin the set, the rest is garbage.
  tentative_last->gc_next_ = &tentative;
  for (Container* c = tentative.gc_next_; c != &tentative;) {
    Container* next = c->gc_next_;
    bool rejoins = c->gc_prev_ >= kCountUnit;
    Append(rejoins ? set : garbage, c);
    kept_count += rejoins;
    c = next;
  }
  Forget(tentative);
  return kept_count;
}

// Clears every weak reference to the garbage before any of it is cleared or
// freed, so no reference can read a half-broken cycle; references that are
// garbage themselves get no callback.
void Collector::ClearWeakRefsTo(Container& garbage) {
  std::vector<Container*> named;
  for (Container* c = garbage.gc_next_; c != &garbage; c = c->gc_next_)
    if (c->weakly_referenced()) named.push_back(c);
  if (named.empty()) return;
  std::unordered_set<const Obj*> doomed;
  for (Container* c = garbage.gc_next_; c != &garbage; c = c->gc_next_) doomed.insert(c);
  for (Container* c : named) ClearWeakRefs(c, &doomed);
}

// Holds every record of the garbage list, clears them (suspended bodies
// first, while everything their frames point at is intact), then lets go:
// reference counting frees what the clearing made unreferenced. Records
// that are still referenced (a cycle no Clear could break) stay in the list.
void Collector::ClearAndRelease(Container& garbage) {
  for (Container* c = garbage.gc_next_; c != &garbage; c = c->gc_next_) c->Retain();
  for (Container* c = garbage.gc_next_; c != &garbage; c = c->gc_next_)
    if (IsSuspendable(c)) c->Clear();
  for (Container* c = garbage.gc_next_; c != &garbage; c = c->gc_next_)
    if (!IsSuspendable(c)) c->Clear();
  // Every record of the list is held until its own turn, so the one after
  // the current record is still there when the current one is freed.
  for (Container* c = garbage.gc_next_; c != &garbage;) {
    Container* next = c->gc_next_;
    c->Release();
    c = next;
  }
}

size_t Collector::Collect(int generation) {
  if (collecting_ || g_release_depth > 0) return 0;
  collecting_ = true;
  for (int g = 0; g < generation; ++g) Splice(gens_[g], gens_[generation]);
  Container& set = gens_[generation];
  GenerationHead garbage;
  Reset(garbage);
  size_t survived = FindUnreachable(set, garbage, generation == kGenerations - 1);
  size_t found = 0;
  for (Container* c = garbage.gc_next_; c != &garbage; c = c->gc_next_) ++found;
  for (int g = 0; g <= generation; ++g) counts_[g] = 0;
  if (generation + 1 < kGenerations) {
    ++counts_[generation + 1];
    if (generation == kGenerations - 2) long_lived_pending_ += survived;
    Splice(set, gens_[generation + 1]);
  } else {
    long_lived_total_ = survived;
    long_lived_pending_ = 0;
  }
  // Releasing frees records, which unlinks them; records made meanwhile
  // land in the youngest generation but start no collection.
  ++g_release_depth;
  ClearWeakRefsTo(garbage);
  ClearAndRelease(garbage);
  --g_release_depth;
  DrainDeferred();
  Splice(garbage, gens_[kGenerations - 1]);
  Forget(garbage);
  collecting_ = false;
  return found;
}

void Container::Untrack() { Collector::Get().Untrack(this); }

void TrackNew(Container* c) { Collector::Get().Track(c); }

size_t CollectCycles(int generation) {
  if (generation < 0) generation = 0;
  if (generation >= kGenerations) generation = kGenerations - 1;
  return Collector::Get().Collect(generation);
}

bool SetAutomaticCollection(bool on) {
  bool was = Collector::Get().automatic_;
  Collector::Get().automatic_ = on;
  return was;
}

size_t TrackedInGeneration(int generation) {
  if (generation < 0 || generation >= kGenerations) return 0;
  return Collector::Get().Size(generation);
}

void Obj::Destroy() {
  // A dead record's weak references read null from here on, also while
  // its release waits in the queue.
  if (weak_) [[unlikely]]
    ForgetWeakRefs(this);
  if (g_release_depth >= kMaxReleaseDepth) [[unlikely]]
    return DeferRelease(this);
  ++g_release_depth;
  delete this;
  --g_release_depth;
  if (g_release_depth == 0) DrainDeferred();
}

}  // namespace object
