// The forms runtime of a build that has no interpreter yet.
//
// The server still starts and answers every protocol method, and the
// root-folder rule still judges paths, but each tool call that reaches the
// application fails with a plain statement instead of pretending to work.
#include "mcp/runtime.h"

namespace mcp {
namespace {

class UnavailablePreview final : public Preview {
 public:
  object::Result<std::string> Fire(std::string_view, std::string_view, std::string_view) override {
    return object::Error::Text("Sarnet's engine is not available in this build");
  }
};

class UnavailableRuntime final : public FormsRuntime {
 public:
  object::Result<std::unique_ptr<Preview>> StartPreview(const std::string&) override {
    return std::unique_ptr<Preview>(new UnavailablePreview);
  }
};

}  // namespace

std::unique_ptr<FormsRuntime> MakeFormsRuntime() { return std::make_unique<UnavailableRuntime>(); }

}  // namespace mcp
