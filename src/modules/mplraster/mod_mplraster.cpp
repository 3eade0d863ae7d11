// The _mplraster module: render(w, h, prims, path) paints a plot's
// primitive list on a white canvas and writes it as an 8-bit RGB PNG.
//
// `matplotlib.pyplot` (src/stdlib/src/matplotlib.pyplot.krv) records plotting
// calls as items in data coordinates on the current figure's one axes;
// nothing is drawn until a figure is saved or converted. A 2-D figure becomes
// one list of pixel-space primitives (rectangles, lines, polylines, discs,
// texts) that feeds both outputs: the SVG writer in the script and, for
// ".png", `_mplraster.render` (src/modules/mplraster/), which paints them on
// a plain RGBA canvas (no anti-aliasing, a built-in 5 x 7 bitmap font) and
// writes the PNG with the image module's libpng writer. Shapes are clipped to
// the canvas before sampling, and a thick line is filled row by row from its
// monotone samples, so huge or far-away shapes cost no more than the pixels
// they can reach; a canvas over 2^27 pixels is refused before allocating.
// Colours reach the rasteriser as "#rrggbb" only: pyplot turns names, grey
// levels, short hex forms and tuples into that form or raises ValueError. The
// chart spec and the interactive page go to the chart runtime (`ostrel`). The
// 3-D axes (`Axes3D`, re-exported by `mpl_toolkits.mplot3d`) projects to SVG
// itself and hands its raw geometry to the runtime's 3-D view. `show()`
// writes the page to a new private temporary file (`tempfile.mkstemp`) each
// time. Tests: tests/modules/mplraster (exact pixels per primitive) and
// tests/stdlib/matplotlib (layouts by pixel statistics, SVG and HTML in
// headless chromium).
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

namespace mplraster {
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
  for (const Value& prim : prims->items) drawPrim(*canvas, prim);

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
}  // namespace mplraster

Ref<Module> MplrasterModule() {
  ModuleBuilder b("_mplraster");
  b.fn("render", mplraster::render);
  return b.build();
}

}  // namespace builtins
