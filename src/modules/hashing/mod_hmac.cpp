// The hmac module: HMAC objects (new), the one-shot digest and
// compare_digest. The MAC is OpenSSL's HMAC over the digest table shared
// with hashlib; the objects are the digest objects of digestobject.h.
#include <openssl/core_names.h>
#include <openssl/evp.h>

#include "modules/hashing/digestobject.h"
#include "modules/hashing/hashnames.h"
#include "builtins/modargs.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytes.h"
#include "object/exceptions/exc.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

EVP_MAC* hmacAlgorithm() {
  static EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);  // process-wide, never freed
  return mac;
}

class HmacDigest final : public DigestState {
 public:
  HmacDigest(const HashAlgo& algo, std::string_view key) : ctx_(EVP_MAC_CTX_new(hmacAlgorithm())) {
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>(algo.name), 0),
        OSSL_PARAM_construct_end()};
    // A non-null key pointer even for the empty key: null would mean "keep
    // the previous key", and there is none.
    static const unsigned char kEmpty = 0;
    const auto* k = key.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(key.data());
    EVP_MAC_init(ctx_, k, key.size(), params);
    const EVP_MD* md = algo.md();
    name = std::string("hmac-") + algo.name;
    digest_size = EVP_MD_get_size(md);
    block_size = EVP_MD_get_block_size(md);
  }
  ~HmacDigest() override { EVP_MAC_CTX_free(ctx_); }
  void update(std::string_view data) override {
    EVP_MAC_update(ctx_, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  }
  std::string digest() const override {
    EVP_MAC_CTX* tmp = EVP_MAC_CTX_dup(ctx_);
    unsigned char out[EVP_MAX_MD_SIZE];
    size_t n = 0;
    EVP_MAC_final(tmp, out, &n, sizeof out);
    EVP_MAC_CTX_free(tmp);
    return std::string(reinterpret_cast<char*>(out), n);
  }
  std::unique_ptr<DigestState> clone() const override { return std::unique_ptr<DigestState>(new HmacDigest(*this)); }

 private:
  HmacDigest(const HmacDigest& o) : DigestState(o), ctx_(EVP_MAC_CTX_dup(o.ctx_)) {}
  EVP_MAC_CTX* ctx_;
};

Class* hmacClass() {
  static Class* c = NewDigestClass("hmac.HMAC");
  return c;
}

// The digestmod designation: a table name, or a hashlib constructor (a
// builtin function named after a table entry).
Result<const HashAlgo*> resolveDigestmod(const Value& v) {
  if (auto* s = v.dyn<Str>()) {
    const HashAlgo* algo = findHash(s->view());
    if (!algo) return Err("ValueError", "unsupported hash type " + std::string(s->view()));
    return algo;
  }
  if (auto* f = v.dyn<BuiltinMethod>())
    if (const HashAlgo* algo = findHash(f->name)) return algo;
  return Err("TypeError", "digestmod must be a hash name or constructor");
}

// A message must be bytes-like or absent: text or any other value would
// otherwise be MACed as nothing, and every payload would verify against it.
Status checkMessage(const Value& msg) {
  if (msg.IsNone() || BytesLike(msg)) return Ok();
  return Err("TypeError", "Strings must be encoded before hashing");
}

Result<Value> hmacNew(const Value&, Args args, Kwargs kwargs) {
  Value key = args.size() > 0 ? args[0] : Value();
  Value msg = args.size() > 1 ? args[1] : Value();
  Value digestmod = args.size() > 2 ? args[2] : Value();
  for (const Kwarg& kw : kwargs) {
    std::string_view n = kw.name->view();
    if (n == "key") {
      if (BytesLike(kw.value)) key = kw.value;
    } else if (n == "msg") {
      msg = kw.value;
    } else if (n == "digestmod") {
      digestmod = kw.value;
    }
  }
  auto k = BytesLike(key);
  if (!k) return Err("TypeError", "hmac.new() key must be bytes-like");
  const HashAlgo* algo = TRY(resolveDigestmod(digestmod));
  TRY(checkMessage(msg));
  auto st = std::make_unique<HmacDigest>(*algo, *k);
  if (auto m = BytesLike(msg)) st->update(*m);
  return makeDigestObject(hmacClass(), std::move(st));
}

Result<Value> hmacDigest(const Value&, Args args) {
  auto key = bytesArg(args, 0);
  if (!key) return Err("TypeError", "hmac.digest() key must be bytes-like");
  auto msg = bytesArg(args, 1);
  if (!msg) return Err("TypeError", "hmac.digest() msg must be bytes-like");
  const HashAlgo* algo = TRY(resolveDigestmod(args.size() > 2 ? args[2] : Value()));
  HmacDigest st(*algo, *key);
  st.update(*msg);
  return Value(NewBytes(st.digest()));
}

// Time depends on the length only, never on where the inputs differ.
Result<Value> hmacCompareDigest(const Value&, Args args) {
  std::string_view side[2];
  bool text[2];
  for (int i = 0; i < 2; i++) {
    Value v = size_t(i) < args.size() ? args[i] : Value();
    text[i] = v.dyn<Str>() != nullptr;
    if (text[i]) {
      side[i] = v.dyn<Str>()->view();
    } else if (auto b = BytesLike(v)) {
      side[i] = *b;
    } else {
      return Err("TypeError", "compare_digest() arguments must be bytes or ASCII str");
    }
  }
  if (text[0] != text[1])
    return Err("TypeError", "unsupported operand types(s) or combination of types: '" +
                                std::string(TypeName(args[0])) + "' and '" + std::string(TypeName(args[1])) + "'");
  if (side[0].size() != side[1].size()) return BoolOf(false);
  unsigned char acc = 0;
  for (size_t i = 0; i < side[0].size(); i++) acc |= uint8_t(side[0][i]) ^ uint8_t(side[1][i]);
  return BoolOf(acc == 0);
}

}  // namespace

Ref<Module> HmacModule() {
  return ModuleBuilder("hmac")
      .kwfn("new", hmacNew)
      .fn("digest", hmacDigest)
      .fn("compare_digest", hmacCompareDigest)
      .build();
}

}  // namespace builtins
