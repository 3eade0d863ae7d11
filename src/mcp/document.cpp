// Chooses the embedded application document: the generated one when the
// build has it, else a minimal form with no script, which is all a build
// without the application can honestly carry.
#include "mcp/document.h"

#ifdef SARNET_HAVE_APP_DOCUMENT
#include "mcp/app/document.h"
#endif

namespace mcp {

std::string_view ApplicationDocument() {
#ifdef SARNET_HAVE_APP_DOCUMENT
  return app::FormText();
#else
  return R"({"forms":[{"name":"Form1","controls":[]}],"code":""})";
#endif
}

std::string_view ApplicationScript() {
#ifdef SARNET_HAVE_APP_DOCUMENT
  return app::ScriptText();
#else
  return {};
#endif
}

}  // namespace mcp
