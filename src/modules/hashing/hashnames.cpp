// The digest table shared by hashlib and hmac.
#include "modules/hashing/hashnames.h"

namespace builtins {

namespace {

constexpr HashAlgo kAlgos[] = {
    {"md5", EVP_md5},       {"sha1", EVP_sha1},     {"sha224", EVP_sha224},
    {"sha256", EVP_sha256}, {"sha384", EVP_sha384}, {"sha512", EVP_sha512},
};

}  // namespace

std::span<const HashAlgo> hashAlgos() { return kAlgos; }

const HashAlgo* findHash(std::string_view name) {
  for (const HashAlgo& a : kAlgos)
    if (name == a.name) return &a;
  return nullptr;
}

}  // namespace builtins
