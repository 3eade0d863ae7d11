// Saving: PNG (grey for "L", alpha only when some pixel needs it), JPEG at
// quality 90 and GIF over the Plan 9 colour map with Floyd-Steinberg
// diffusion. JPEG and GIF composite over black.
#include <png.h>
#include <setjmp.h>
#include <gif_lib.h>
#include <jpeglib.h>

#include <array>
#include <algorithm>
#include <cstring>

#include "modules/imaging/codec_errors.h"

#include "modules/imaging/pixels.h"

namespace builtins::imaging {

namespace {

using namespace codec;

// Writes a pixel store to a stream that the caller has opened and closes again itself. EncodeImage
// is the way in: it picks the format from the ending of the lowered path, checks the size and
// hands over to one encoder. The encoders read the RGBA store row by row, reduce each row to what
// the format holds, and report failure as false with a text in err. libpng and libjpeg errors come
// back through a setjmp in the encoder, so row buffers are created before it; giflib returns
// status codes, which the GIF path carries in ok.
bool endsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Colour multiplied by alpha: the pixel over black.
std::array<uint8_t, 3> overBlack(const uint8_t* p) {
  std::array<uint8_t, 3> c;
  // Adding 127 rounds to the nearest value: 100 at alpha 127 is 12700, and (12700 + 127) / 255
  // gives 50 where plain division would give 49.
  for (int k = 0; k < 3; ++k) c[k] = static_cast<uint8_t>((p[k] * p[3] + 127) / 255);
  return c;
}


// The rows after the header; libpng may leave it by longjmp, so it holds
// nothing with a destructor (the row buffer is the caller's).
void writePngImage(png_structp png, png_infop info, const Pixels& pix, const std::string& mode,
                   std::vector<uint8_t>& row) {
  const bool grey = mode == "L";
  bool alpha = false;
  // The scan stops at the first pixel that is not fully opaque. The channel count must be settled
  // before the header is written, because the header fixes the colour type for all rows.
  if (!grey)
    for (size_t i = 3; i < pix.px.size() && !alpha; i += 4) alpha = pix.px[i] != 255;
  const int chans = grey ? 1 : (alpha ? 4 : 3);
  row.resize(size_t(pix.w) * chans);
  png_set_IHDR(png, info, png_uint_32(pix.w), png_uint_32(pix.h), 8,
               grey ? PNG_COLOR_TYPE_GRAY : (alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB), PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int64_t y = 0; y < pix.h; ++y) {
    const uint8_t* s = &pix.px[size_t(y * pix.w) * 4];
    // Copies the first chans bytes of each pixel, so a grey image is written from its first
    // channel alone.
    for (int64_t x = 0; x < pix.w; ++x)
      for (int k = 0; k < chans; ++k) row[x * chans + k] = s[x * 4 + k];
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
}

bool encodePng(const Pixels& pix, const std::string& mode, std::FILE* f, std::string& err) {
  // Declared before setjmp and owned here, so a longjmp out of writePngImage neither skips its
  // destructor nor loses the buffer.
  std::vector<uint8_t> row;
  PngErr perr;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &perr, pngError, pngWarning);
  if (!png) return err = "out of memory", false;
  png_infop info = png_create_info_struct(png);
  // A libpng failure in the calls below resumes here with a non-zero result; the write struct is
  // freed on this path as well as on the normal one.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    err = perr.msg;
    return false;
  }
  png_init_io(png, f);
  writePngImage(png, info, pix, mode, row);
  png_destroy_write_struct(&png, &info);
  return true;
}


bool encodeJpeg(const Pixels& pix, std::FILE* f, std::string& err) {
  jpeg_compress_struct cinfo;
  JpegErr jerr;
  cinfo.err = jpeg_std_error(&jerr.mgr);
  // jpeg_std_error fills in the default handlers, and the default error_exit ends the process, so
  // the override has to come after it.
  jerr.mgr.error_exit = jpegFail;
  std::vector<uint8_t> row(size_t(pix.w) * 3);
  if (setjmp(jerr.jump)) {
    jpeg_destroy_compress(&cinfo);
    err = jerr.msg;
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = JDIMENSION(pix.w);
  cinfo.image_height = JDIMENSION(pix.h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, which must be set first, and they reset the quality,
  // which must be set afterwards.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* s = &pix.px[size_t(cinfo.next_scanline) * pix.w * 4];
    for (int64_t x = 0; x < pix.w; ++x) {
      auto c = overBlack(s + x * 4);
      std::memcpy(&row[x * 3], c.data(), 3);
    }
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

std::array<GifColorType, 256> plan9Map() {
  std::array<GifColorType, 256> m{};
  int i = 0;
  for (int r = 0; r < 4; ++r)
    for (int v = 0; v < 4; ++v, i += 16)
      for (int g = 0; g < 4; ++g) {
        int j = v - r;
        for (int b = 0; b < 4; ++b, ++j) {
          int den = std::max(r, std::max(g, b));
          GifColorType c;
          if (den == 0) {
            c.Red = c.Green = c.Blue = static_cast<GifByteType>(17 * v);
          } else {
            // The largest component is scaled to num and the others in proportion. With r = 3, g =
            // b = 0 and v = 3, den is 3, num is 17 * 15 = 255, and red becomes 3 * 255 / 3 = 255.
            int num = 17 * (4 * den + v);
            c.Red = static_cast<GifByteType>(r * num / den);
            c.Green = static_cast<GifByteType>(g * num / den);
            c.Blue = static_cast<GifByteType>(b * num / den);
          }
          m[i + ((j % 16) + 16) % 16] = c;
        }
      }
  return m;
}

// Linear search by squared RGB distance. bestD is -1 until the first entry is taken, and the
// strict comparison lets the lowest index win a tie.
int nearest(const std::array<GifColorType, 256>& m, int r, int g, int b) {
  int best = 0;
  long bestD = -1;
  for (int i = 0; i < 256; ++i) {
    long dr = r - m[i].Red, dg = g - m[i].Green, db = b - m[i].Blue;
    long d = dr * dr + dg * dg + db * db;
    if (bestD < 0 || d < bestD) best = i, bestD = d;
  }
  return best;
}

// giflib compares the returned count with n, so a short write surfaces as an error of the call
// that caused it.
int gifWrite(GifFileType* g, const GifByteType* data, int n) {
  return int(std::fwrite(data, 1, size_t(n), static_cast<std::FILE*>(g->UserData)));
}

bool encodeGif(const Pixels& pix, std::FILE* f, std::string& err) {
  // GIF stores width and height in 16 bits.
  if (pix.w <= 0 || pix.h <= 0 || pix.w > 65535 || pix.h > 65535) return err = "gif: image size out of range", false;
  static const std::array<GifColorType, 256> map = plan9Map();
  const int64_t w = pix.w, h = pix.h;
  // Floyd-Steinberg over two rows of error, left to right.
  std::vector<int> cur(size_t(w + 2) * 3, 0), next(size_t(w + 2) * 3, 0);
  std::vector<GifPixelType> line(w);
  int code = 0;
  GifFileType* g = EGifOpen(f, gifWrite, &code);
  if (!g) return err = GifErrorString(code), false;
  ColorMapObject* cmap = GifMakeMapObject(256, map.data());
  bool ok = EGifPutScreenDesc(g, int(w), int(h), 8, 0, cmap) != GIF_ERROR &&
            EGifPutImageDesc(g, 0, 0, int(w), int(h), false, nullptr) != GIF_ERROR;
  for (int64_t y = 0; ok && y < h; ++y) {
    std::fill(next.begin(), next.end(), 0);
    for (int64_t x = 0; x < w; ++x) {
      auto c = overBlack(&pix.px[size_t(y * w + x) * 4]);
      int want[3];
      // The error rows hold sixteenths and carry one spare pixel at each end. Pixel x sits at slot
      // x + 1, so its neighbours at x - 1 and x + 1 need no edge test.
      for (int k = 0; k < 3; ++k) want[k] = std::clamp(c[k] + cur[(x + 1) * 3 + k] / 16, 0, 255);
      int idx = nearest(map, want[0], want[1], want[2]);
      line[x] = GifPixelType(idx);
      int got[3] = {map[idx].Red, map[idx].Green, map[idx].Blue};
      for (int k = 0; k < 3; ++k) {
        // An error of 15 adds 105 to the right neighbour, which then shifts by 105 / 16 = 6. The
        // weights 7, 3, 5 and 1 add up to 16.
        int e = want[k] - got[k];
        cur[(x + 2) * 3 + k] += e * 7;
        next[x * 3 + k] += e * 3;
        next[(x + 1) * 3 + k] += e * 5;
        next[(x + 2) * 3 + k] += e;
      }
    }
    // The errors gathered for the row below become current; the old row is cleared at the top of
    // the loop.
    std::swap(cur, next);
    ok = EGifPutLine(g, line.data(), int(w)) != GIF_ERROR;
  }
  // Read before EGifCloseFile, which frees g.
  if (!ok) err = GifErrorString(g->Error);
  GifFreeMapObject(cmap);
  int closeErr = 0;
  // The close runs after a failure too, to release g, but its error is reported only when nothing
  // failed earlier.
  if (EGifCloseFile(g, &closeErr) == GIF_ERROR && ok) ok = false, err = GifErrorString(closeErr);
  return ok;
}

}  // namespace

bool EncodeImage(const Pixels& pix, const std::string& mode, const std::string& lowered, std::FILE* f,
                 std::string& err) {
  if (endsWith(lowered, ".jpg") || endsWith(lowered, ".jpeg")) {
    // 65500 is libjpeg's own limit on a side. A path with no JPEG or GIF ending falls through to
    // PNG.
    if (pix.w <= 0 || pix.h <= 0 || pix.w > 65500 || pix.h > 65500) return err = "jpeg: image size out of range", false;
    return encodeJpeg(pix, f, err);
  }
  if (endsWith(lowered, ".gif")) return encodeGif(pix, f, err);
  if (pix.w <= 0 || pix.h <= 0) return err = "png: invalid image size", false;
  return encodePng(pix, mode, f, err);
}

}  // namespace builtins::imaging
