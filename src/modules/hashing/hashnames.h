// The digest algorithms that hashlib and hmac offer: one fixed table from
// name to OpenSSL digest, read-only for the life of the process.
#pragma once

#include <openssl/evp.h>

#include <span>
#include <string_view>

namespace builtins {

struct HashAlgo {
  const char* name;  // "md5", "sha1", ...: exact, case-sensitive
  const EVP_MD* (*md)();
};

// The six algorithms in table order (md5, sha1, sha224, sha256, sha384,
// sha512).
std::span<const HashAlgo> hashAlgos();
// The entry of that exact name, or null.
const HashAlgo* findHash(std::string_view name);

}  // namespace builtins
