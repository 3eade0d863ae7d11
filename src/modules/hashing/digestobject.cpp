// Hash and HMAC objects: the fields and the method table every digest
// object has.
#include "modules/hashing/digestobject.h"

#include "builtins/modargs.h"
#include "builtins/nativestate.h"
#include "object/classes/nativetype.h"
#include "object/text/bytes.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

using DigestRecord = NativeState<std::unique_ptr<DigestState>>;

// The state of the digest object v, or null for any other value.
DigestState* digestStateIn(const Value& v) {
  auto* inst = v.dyn<Instance>();
  DigestRecord* r = inst ? DigestRecord::From(inst->payload) : nullptr;
  return r ? r->value.get() : nullptr;
}

DigestState& digestStateOf(const Value& recv) { return *digestStateIn(recv); }

Result<Value> digestUpdate(const Value& recv, Args args) {
  auto data = bytesArg(args, 0);
  if (!data) return Err("TypeError", "update() argument must be bytes-like");
  digestStateOf(recv).update(*data);
  return Value();
}

Result<Value> digestDigest(const Value& recv, Args) { return Value(NewBytes(digestStateOf(recv).digest())); }

Result<Value> digestHex(const Value& recv, Args) { return Value(NewStr(hexOf(digestStateOf(recv).digest()))); }

Result<Value> digestCopy(const Value& recv, Args) {
  const DigestState& st = digestStateOf(recv);
  return makeDigestObject(st.cls, st.clone());
}

// A method of the table: the digest object is the first argument.
template <NativeMethod F>
Result<Value> onDigest(const Value&, Args args) {
  if (args.empty() || !digestStateIn(args[0])) return Err("TypeError", "descriptor requires a digest object");
  return F(args[0], args.subspan(1));
}

constexpr TypeMethod kDigestMethods[] = {
    {"update", onDigest<digestUpdate>},
    {"digest", onDigest<digestDigest>},
    {"hexdigest", onDigest<digestHex>},
    {"copy", onDigest<digestCopy>},
};

}  // namespace

Class* NewDigestClass(const char* name) { return NewNativeType(name, kDigestMethods); }

std::string hexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

Value makeDigestObject(Class* cls, std::unique_ptr<DigestState> state) {
  state->cls = cls;
  Ref<Instance> obj = NewInstance(cls);
  obj->SetField("name", Value(NewStr(state->name)));
  obj->SetField("digest_size", MakeInt(state->digest_size));
  obj->SetField("block_size", MakeInt(state->block_size));
  obj->payload = Value(New<DigestRecord>(cls->name, std::move(state)));
  return Value(std::move(obj));
}

}  // namespace builtins
