// sarnet-mcp-faulty: the shipped program's runtime and application with one
// host function that fails inside native code (a C++ exception, as a failed
// check or a throwing library gives). list_sheets with {"fault": true}
// reaches it; every other call is the application's own. Not shipped.
#include <memory>
#include <stdexcept>

#include "mcp/runtime.h"
#include "mcp/server_main.h"
#include "velmar/document.h"
#include "velmar/preview.h"

namespace {

class FaultyPreview final : public mcp::Preview {
 public:
  explicit FaultyPreview(std::unique_ptr<velmar::Preview> p) : p_(std::move(p)) {}
  object::Result<std::string> Answer(std::string_view op, std::string_view args_json) override {
    return p_->CallText("McpAnswer", {op, args_json});
  }

 private:
  std::unique_ptr<velmar::Preview> p_;
};

class FaultyRuntime final : public mcp::FormsRuntime {
 public:
  object::Result<std::unique_ptr<mcp::Preview>> StartPreview(const std::string& krf_path) override {
    velmar::App app = TRY(velmar::Load(krf_path));
    auto preview = TRY(velmar::Preview::New(app));
    script::Engine& eng = preview->engine();
    eng.SetFuncRaw("native_fault", [](object::Args) -> object::Result<object::Value> {
      throw std::out_of_range("vector index out of range");
    });
    TRY(eng.Run("_faulty_sheets = _MCP_OPS['sheets']\n"
                "_MCP_OPS['sheets'] = lambda a: native_fault() if a.get('fault') else _faulty_sheets(a)\n"));
    return std::unique_ptr<mcp::Preview>(new FaultyPreview(std::move(preview)));
  }
};

}  // namespace

int main(int argc, char** argv) {
  FaultyRuntime runtime;
  return mcp::RunMain(argc, argv, runtime);
}
