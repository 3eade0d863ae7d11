// PNG, JPEG and GIF through libpng, libjpeg and giflib. Every decoder
// checks the declared size against the store cap before allocating, and
// a truncated or damaged stream ends in an error, never in a partial image.
#include <png.h>
#include <setjmp.h>
#include <gif_lib.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstring>

#include "modules/imaging/codec_errors.h"

#include "modules/imaging/pixels.h"

namespace builtins::imaging {

namespace {

using namespace codec;

// ---- PNG ----

struct PngSource {
  // Borrowed, not copied: the caller's string has to stay alive and unchanged for the whole
  // decode.
  const std::string* data;
  size_t pos;
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  // pos never passes the size, so the subtraction cannot wrap. png_error does not return, so a
  // short read never reaches the copy.
  if (src->data->size() - src->pos < n) png_error(png, "unexpected end of file");
  std::memcpy(out, src->data->data() + src->pos, n);
  src->pos += n;
}


// Every libpng failure, and the png_error calls made here, jump back to the setjmp branch, which
// frees both structs and takes its text from perr. The transforms bring every colour type to four
// bytes per pixel, so libpng can write straight into out.pix.
bool decodePng(const std::string& data, Decoded& out, std::string& err) {
  PngErr perr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &perr, pngError, pngWarning);
  if (!png) return err = "out of memory", false;
  png_infop info = png_create_info_struct(png);
  PngSource src{&data, 0};
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    err = "png: " + perr.msg;
    return false;
  }
  // Bounds each side to 16777216 while the header is read; the area is left to Pixels::Make below.
  png_set_user_limits(png, 1u << 24, 1u << 24);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_set_read_fn(png, &src, pngRead);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  int ct = png_get_color_type(png, info);
  // Known only after png_read_info, which has read the chunks that come before the pixel data.
  bool trns = png_get_valid(png, info, PNG_INFO_tRNS);
  auto made = Pixels::Make(w, h);
  if (!made) png_error(png, "image dimensions too large");
  out.pix = std::move(*made);
  bool palette = ct == PNG_COLOR_TYPE_PALETTE;
  bool grey = ct == PNG_COLOR_TYPE_GRAY;
  // The tests below use the file's own colour type, not the transformed one. A 2-bit grey sample
  // of 2 becomes 170, then 170,170,170 and, without tRNS, an added alpha of 255.
  png_set_strip_16(png);  // keeps the high byte
  if (palette) png_set_palette_to_rgb(png);
  if (grey) png_set_expand_gray_1_2_4_to_8(png);
  if (trns) png_set_tRNS_to_alpha(png);
  if (!(ct & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  if (!(ct & PNG_COLOR_MASK_ALPHA) && !trns) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Has to follow all the transforms, or the row size checked next would still describe the file's
  // layout.
  png_read_update_info(png, info);
  // The row pointers are spaced w * 4 bytes apart, so a longer row would run into the next one
  // and, on the last row, past the buffer.
  if (png_get_rowbytes(png, info) != w * 4u) png_error(png, "unexpected row layout");
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = &out.pix.px[size_t(y) * w * 4];
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so a file cut off after its last pixel still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  // Palette files are reported as RGB without a look at their alpha. Grey with tRNS goes to the
  // scan below and so ends as RGB or RGBA, not L.
  if (palette || (grey && !trns)) {
    out.mode = palette ? "RGB" : "L";
  } else {
    bool translucent = false;
    // Looks at alpha bytes only and stops at the first that is not 255; an alpha channel that is
    // opaque throughout counts as RGB.
    for (size_t i = 3; i < out.pix.px.size() && !translucent; i += 4) translucent = out.pix.px[i] != 255;
    out.mode = translucent ? "RGBA" : "RGB";
  }
  return true;
}

// ---- JPEG ----

// A stream that ends early is an error, not a grey-filled picture.
void jpegMessage(j_common_ptr c, int level) {
  // Negative levels are warnings about the data. Other warnings and trace messages return without
  // effect, and decoding goes on.
  if (level < 0 && c->err->msg_code == JWRN_JPEG_EOF) jpegFail(c);
}

bool decodeJpeg(const std::string& data, Decoded& out, std::string& err) {
  jpeg_decompress_struct cinfo;
  JpegErr jerr;
  // jpeg_std_error fills in the whole table, so the two hooks must be set after it. jpegFail gets
  // from this pointer back to jerr because mgr is the first member.
  cinfo.err = jpeg_std_error(&jerr.mgr);
  jerr.mgr.error_exit = jpegFail;
  jerr.mgr.emit_message = jpegMessage;
  std::vector<uint8_t> row;
  if (setjmp(jerr.jump)) {
    jpeg_destroy_decompress(&cinfo);
    err = "jpeg: " + jerr.msg;
    return false;
  }
  jpeg_create_decompress(&cinfo);
  // cinfo.mem exists only once jpeg_create_decompress has run.
  cinfo.mem->max_memory_to_use = 256L << 20;
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  jpeg_read_header(&cinfo, TRUE);
  auto made = Pixels::Make(cinfo.image_width, cinfo.image_height);
  if (!made) {
    jerr.msg = "image dimensions too large";
    longjmp(jerr.jump, 1);
  }
  out.pix = std::move(*made);
  bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  // Must sit between reading the header, which picks a default, and starting the decompressor.
  // libjpeg turns YCCK into CMYK but not into RGB, so the loop below does that last step.
  cinfo.out_color_space = cmyk ? JCS_CMYK : (grey ? JCS_GRAYSCALE : JCS_RGB);
  jpeg_start_decompress(&cinfo);
  const int comps = cinfo.output_components;
  row.resize(size_t(cinfo.output_width) * comps);
  bool adobe = cinfo.saw_Adobe_marker;
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW r = row.data();
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    size_t y = cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &r, 1);
    uint8_t* d = &out.pix.px[y * cinfo.output_width * 4];
    for (size_t x = 0; x < cinfo.output_width; ++x, d += 4) {
      const uint8_t* s = &row[x * comps];
      if (comps == 1) {
        d[0] = d[1] = d[2] = s[0];
      } else if (comps == 4) {
        // Adobe writes CMYK inverted; others store ink amounts.
        for (int k = 0; k < 3; ++k) {
          // Both forms become "255 means no ink". An Adobe pair of 200 and 128 gives (200 * 128 +
          // 127) / 255 = 100; the added 127 rounds to nearest.
          int c = adobe ? s[k] : 255 - s[k], kk = adobe ? s[3] : 255 - s[3];
          d[k] = static_cast<uint8_t>((c * kk + 127) / 255);
        }
      } else {
        d[0] = s[0], d[1] = s[1], d[2] = s[2];
      }
      d[3] = 255;
    }
  }
  // Reads up to the end marker, so a stream that stops after the last row still fails through
  // jpegMessage.
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  out.mode = grey ? "L" : "RGB";
  return true;
}

// ---- GIF ----

struct GifSource {
  const std::string* data;
  size_t pos;
};
int gifRead(GifFileType* g, GifByteType* out, int n) {
  auto* src = static_cast<GifSource*>(g->UserData);
  // Gives fewer bytes near the end and 0 at it; giflib takes a short count as a read error.
  size_t k = std::min(size_t(n), src->data->size() - src->pos);
  std::memcpy(out, src->data->data() + src->pos, k);
  src->pos += k;
  return int(k);
}

std::string gifMessage(int code) {
  const char* m = GifErrorString(code);
  return std::string("gif: ") + (m ? m : "decode error");
}

// Paints the first image onto a canvas of the logical screen size and stops there, leaving later
// frames unread. The caller closes g, so each early return here needs no cleanup.
bool decodeGifFrame(GifFileType* g, Decoded& out, std::string& err) {
  auto made = Pixels::Make(g->SWidth, g->SHeight);
  if (!made) return err = "gif: image dimensions too large", false;
  out.pix = std::move(*made);
  out.mode = "RGB";
  // No pixel index is negative, so -1 matches nothing.
  int transparent = -1;
  ColorMapObject* global = g->SColorMap;
  if (global && g->SBackGroundColor < global->ColorCount) {
    GifColorType bg = global->Colors[g->SBackGroundColor];
    for (size_t i = 0; i < out.pix.px.size(); i += 4)
      out.pix.px[i] = bg.Red, out.pix.px[i + 1] = bg.Green, out.pix.px[i + 2] = bg.Blue, out.pix.px[i + 3] = 255;
  }
  GifRecordType rec;
  do {
    if (DGifGetRecordType(g, &rec) == GIF_ERROR) return err = gifMessage(g->Error), false;
    if (rec == EXTENSION_RECORD_TYPE) {
      int code;
      GifByteType* ext;
      if (DGifGetExtension(g, &code, &ext) == GIF_ERROR) return err = gifMessage(g->Error), false;
      // ext[0] is the block length, bit 0 of ext[1] says whether a transparent index is given, and
      // ext[4] is that index: 4, 1, 10, 0, 7 makes index 7 transparent.
      if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4 && (ext[1] & 1)) transparent = ext[4];
      // The remaining sub-blocks must be consumed, or the next record type would be read from the
      // middle of this extension.
      while (ext)
        if (DGifGetExtensionNext(g, &ext) == GIF_ERROR) return err = gifMessage(g->Error), false;
    } else if (rec == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(g) == GIF_ERROR) return err = gifMessage(g->Error), false;
      const GifImageDesc& d = g->Image;
      ColorMapObject* cmap = d.ColorMap ? d.ColorMap : global;
      if (!cmap) return err = "gif: no colour map", false;
      // Widened first, since 65535 * 65535 does not fit in an int.
      if (d.Width <= 0 || d.Height <= 0 || int64_t(d.Width) * d.Height > kMaxPixels)
        return err = "gif: bad frame size", false;
      std::vector<GifPixelType> line(d.Width);
      std::vector<int> order;
      if (d.Interlace) {
        // Lines arrive in four passes; for a height of 10 the order is 0, 8, then 4, then 2, 6,
        // then 1, 3, 5, 7, 9.
        static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        for (int p = 0; p < 4; ++p)
          for (int y = start[p]; y < d.Height; y += step[p]) order.push_back(y);
      } else {
        for (int y = 0; y < d.Height; ++y) order.push_back(y);
      }
      for (int y : order) {
        if (DGifGetLine(g, line.data(), d.Width) == GIF_ERROR) return err = gifMessage(g->Error), false;
        for (int x = 0; x < d.Width; ++x) {
          int idx = line[x];
          Rgba c{0, 0, 0, 255};
          // An index beyond the colour map stays opaque black.
          if (idx < cmap->ColorCount) c = {cmap->Colors[idx].Red, cmap->Colors[idx].Green, cmap->Colors[idx].Blue, 255};
          if (idx == transparent) c[3] = 0;
          out.pix.set(int64_t(d.Left) + x, int64_t(d.Top) + y, c);
        }
      }
      return true;
    }
  } while (rec != TERMINATE_RECORD_TYPE);
  return err = "gif: no image in file", false;
}

bool decodeGif(const std::string& data, Decoded& out, std::string& err) {
  GifSource src{&data, 0};
  int code = 0;
  GifFileType* g = DGifOpen(&src, gifRead, &code);
  if (!g) return err = gifMessage(code), false;
  // Kept apart so that success and every failure pass through the one close below.
  bool ok = decodeGifFrame(g, out, err);
  DGifCloseFile(g, &code);
  return ok;
}

}  // namespace

// Picks the decoder by the leading bytes alone. On false, out may already hold a canvas or some
// rows, so use it only after true.
bool DecodeImage(const std::string& data, Decoded& out, std::string& err) {
  auto starts = [&](const char* magic, size_t n) { return data.size() >= n && std::memcmp(data.data(), magic, n) == 0; };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return decodePng(data, out, err);
  if (starts("\xff\xd8\xff", 3)) return decodeJpeg(data, out, err);
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return decodeGif(data, out, err);
  err = "image: unknown format";
  return false;
}

}  // namespace builtins::imaging
