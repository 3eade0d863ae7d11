// The script-facing objects of hashlib and hmac: an Instance of a class
// ("hashlib.HASH", "hmac.HMAC") whose method table holds update, digest,
// hexdigest and copy; the instance's fields hold name, digest_size and
// block_size, and its payload the native digest state.
//
// The state is an incremental OpenSSL context fed as update() is called;
// digest() finishes a copy of it, so the object stays usable and costs
// constant memory however much data it has taken.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "object/classes/class.h"
#include "object/core/value.h"

namespace builtins {

class DigestState {
 public:
  virtual ~DigestState() = default;
  virtual void update(std::string_view data) = 0;
  // The digest of everything given so far; the state is unchanged.
  virtual std::string digest() const = 0;
  virtual std::unique_ptr<DigestState> clone() const = 0;

  std::string name;  // "sha256", "hmac-sha256"
  int digest_size = 0;
  int block_size = 0;
  object::Class* cls = nullptr;  // process-wide; set by makeDigestObject
};

// A process-wide class of digest objects named `name`, with their methods.
object::Class* NewDigestClass(const char* name);

// A new digest object of the class over the state.
object::Value makeDigestObject(object::Class* cls, std::unique_ptr<DigestState> state);

// Lower-case hexadecimal, two characters per byte.
std::string hexOf(std::string_view bytes);

}  // namespace builtins
