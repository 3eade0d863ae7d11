// The forms runtime of the shipped build: the application document is
// loaded and run by our own interpreter (src/velmar/), headless.
#include <memory>

#include "mcp/runtime.h"
#include "script/script_thread.h"
#include "velmar/document.h"
#include "velmar/preview.h"

namespace mcp {
namespace {

class VelmarPreview final : public Preview {
 public:
  explicit VelmarPreview(std::unique_ptr<velmar::Preview> p) : p_(std::move(p)) {}
  object::Result<std::string> Answer(std::string_view op, std::string_view args_json) override {
    return p_->CallText("McpAnswer", {op, args_json});
  }

 private:
  std::unique_ptr<velmar::Preview> p_;
};

class VelmarRuntime final : public FormsRuntime {
 public:
  object::Result<std::unique_ptr<Preview>> StartPreview(const std::string& krf_path) override {
    velmar::App app = TRY(velmar::Load(krf_path));
    auto preview = TRY(velmar::Preview::New(app, /*max_steps=*/0));
    return std::unique_ptr<Preview>(new VelmarPreview(std::move(preview)));
  }
  void RunOnScriptThread(const std::function<void()>& work) override { script::RunOnScriptThread(work); }
};

}  // namespace

std::unique_ptr<FormsRuntime> MakeFormsRuntime() { return std::make_unique<VelmarRuntime>(); }

}  // namespace mcp
