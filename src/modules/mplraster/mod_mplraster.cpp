// The _mplraster module: render(w, h, prims, path) paints a plot's
// primitive list on a white canvas and writes it as an 8-bit RGB PNG.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

#include "builtins/modulebuilder.h"
#include "confine/door.h"
#include "modules/mplraster/canvas.h"
#include "modules/nativemodules.h"
#include "object/containers/list.h"
#include "object/operators/truth.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace mplrastermod {
namespace {

using imaging::Pixels;

std::string systemText(int err) {
  std::string e = std::strerror(err);
  if (!e.empty()) e[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(e[0])));
  return e;
}

int64_t sideArg(const Value& v) {
  int64_t n = 0;
  if (!AsInt(v, n)) return 0;
  return n;
}

Result<Value> render(const Value&, Args args) {
  if (args.size() != 4) return Err("TypeError", "render(w, h, prims, path)");
  const List* prims = args[2].dyn<List>();
  if (!prims) return Err("TypeError", "prims must be a list");
  const Str* path = args[3].dyn<Str>();
  if (!path) return Err("TypeError", "path must be a str");
  // A negative side makes an empty canvas, which the encoder refuses.
  const int64_t w = std::max<int64_t>(0, sideArg(args[0])), h = std::max<int64_t>(0, sideArg(args[1]));
  auto canvas = Pixels::Make(w, h);
  if (!canvas) return Err("MemoryError", "canvas too large");
  if (!canvas->px.empty()) std::memset(canvas->px.data(), 255, canvas->px.size());  // an empty vector's data() may be null
  // Drawing runs no script code, so the list cannot change under the loop.
  for (const Value& prim : prims->items) mplraster::drawPrim(*canvas, prim);

  const std::string p(path->value());
  confine::Fd fd;
  if (confine::Outcome o = confine::Open(p, O_WRONLY | O_CREAT | O_TRUNC, 0666, &fd); !o.ok())
    return Err("OSError", "open " + p + ": " + systemText(o.error));
  std::FILE* f = ::fdopen(fd.get(), "wb");
  if (!f) return Err("OSError", "open " + p + ": " + systemText(errno));
  fd.release();  // the stream owns it now
  std::string err;
  const bool ok = imaging::EncodeImage(*canvas, "RGB", ".png", f, err);
  std::fclose(f);  // the Part ignores an error from closing
  if (!ok) return Err("OSError", err);
  return Value();
}

}  // namespace
}  // namespace mplrastermod

Ref<Module> MplrasterModule() {
  ModuleBuilder b("_mplraster");
  b.fn("render", mplrastermod::render);
  return b.build();
}

}  // namespace builtins
