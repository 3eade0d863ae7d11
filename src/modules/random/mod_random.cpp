// The _random module: the Mersenne Twister (MT19937) behind the embedded
// random module's Random class, seeded as CPython seeds it, so a seeded
// generator gives CPython's sequences for random(), getrandbits() and
// everything random.Random builds on them (randrange, choice, shuffle...).
//
// Random is a class whose instances (of it or of a script subclass, as
// random.Random is) carry the generator's state as their payload; its
// methods live on the class and get the instance first.
#include <sys/random.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "builtins/common.h"
#include "builtins/modulebuilder.h"
#include "builtins/nativestate.h"
#include "modules/nativemodules.h"
#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/containers/indexconv.h"
#include "object/containers/tuple.h"
#include "object/functions/builtinmethod.h"
#include "object/namespaces/intern.h"
#include "object/numbers/int.h"
#include "object/operators/hash.h"
#include "object/text/str.h"

namespace builtins::rnd {

using namespace object;

namespace {

constexpr int kN = 624;
constexpr int kM = 397;
// getrandbits refuses more bits than a C int holds, as CPython does.
constexpr int64_t kMaxBits = 0x7fffffff;

struct Twister {
  uint32_t mt[kN];
  int index = kN;

  void initGenrand(uint32_t s) {
    mt[0] = s;
    for (int i = 1; i < kN; ++i) mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<uint32_t>(i);
    index = kN;
  }

  void initByArray(const std::vector<uint32_t>& key) {
    initGenrand(19650218u);
    size_t i = 1, j = 0;
    for (size_t k = kN > key.size() ? kN : key.size(); k; --k) {
      mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + key[j] + static_cast<uint32_t>(j);
      if (++i >= kN) {
        mt[0] = mt[kN - 1];
        i = 1;
      }
      if (++j >= key.size()) j = 0;
    }
    for (size_t k = kN - 1; k; --k) {
      mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
      if (++i >= kN) {
        mt[0] = mt[kN - 1];
        i = 1;
      }
    }
    mt[0] = 0x80000000u;
  }

  uint32_t next() {
    if (index >= kN) twist();
    uint32_t y = mt[index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
  }

  void twist() {
    auto mix = [](uint32_t a, uint32_t b, uint32_t far) {
      uint32_t y = (a & 0x80000000u) | (b & 0x7fffffffu);
      return far ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    };
    int k = 0;
    for (; k < kN - kM; ++k) mt[k] = mix(mt[k], mt[k + 1], mt[k + kM]);
    for (; k < kN - 1; ++k) mt[k] = mix(mt[k], mt[k + 1], mt[k + kM - kN]);
    mt[kN - 1] = mix(mt[kN - 1], mt[0], mt[kM - 1]);
    index = 0;
  }

  // A float in [0, 1) with 53 random bits.
  double random() {
    uint32_t a = next() >> 5, b = next() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
  }
};

using TwisterRecord = NativeState<Twister>;

Class* randomClass();

// The generator of a method's receiver, or null when the receiver is not
// a Random: a plain pointer, so the per-draw methods pay for no Result.
Twister* twisterOf(Args args) {
  if (!args.empty())
    if (auto* inst = args[0].dyn<Instance>())
      if (auto* rec = TwisterRecord::From(inst->payload)) return &rec->value;
  return nullptr;
}

Result<Twister*> self(Args args, std::string_view method) {
  if (Twister* t = twisterOf(args)) return t;
  return Err("TypeError", "descriptor '" + std::string(method) + "' for '_random.Random' objects doesn't apply to a '" +
                              (args.empty() ? std::string("NoneType") : typeName(args[0])) + "' object");
}

// The 32-bit words of a non-negative integer, lowest first ([0] for 0).
std::vector<uint32_t> wordsOf(const Value& n) {
  Mpz z;
  IntToMpz(n, z);
  mpz_abs(z, z);
  size_t count = 0;
  std::vector<uint32_t> key((mpz_sizeinbase(z, 2) + 31) / 32 + 1);
  mpz_export(key.data(), &count, -1, sizeof(uint32_t), 0, 0, z);
  key.resize(count ? count : 1);
  if (!count) key[0] = 0;
  return key;
}

// Seeds from the operating system's entropy, or from the clock when it has
// none to give.
void seedFromSystem(Twister& t) {
  std::vector<uint32_t> key(kN);
  size_t want = key.size() * sizeof(uint32_t), got = 0;
  auto* bytes = reinterpret_cast<char*>(key.data());
  while (got < want) {
    ssize_t r = getrandom(bytes + got, want - got, 0);
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  if (got < want) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    key = {static_cast<uint32_t>(ts.tv_sec), static_cast<uint32_t>(ts.tv_nsec)};
  }
  t.initByArray(key);
}

// seed(n): None draws from the system; an int seeds with its magnitude;
// any other value with its hash read as an unsigned 64-bit number.
Status seedWith(Twister& t, const Value& n) {
  if (n.IsNone()) {
    seedFromSystem(t);
    return Ok();
  }
  if (n.IsInt() || n.IsBool()) {
    t.initByArray(wordsOf(n.IsBool() ? Value::Int(n.AsBool() ? 1 : 0) : n));
    return Ok();
  }
  int64_t h = TRY(HashKeyErr(n, {}));
  uint64_t u = static_cast<uint64_t>(h);
  std::vector<uint32_t> key{static_cast<uint32_t>(u)};
  if (u >> 32) key.push_back(static_cast<uint32_t>(u >> 32));
  t.initByArray(key);
  return Ok();
}

Result<Value> randomNew(const Value&, Args args, Kwargs) {
  Class* cls = !args.empty() && args[0].Is(Kind::Class) ? args[0].as<Class>() : randomClass();
  Ref<Instance> inst = NewInstance(cls);
  auto rec = New<TwisterRecord>("_random.Random");
  // The class itself is seeded from its argument; a subclass (random.Random)
  // seeds in its own __init__ by its own rules, so it starts from the system.
  TRY(seedWith(rec->value, args.size() == 2 && cls == randomClass() ? args[1] : Value()));
  inst->payload = Value(std::move(rec));
  return Value(std::move(inst));
}

Result<Value> randomInit(const Value&, Args, Kwargs) { return Value(); }

Result<Value> randomSeed(const Value&, Args args) {
  Twister* t = TRY(self(args, "seed"));
  if (args.size() > 2)
    return Err("TypeError", "seed expected at most 1 argument, got " + std::to_string(args.size() - 1));
  TRY(seedWith(*t, args.size() == 2 ? args[1] : Value()));
  return Value();
}

Result<Value> randomRandom(const Value&, Args args) {
  Twister* t = twisterOf(args);
  if (t == nullptr) t = TRY(self(args, "random"));
  if (args.size() != 1)
    return Err("TypeError", "Random.random() takes no arguments (" + std::to_string(args.size() - 1) + " given)");
  return Value::Float(t->random());
}

Result<Value> randomGetrandbits(const Value&, Args args) {
  Twister* t = twisterOf(args);
  if (t == nullptr) t = TRY(self(args, "getrandbits"));
  if (args.size() != 2)
    return Err("TypeError", "Random.getrandbits() takes exactly one argument (" + std::to_string(args.size() - 1) +
                                " given)");
  int64_t k;
  if (args[1].IsSmallInt()) {
    k = args[1].AsSmallInt();  // the usual argument, n.bit_length()
  } else {
    IndexValue iv = TRY(asIndexErr(args[1]));
    if (!iv.ok) {
      if (args[1].IsInt()) return Err("OverflowError", "Python int too large to convert to C int");
      return Err("TypeError", "'" + typeName(args[1]) + "' object cannot be interpreted as an integer");
    }
    k = iv.n;
  }
  if (k < 0) return Err("ValueError", "number of bits must be non-negative");
  if (k > kMaxBits) return Err("OverflowError", "Python int too large to convert to C int");
  if (k == 0) return Value::Int(0);
  if (k <= 32) return Value::Int(t->next() >> (32 - k));
  if (k <= 63) {
    uint64_t lo = t->next();
    uint64_t hi = t->next() >> (64 - k);
    return Value::Int(static_cast<int64_t>(lo | (hi << 32)));
  }
  // Words lowest first; the last one keeps its top bits.
  std::vector<uint32_t> words(static_cast<size_t>((k + 31) / 32));
  for (uint32_t& w : words) {
    uint32_t r = t->next();
    if (k < 32) r >>= 32 - k;
    w = r;
    k -= 32;
  }
  Mpz z;
  mpz_import(z, words.size(), -1, sizeof(uint32_t), 0, 0, words.data());
  return MakeBig(z);
}

Result<Value> randomGetstate(const Value&, Args args) {
  Twister* t = TRY(self(args, "getstate"));
  std::vector<Value> items;
  items.reserve(kN + 1);
  for (uint32_t w : t->mt) items.push_back(Value::Int(w));
  items.push_back(Value::Int(t->index));
  return Value(NewTuple(std::move(items)));
}

// An element of a state vector: an int in [0, 2^64), kept to its low 32 bits.
Result<uint32_t> stateWord(const Value& v) {
  if (!v.IsInt() && !v.IsBool())
    return Err("TypeError", "'" + typeName(v) + "' object cannot be interpreted as an integer");
  Mpz z;
  IntToMpz(v.IsBool() ? Value::Int(v.AsBool() ? 1 : 0) : v, z);
  if (mpz_sgn(z.get()) < 0) return Err("OverflowError", "can't convert negative value to unsigned int");
  if (mpz_sizeinbase(z, 2) > 64) return Err("OverflowError", "Python int too large to convert to C unsigned long");
  return static_cast<uint32_t>(mpz_getlimbn(z.get(), 0));
}

Result<Value> randomSetstate(const Value&, Args args) {
  Twister* t = TRY(self(args, "setstate"));
  if (args.size() != 2)
    return Err("TypeError", "Random.setstate() takes exactly one argument (" + std::to_string(args.size() - 1) +
                                " given)");
  auto* state = args[1].dyn<Tuple>();
  if (!state) return Err("TypeError", "state vector must be a tuple");
  if (state->size() != static_cast<size_t>(kN + 1)) return Err("ValueError", "state vector is the wrong size");
  Twister next;
  for (int i = 0; i < kN; ++i) next.mt[i] = TRY(stateWord((*state)[i]));
  IndexValue iv = TRY(asIndexErr((*state)[kN]));
  if (!iv.ok || iv.n < 0 || iv.n > kN) return Err("ValueError", "invalid state");
  next.index = static_cast<int>(iv.n);
  *t = next;
  return Value();
}

Class* randomClass() {
  // Process-wide and never freed, like the other classes made at start-up.
  static Class* c = [] {
    Class* k = New<Class>("_random.Random", std::vector<Ref<Class>>{}).release();
    k->module = "_random";
    k->native_new = true;
    k->attrs.Set(Intern("__slots__"), Value(NewTuple({Value(NewStr("__weakref__"))})));
    AddNativeMethod(k, "__new__", randomNew);
    AddNativeMethod(k, "__init__", randomInit);
    AddNativeMethod(k, "seed", randomSeed);
    AddNativeMethod(k, "random", randomRandom);
    AddNativeMethod(k, "getrandbits", randomGetrandbits);
    AddNativeMethod(k, "getstate", randomGetstate);
    AddNativeMethod(k, "setstate", randomSetstate);
    return k;
  }();
  return c;
}

}  // namespace

}  // namespace builtins::rnd

namespace builtins {

Ref<Module> RandomModule() {
  return ModuleBuilder("_random").value("Random", object::Value(Ref<object::Class>(rnd::randomClass()))).build();
}

}  // namespace builtins
