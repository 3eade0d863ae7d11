// Error hooks shared by the decoders and encoders: libpng and libjpeg
// report through these and jump back to the caller's setjmp point.
#pragma once

#include <png.h>
#include <setjmp.h>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <string>

namespace builtins::imaging::codec {

struct PngErr {
  std::string msg;
};
inline void pngError(png_structp png, png_const_charp msg) {
  static_cast<PngErr*>(png_get_error_ptr(png))->msg = msg;
  png_longjmp(png, 1);
}
inline void pngWarning(png_structp, png_const_charp) {}

struct JpegErr {
  jpeg_error_mgr mgr;
  jmp_buf jump;
  std::string msg;
};
inline void jpegFail(j_common_ptr c) {
  auto* e = reinterpret_cast<JpegErr*>(c->err);
  char buf[JMSG_LENGTH_MAX];
  c->err->format_message(c, buf);
  e->msg = buf;
  longjmp(e->jump, 1);
}

}  // namespace builtins::imaging::codec
