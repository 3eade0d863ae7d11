// The hashlib module: one constructor per algorithm of the shared digest
// table, new(name, data), pbkdf2_hmac and the two name sets. Digests are
// computed by OpenSSL; the objects are the digest objects of
// digestobject.h.
#include <openssl/evp.h>

#include <climits>

#include "modules/hashing/digestobject.h"
#include "modules/hashing/hashnames.h"
#include "builtins/modargs.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "builtins/ospathtext.h"
#include "object/text/bytes.h"
#include "object/exceptions/exc.h"
#include "object/numbers/int.h"
#include "object/containers/set.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

class EvpDigest final : public DigestState {
 public:
  explicit EvpDigest(const HashAlgo& algo) : ctx_(EVP_MD_CTX_new()) {
    const EVP_MD* md = algo.md();
    EVP_DigestInit_ex(ctx_, md, nullptr);
    name = algo.name;
    digest_size = EVP_MD_get_size(md);
    block_size = EVP_MD_get_block_size(md);
  }
  ~EvpDigest() override { EVP_MD_CTX_free(ctx_); }
  void update(std::string_view data) override { EVP_DigestUpdate(ctx_, data.data(), data.size()); }
  std::string digest() const override {
    EVP_MD_CTX* tmp = EVP_MD_CTX_new();
    EVP_MD_CTX_copy_ex(tmp, ctx_);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_DigestFinal_ex(tmp, out, &n);
    EVP_MD_CTX_free(tmp);
    return std::string(reinterpret_cast<char*>(out), n);
  }
  std::unique_ptr<DigestState> clone() const override { return std::unique_ptr<DigestState>(new EvpDigest(*this)); }

 private:
  EvpDigest(const EvpDigest& o) : DigestState(o), ctx_(EVP_MD_CTX_new()) { EVP_MD_CTX_copy_ex(ctx_, o.ctx_); }
  EVP_MD_CTX* ctx_;
};

Class* hashClass() {
  static Class* c = NewDigestClass("hashlib.HASH");
  return c;
}

Value makeHash(const HashAlgo& algo, std::string_view data) {
  auto st = std::make_unique<EvpDigest>(algo);
  if (!data.empty()) st->update(data);
  return makeDigestObject(hashClass(), std::move(st));
}

// md5(data), sha1(data), ...: one function per table entry.
template <size_t I>
Result<Value> hashNamed(const Value&, Args args) {
  const HashAlgo& algo = hashAlgos()[I];
  std::string_view data;
  if (!args.empty()) {
    auto b = bytesArg(args, 0);
    if (!b)
      return Err("TypeError", std::string(algo.name) + "() argument must be bytes-like, not " +
                                  std::string(TypeName(args[0])));
    data = *b;
  }
  return makeHash(algo, data);
}

Result<Value> hashNew(const Value&, Args args) {
  auto name = ArgStr(args, 0);
  if (!name) return Err("TypeError", "new() argument 1 must be str");
  const HashAlgo* algo = findHash(*name);
  if (!algo) return Err("ValueError", "unsupported hash type " + *name);
  std::string_view data;
  if (args.size() > 1) {
    auto b = bytesArg(args, 1);
    if (!b) return Err("TypeError", "new() data must be bytes-like");
    data = *b;
  }
  return makeHash(*algo, data);
}

// An integer count of pbkdf2_hmac: a missing argument or None keeps the
// default; any other non-integer is refused (a float iteration count must
// not quietly become one iteration).
Result<int64_t> pbkdfCount(Args args, size_t i, int64_t def, std::string_view too_great) {
  if (i >= args.size() || args[i].IsNone()) return def;
  const Value& v = args[i];
  if (isIntOption(v)) {
    int64_t n = optInt(args, i, def);
    if (n > INT_MAX) return Err("OverflowError", too_great);
    return n;
  }
  if (v.IsInt()) return Err("OverflowError", too_great);
  return Err("TypeError", "'" + std::string(TypeName(v)) + "' object cannot be interpreted as an integer");
}

Result<Value> pbkdf2Hmac(const Value&, Args args) {
  auto name = ArgStr(args, 0);
  if (!name) return Err("TypeError", "pbkdf2_hmac() argument 1 must be str");
  const HashAlgo* algo = findHash(*name);
  if (!algo) return Err("ValueError", "unsupported hash type " + *name);
  auto password = bytesArg(args, 1);
  if (!password) return Err("TypeError", "pbkdf2_hmac() password must be bytes-like");
  auto salt = bytesArg(args, 2);
  if (!salt) return Err("TypeError", "pbkdf2_hmac() salt must be bytes-like");
  int64_t iterations = TRY(pbkdfCount(args, 3, 1, "iteration value is too great."));
  if (iterations <= 0) return Err("ValueError", "iteration value must be greater than 0");
  const EVP_MD* md = algo->md();
  int64_t dklen = TRY(pbkdfCount(args, 4, EVP_MD_get_size(md), "key length is too great."));
  if (dklen <= 0) return Err("ValueError", "key length must be greater than 0");
  if (password->size() > INT_MAX || salt->size() > INT_MAX) return Err("OverflowError", "input too long");
  std::string out(size_t(dklen), '\0');
  PKCS5_PBKDF2_HMAC(password->data(), int(password->size()), reinterpret_cast<const unsigned char*>(salt->data()),
                    int(salt->size()), int(iterations), md, int(dklen), reinterpret_cast<unsigned char*>(out.data()));
  return Value(NewBytes(std::move(out)));
}

Value nameSet() {
  Ref<Set> s = NewSet(true);
  for (const HashAlgo& a : hashAlgos()) MUST(s->Add(Value(NewStr(a.name))));
  return Value(std::move(s));
}

template <size_t... I>
void addNamed(ModuleBuilder& b, std::index_sequence<I...>) {
  (b.fn(hashAlgos()[I].name, hashNamed<I>), ...);
}

}  // namespace

Ref<Module> HashlibModule() {
  ModuleBuilder b("hashlib");
  addNamed(b, std::make_index_sequence<6>());
  b.fn("new", hashNew).fn("pbkdf2_hmac", pbkdf2Hmac);
  b.value("algorithms_guaranteed", nameSet()).value("algorithms_available", nameSet());
  return b.build();
}

}  // namespace builtins
