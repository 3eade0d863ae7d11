// The _imaging module: images as script instances of "PIL.Image.Image",
// one class whose method table holds the image methods; the pixel store
// rides in the instance's payload and the size and mode in plain fields, so
// an image is found by identity (paste) and its pixels are released with
// its last reference.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "builtins/common.h"
#include "confine/door.h"
#include "builtins/modulebuilder.h"
#include "builtins/nativestate.h"
#include "modules/imaging/colors.h"
#include "modules/imaging/pixels.h"
#include "modules/nativemodules.h"
#include "object/classes/instance.h"
#include "object/classes/nativetype.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/numbers/int.h"
#include "object/operators/truth.h"
#include "object/text/bytes.h"
#include "object/text/byteslike.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace imaging {
namespace {

// Connects script calls to the pixel operations and codecs. The module functions open, new and
// frombytes build a store and pass it to makeImage, which wraps it in an instance of the single
// image class. Method calls arrive through the table, where onImage or onImageKw checks the
// receiver before the method body fetches its state. Most results are new images; putpixel, paste
// and thumbnail change the receiver. The size and mode fields are copies of the state, so code
// that replaces the store must refresh them.
struct ImageState {
  Pixels pix;
  std::string mode;
};
using ImageRecord = NativeState<ImageState>;

Class* imageClass();

// Returns null for a value that is not an instance, for an instance of another class and for a
// payload that is not an image record. The pointer goes into the record held by the instance, so
// it is good only while that instance lives.
ImageState* stateOf(const Value& v) {
  Instance* inst = v.dyn<Instance>();
  if (!inst || inst->cls() != imageClass()) return nullptr;
  ImageRecord* r = ImageRecord::From(inst->payload);
  return r ? &r->value : nullptr;
}

Error tooLarge() { return Err("MemoryError", "image too large"); }

// A missing or non-integer argument reads as 0, so callers cannot tell it from a real 0.
int64_t intArg(Args args, size_t i) {
  int64_t v = 0;
  if (i < args.size() && AsInt(args[i], v)) return v;
  return 0;
}

// The span views the items of the list or tuple without copying them; it must not outlive the
// value or a change to the list.
std::optional<std::span<const Value>> seqItems(const Value& v) {
  if (const List* l = v.dyn<List>()) return l->items;
  if (const Tuple* t = v.dyn<Tuple>()) return t->items();
  return std::nullopt;
}

int64_t coord(const Value& v) {
  int64_t i;
  if (AsInt(v, i)) return i;
  if (v.IsFloat()) {
    double d = v.AsFloat();
    // Converting a float outside the int64 range is undefined in C++, hence the bound just under
    // 2^63. Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2. Values that fail the
    // test become 0.
    if (std::isfinite(d) && std::fabs(d) < 9.2e18) return int64_t(d);
  }
  return 0;
}

Result<std::pair<int64_t, int64_t>> pairArg(Args args, size_t i) {
  auto items = i < args.size() ? seqItems(args[i]) : std::nullopt;
  // Longer sequences pass, and only the first two items are read.
  if (!items || items->size() < 2) return Err("ValueError", "expected a 2-tuple");
  return std::make_pair(coord((*items)[0]), coord((*items)[1]));
}

// C++ remainders keep the sign of the dividend, so -1 % 256 is -1; adding 256 and reducing again
// gives 255. A value of 300 gives 44.
uint8_t mod256(int64_t v) { return static_cast<uint8_t>(((v % 256) + 256) % 256); }

// Integers and integer items mod 256; floats read as numbers (truncated);
// colour names and hexadecimal texts by their colour; other texts refused.
Result<Rgba> colorArg(Args args, size_t i) {
  // A missing colour or None means opaque black.
  if (i >= args.size() || args[i].IsNone()) return Rgba{0, 0, 0, 255};
  const Value& v = args[i];
  if (const Str* s = v.dyn<Str>()) {
    if (auto c = ColorFromText(s->value())) return *c;
    return Err("ValueError", "unknown color specifier: '" + std::string(s->value()) + "'");
  }
  if (auto items = seqItems(v)) {
    Rgba c{0, 0, 0, 255};
    // Items that are not there keep their starting value, so (10, 20) becomes 10, 20, 0 with alpha
    // 255. Items beyond the fourth are ignored.
    for (size_t k = 0; k < 4 && k < items->size(); ++k) c[k] = mod256(coord((*items)[k]));
    if (items->size() < 4) c[3] = 255;
    return c;
  }
  int64_t n;
  if (AsInt(v, n) || v.IsFloat()) {
    // A single number fills red, green and blue alike.
    uint8_t g = mod256(v.IsFloat() ? coord(v) : n);
    return Rgba{g, g, g, 255};
  }
  return Err("TypeError", "color must be int, tuple or str");
}

// The shape follows the mode: a plain int for "L", a 4-tuple for "RGBA" and a 3-tuple otherwise.
Value pixelValue(const std::string& mode, Rgba c) {
  if (mode == "L") return MakeInt(c[0]);
  std::vector<Value> items{MakeInt(c[0]), MakeInt(c[1]), MakeInt(c[2])};
  if (mode == "RGBA") items.push_back(MakeInt(c[3]));
  return Value(NewTuple(std::move(items)));
}

Value makeImage(Pixels pix, std::string mode);

// Has to run whenever the size or mode of the state changes, since scripts read these fields and
// not the state.
void setDataFields(Instance* obj, const ImageState& st) {
  obj->SetField("width", MakeInt(st.pix.w));
  obj->SetField("height", MakeInt(st.pix.h));
  obj->SetField("size", Value(NewTuple({MakeInt(st.pix.w), MakeInt(st.pix.h)})));
  obj->SetField("mode", Value(NewStr(st.mode)));
}

// Dereferences without a test. It relies on onImage and onImageKw having checked the receiver, so
// a method body must not be reached by another route.
#define IMAGE_STATE(recv) ImageState& st = *stateOf(recv)

// "open PATH: no such file or directory", in the class given.
object::Error OpenError(const char* cls, const std::string& path, int err) {
  std::string e = std::strerror(err);
  if (!e.empty()) e[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(e[0])));
  return Err(cls, "open " + path + ": " + e);
}

Result<Value> imgSave(const Value& recv, Args args) {
  IMAGE_STATE(recv);
  Ref<Str> path = argStr(args, 0);
  if (!path) return Err("TypeError", "save() path must be str");
  std::string p(path->value());
  // The path policy's grant (unchanged when it is off): a macro writes
  // only beneath its root.
  confine::Fd fd;
  // O_TRUNC empties an existing file at this point, before encoding starts; a later encoder
  // failure does not bring the old content back.
  if (confine::Outcome o = confine::Open(p, O_WRONLY | O_CREAT | O_TRUNC, 0666, &fd); !o.ok()) {
    if (o.outside) return OpenError("PermissionError", p, o.error);
    return OpenError("OSError", p, o.error);
  }
  std::FILE* f = ::fdopen(fd.get(), "wb");
  if (!f) return OpenError("OSError", p, errno);
  // Ownership passes to the stream only once fdopen has succeeded; before that fd still closes the
  // descriptor. Without the release it would be closed twice.
  fd.release();  // the stream owns it now
  std::string lowered = p, err;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool ok = EncodeImage(st.pix, st.mode, lowered, f, err);
  // Buffered bytes may reach the disk only in fclose, so a full disk can show up here. An earlier
  // encoder message is kept in preference to this one.
  if (std::fclose(f) != 0 && ok) ok = false, err = std::strerror(errno);
  if (!ok) return Err("Exception", err);
  return Value();
}

Result<Value> imgGetpixel(const Value& recv, Args args) {
  IMAGE_STATE(recv);
  auto xy = TRY(pairArg(args, 0));
  // Coordinates outside the image are no error: get returns zeros, which pixelValue shapes by
  // mode.
  return pixelValue(st.mode, st.pix.get(xy.first, xy.second));
}

Result<Value> imgPutpixel(const Value& recv, Args args) {
  IMAGE_STATE(recv);
  auto xy = TRY(pairArg(args, 0));
  Rgba c = TRY(colorArg(args, 1));
  // A position outside the image is silently ignored by set.
  st.pix.set(xy.first, xy.second, c);
  return Value();
}

Result<Value> imgGetdata(const Value& recv, Args) {
  IMAGE_STATE(recv);
  std::vector<Value> out;
  // The list is in row order, so pixel (x, y) is item y * width + x.
  out.reserve(size_t(st.pix.w * st.pix.h));
  for (int64_t y = 0; y < st.pix.h; ++y)
    for (int64_t x = 0; x < st.pix.w; ++x) out.push_back(pixelValue(st.mode, st.pix.get(x, y)));
  return Value(NewList(std::move(out)));
}

Result<Value> imgSplit(const Value& recv, Args) {
  IMAGE_STATE(recv);
  int n = st.mode == "L" ? 1 : (st.mode == "RGBA" ? 4 : 3);
  std::vector<Value> bands;
  for (int k = 0; k < n; ++k) {
    // Each band starts as a full copy, then its channel value is spread over R, G and B with alpha
    // 255, the form in which "L" images are kept here.
    Pixels band = st.pix;
    for (size_t i = 0; i < band.px.size(); i += 4) {
      uint8_t v = st.pix.px[i + k];
      band.px[i] = band.px[i + 1] = band.px[i + 2] = v;
      band.px[i + 3] = 255;
    }
    bands.push_back(makeImage(std::move(band), "L"));
  }
  return Value(NewTuple(std::move(bands)));
}

Result<Value> imgCrop(const Value& recv, Args args) {
  IMAGE_STATE(recv);
  auto items = args.empty() ? std::nullopt : seqItems(args[0]);
  if (!items || items->size() < 4) return Err("ValueError", "expected a 4-tuple (left, upper, right, lower)");
  int64_t l = coord((*items)[0]), u = coord((*items)[1]), r = coord((*items)[2]), d = coord((*items)[3]);
  int64_t cw, ch;
  // The differences are tested before CropPixels subtracts the same numbers. INT64_MIN is refused
  // as well, because Pixels::Make negates negative sizes and that value has no positive
  // counterpart.
  if (__builtin_sub_overflow(r, l, &cw) || __builtin_sub_overflow(d, u, &ch) || cw == INT64_MIN || ch == INT64_MIN)
    return tooLarge();
  auto out = CropPixels(st.pix, l, u, r, d);
  if (!out) return tooLarge();
  return makeImage(std::move(*out), st.mode);
}

Result<Value> imgTranspose(const Value& recv, Args args) {
  IMAGE_STATE(recv);
  int64_t m = intArg(args, 0);
  // Checked here because TransposePixels treats a number outside 0 to 4 as method 5. A missing
  // argument reads as 0.
  if (m < 0 || m > 5) return Err("ValueError", "unknown transpose method");
  return makeImage(TransposePixels(st.pix, int(m)), st.mode);
}

Result<Value> imgRotate(const Value& recv, Args args, Kwargs kwargs) {
  IMAGE_STATE(recv);
  double angle = 0;
  // An angle that is missing or not a number leaves the image unturned instead of failing.
  if (args.empty() || !AsFloat(args[0], angle)) angle = 0;
  bool expand = false;
  for (const Kwarg& kw : kwargs)
    if (kw.name->view() == "expand") expand = Truthy(kw.value);
  // Only a real bool counts as a positional expand; other arguments are passed over. The first one
  // found overrides the keyword.
  for (size_t i = 1; i < args.size(); ++i)
    if (args[i].IsBool()) {
      expand = args[i].AsBool();
      break;
    }
  // Infinity and NaN would spread through the sine and cosine into the size and the coordinates.
  if (!std::isfinite(angle)) angle = 0;
  auto out = RotatePixels(st.pix, angle, expand, st.mode == "RGBA");
  if (!out) return tooLarge();
  return makeImage(std::move(*out), st.mode);
}

Result<Value> imgConvert(const Value& recv, Args args) {
  IMAGE_STATE(recv);
  std::string mode;
  if (!args.empty())
    if (const Str* s = args[0].dyn<Str>()) mode = s->value();
  // With no mode, or one that is not text, the empty string goes in and NormMode turns it into
  // "RGB".
  mode = NormMode(mode);
  return makeImage(ConvertPixels(st.pix, mode), mode);
}

Result<Value> imgResize(const Value& recv, Args args) {
  IMAGE_STATE(recv);
  auto wh = TRY(pairArg(args, 0));
  auto out = ResizeBilinear(st.pix, wh.first, wh.second);
  if (!out) return tooLarge();
  return makeImage(std::move(*out), st.mode);
}

Result<Value> imgThumbnail(const Value& recv, Args args) {
  IMAGE_STATE(recv);
  auto wh = TRY(pairArg(args, 0));
  // The smaller ratio makes both sides fit: 400x300 into 100x100 gives min(0.25, 0.33) = 0.25, so
  // the result is 100x75.
  double s = std::min(double(wh.first) / double(st.pix.w), double(wh.second) / double(st.pix.h));
  // Written as a negation so that NaN also returns here. Images are only ever shrunk; one that
  // already fits stays as it is.
  if (!(s < 1.0)) return Value();
  // A very thin image could round down to nothing, so each side keeps at least one pixel.
  int64_t nw = std::max<int64_t>(1, int64_t(double(st.pix.w) * s));
  int64_t nh = std::max<int64_t>(1, int64_t(double(st.pix.h) * s));
  auto out = ResizeBilinear(st.pix, nw, nh);
  if (!out) return tooLarge();
  st.pix = std::move(*out);
  // The store was replaced in place, so the width, height and size fields must follow.
  setDataFields(recv.dyn<Instance>(), st);
  return Value();
}

Result<Value> imgCopy(const Value& recv, Args) {
  IMAGE_STATE(recv);
  return makeImage(st.pix, st.mode);
}

Result<Value> imgPaste(const Value& recv, Args args) {
  IMAGE_STATE(recv);
  ImageState* other = args.empty() ? nullptr : stateOf(args[0]);
  if (!other) return Err("TypeError", "paste() argument must be an Image");
  int64_t dx = 0, dy = 0;
  if (args.size() > 1)
    if (auto xy = pairArg(args, 1); !xy.is_error()) dx = xy.value().first, dy = xy.value().second;
  Pixels src = other->pix;  // pasting an image into itself reads the old pixels
  for (int64_t y = 0; y < src.h; ++y)
    for (int64_t x = 0; x < src.w; ++x) {
      int64_t tx, ty;
      // An offset near the int64 limits would overflow; such a pixel lies outside the target
      // anyway. The rest is clipped by set, which overwrites all four channels with no blending.
      if (__builtin_add_overflow(x, dx, &tx) || __builtin_add_overflow(y, dy, &ty)) continue;
      st.pix.set(tx, ty, src.get(x, y));
    }
  return Value();
}

Result<Value> imgTobytes(const Value& recv, Args) {
  IMAGE_STATE(recv);
  // Bytes per pixel in the output. Each pixel contributes the leading bytes of its RGBA group, so
  // "L" takes the first channel and "RGB" drops alpha.
  const size_t bpp = st.mode == "L" ? 1 : (st.mode == "RGBA" ? 4 : 3);
  std::string out;
  out.reserve(st.pix.px.size() / 4 * bpp);
  for (size_t i = 0; i < st.pix.px.size(); i += 4) out.append(reinterpret_cast<const char*>(&st.pix.px[i]), bpp);
  return Value(NewBytes(std::move(out)));
}

Result<Value> imgRepr(const Value& recv, Args) {
  IMAGE_STATE(recv);
  return Value(NewStr("<PIL.Image.Image mode=" + st.mode + " size=" + std::to_string(st.pix.w) + "x" +
                      std::to_string(st.pix.h) + ">"));
}

// A method of the table: the image is the first argument.
template <NativeMethod F>
Result<Value> onImage(const Value&, Args args) {
  // The check that lets F use IMAGE_STATE. F then sees the image as recv and the remaining
  // arguments counted from 0.
  if (args.empty() || !stateOf(args[0])) return Err("TypeError", "descriptor requires a 'PIL.Image.Image' object");
  return F(args[0], args.subspan(1));
}
template <NativeKwMethod F>
Result<Value> onImageKw(const Value&, Args args, Kwargs kwargs) {
  if (args.empty() || !stateOf(args[0])) return Err("TypeError", "descriptor requires a 'PIL.Image.Image' object");
  return F(args[0], args.subspan(1), kwargs);
}

// rotate sits in the keyword slot with a null plain entry because it is the one method here that
// takes keyword arguments.
constexpr TypeMethod kImageMethods[] = {
    {"save", onImage<imgSave>},
    {"getpixel", onImage<imgGetpixel>},
    {"putpixel", onImage<imgPutpixel>},
    {"getdata", onImage<imgGetdata>},
    {"split", onImage<imgSplit>},
    {"crop", onImage<imgCrop>},
    {"transpose", onImage<imgTranspose>},
    {"rotate", nullptr, onImageKw<imgRotate>},
    {"convert", onImage<imgConvert>},
    {"resize", onImage<imgResize>},
    {"thumbnail", onImage<imgThumbnail>},
    {"copy", onImage<imgCopy>},
    {"paste", onImage<imgPaste>},
    {"tobytes", onImage<imgTobytes>},
    {"__repr__", onImage<imgRepr>},
};

// Created on first use and kept for the life of the process. stateOf compares against this
// pointer, so there must be just one.
Class* imageClass() {
  static Class* c = NewNativeType("PIL.Image.Image", kImageMethods);
  return c;
}

Value makeImage(Pixels pix, std::string mode) {
  Ref<Instance> obj = NewInstance(imageClass());
  // The payload is set first because setDataFields reads from the stored record; pix and mode have
  // been moved from by then.
  obj->payload = Value(New<ImageRecord>("PIL.Image.Image", ImageState{std::move(pix), std::move(mode)}));
  setDataFields(obj.get(), ImageRecord::From(obj->payload)->value);
  return Value(std::move(obj));
}

// Go-style quoting of the path in the decoder's error.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') out += '\\', out += char(c);
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else out += char(c);
  }
  return out + "\"";
}

// Files above this size are not read whole: no image we accept needs more.
constexpr off_t kMaxFileBytes = off_t(1) << 30;

Result<Value> imgOpen(const Value&, Args args) {
  Ref<Str> path = argStr(args, 0);
  if (!path) return Err("TypeError", "open() argument must be a path str");
  std::string p(path->value());
  confine::Fd fd;
  if (confine::Outcome o = confine::Open(p, O_RDONLY, 0, &fd); !o.ok()) {
    // A path outside the policy's root and a plain EACCES both give PermissionError; every other
    // open failure is reported as FileNotFoundError, with the system's text.
    if (o.outside || o.error == EACCES) return OpenError("PermissionError", p, o.error);
    return OpenError("FileNotFoundError", p, o.error);
  }
  std::string data, err;
  Decoded dec;
  struct stat st;
  // Opening a directory for reading succeeds on POSIX systems, so it has to be caught here.
  if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) {
    err = "read error";
  } else if (st.st_size > kMaxFileBytes) {
    err = "file too large";
  } else {
    data.resize(size_t(st.st_size));
    size_t got = 0;
    // read may return less than asked or be interrupted by a signal, so it is repeated. End of
    // file or a real error leaves got short, which is reported below.
    while (got < data.size()) {
      ssize_t k = ::read(fd.get(), data.data() + got, data.size() - got);
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) break;
      got += size_t(k);
    }
    if (got != data.size()) err = "read error";
  }
  // Decoding is tried only when reading left no error, so the message names the first thing that
  // went wrong.
  if (err.empty() && DecodeImage(data, dec, err)) return makeImage(std::move(dec.pix), std::move(dec.mode));
  return Err("OSError", "cannot identify image file " + quoted(p) + ": " + err);
}

Result<Value> imgNew(const Value&, Args args) {
  if (args.empty() || !args[0].dyn<Str>()) return Err("TypeError", "new() mode must be str");
  std::string mode(args[0].dyn<Str>()->value());
  auto wh = TRY(pairArg(args, 1));
  Rgba c = TRY(colorArg(args, 2));
  auto pix = Pixels::Make(wh.first, wh.second);
  if (!pix) return tooLarge();
  // Make takes the absolute size, so a negative side yields a store that stays all zeros, alpha
  // included; the colour is applied only when both sides are non-negative.
  if (wh.first >= 0 && wh.second >= 0)
    for (size_t i = 0; i < pix->px.size(); i += 4) std::memcpy(&pix->px[i], c.data(), 4);
  return makeImage(std::move(*pix), NormMode(mode));
}

Result<Value> imgFromBytes(const Value&, Args args) {
  if (args.empty() || !args[0].dyn<Str>()) return Err("TypeError", "frombytes() mode must be str");
  int64_t w = intArg(args, 1), h = intArg(args, 2);
  auto data = args.size() > 3 ? BytesLike(args[3]) : std::nullopt;
  if (!data) return Err("TypeError", "frombytes() data must be bytes-like");
  std::string mode = NormMode(std::string(args[0].dyn<Str>()->value()));
  const int64_t bpp = mode == "L" ? 1 : (mode == "RGBA" ? 4 : 3);
  auto pix = Pixels::Make(w, h);
  // Runs before the length check on purpose: once Make accepts the size, w * h is at most 2^27 and
  // bpp * w * h cannot overflow.
  if (!pix) return Err("ValueError", "not enough image data");  // no data this large can exist
  if (w < 0 || h < 0) return Err("ValueError", "not enough image data");
  // Surplus bytes are accepted and ignored. A 2x2 "RGB" image needs 3 * 2 * 2 = 12 bytes.
  if (int64_t(data->size()) < bpp * w * h) return Err("ValueError", "not enough image data");
  const auto* s = reinterpret_cast<const uint8_t*>(data->data());
  for (int64_t i = 0; i < w * h; ++i, s += bpp) {
    uint8_t* d = &pix->px[size_t(i) * 4];
    // One source byte is spread over three channels, three bytes gain alpha 255, and four are
    // copied as they are.
    if (bpp == 1) d[0] = d[1] = d[2] = s[0], d[3] = 255;
    else if (bpp == 3) d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
    else std::memcpy(d, s, 4);
  }
  return makeImage(std::move(*pix), mode);
}

}  // namespace
}  // namespace imaging

Ref<Module> ImagingModule() {
  using namespace imaging;
  ModuleBuilder b("_imaging");
  // Only the constructors are module functions; the image methods are reached through the class
  // table.
  b.fn("open", imgOpen).fn("new", imgNew).fn("frombytes", imgFromBytes);
  return b.build();
}

}  // namespace builtins
