// The methods of file objects: one table under the four type names of
// files ("TextIOWrapper", "BufferedReader", "BufferedWriter",
// "BufferedRandom").
//
// The byte work is the File record's (object/text/file.h); this layer turns
// bytes into results: bytes objects in binary mode, and in text mode str
// decoded with the codec open() chose (errors handled as the file's
// `errors` says, never silently UTF-8). Text is not newline-translated.
// In text mode read(n) counts characters, and a codec that is not ASCII
// compatible (UTF-16, UTF-32) decodes the rest of the file on its first
// read and hands out the decoded text from then on.
#include "methods/args.h"
#include "methods/codecs.h"
#include "methods/tables.h"
#include "object/text/byteslike.h"
#include "object/text/bytes.h"
#include "object/exceptions/exc.h"
#include "object/text/file.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/text/str.h"

namespace methods {

using namespace object;

// Named, not anonymous: the folder is built as one unity file.
namespace file_methods_detail {

File* fileOf(const Value& self) { return self.as<File>(); }

// The bytes read, as the file's result type.
Result<Value> result(File* f, std::string data) {
  if (f->binary()) return Value(NewBytes(std::move(data)));
  // ASCII read as UTF-8 is already valid text and needs no copy.
  if (f->codec.utf8 && AllAscii(data)) {
    Ref<Str> s = NewStr(std::move(data));
    s->mark_ascii();
    return Value(std::move(s));
  }
  return Value(NewStr(TRY(DecodeBytes(data, f->codec.decode, f->codec.errors))));
}

// Text files whose codec is not ASCII compatible: the decoded rest of the
// file, read on first use.
Status decodeRest(File* f) {
  if (f->decoded_pos < f->decoded.size()) return Ok();
  std::string raw;
  TRY(f->ReadAll(raw));
  f->decoded = TRY(DecodeBytes(raw, f->codec.decode, f->codec.errors));
  f->decoded_pos = 0;
  return Ok();
}

bool wideText(File* f) { return !f->binary() && !f->codec.ascii_compatible; }

// Up to and including the next "\n" of the decoded text.
Value takeDecodedLine(File* f) {
  size_t nl = f->decoded.find('\n', f->decoded_pos);
  size_t end = nl == std::string::npos ? f->decoded.size() : nl + 1;
  std::string line = f->decoded.substr(f->decoded_pos, end - f->decoded_pos);
  f->decoded_pos = end;
  return Value(NewStr(std::move(line)));
}

Result<Value> readLine(File* f) {
  if (wideText(f)) {
    if (f->closed()) return Err("ValueError", "I/O operation on closed file.");
    TRY(decodeRest(f));
    return takeDecodedLine(f);
  }
  std::string line;
  TRY(f->ReadLine(line));
  return result(f, std::move(line));
}

Result<Value> fileRead(const Value& self, Args args) {
  File* f = fileOf(self);
  // A negative size, None or anything else reads everything.
  int64_t size = -1;
  if (!args.empty())
    if (auto n = OptionalInt(args[0])) size = *n;
  if (wideText(f)) {
    if (f->closed()) return Err("ValueError", "I/O operation on closed file.");
    TRY(decodeRest(f));
    size_t from = f->decoded_pos, end = f->decoded.size();
    if (size >= 0) {
      // n characters of UTF-8 text.
      size_t i = from;
      for (int64_t k = 0; k < size && i < end; k++) {
        i++;
        while (i < end && (static_cast<unsigned char>(f->decoded[i]) & 0xC0) == 0x80) i++;
      }
      end = i;
    }
    f->decoded_pos = end;
    return Value(NewStr(f->decoded.substr(from, end - from)));
  }
  std::string data;
  if (size < 0) TRY(f->ReadAll(data));
  else if (!f->binary() && f->codec.utf8) TRY(f->ReadUtf8Chars(size_t(size), data));
  else TRY(f->Read(size_t(size), data));
  return result(f, std::move(data));
}

Result<Value> fileReadline(const Value& self, Args) { return readLine(fileOf(self)); }

Result<Value> fileReadlines(const Value& self, Args) {
  File* f = fileOf(self);
  std::vector<Value> lines;
  for (;;) {
    Value line = TRY(readLine(f));
    if (f->binary() ? line.as<Bytes>()->size() == 0 : line.as<Str>()->ByteLen() == 0) break;
    lines.push_back(std::move(line));
  }
  return Value(NewList(std::move(lines)));
}

Result<Value> fileNext(const Value& self, Args) {
  Value line = TRY(fileReadline(self, {}));
  File* f = fileOf(self);
  if (f->binary() ? line.as<Bytes>()->size() == 0 : line.as<Str>()->ByteLen() == 0)
    return Error::Raised(Value(NewStopIteration()));
  return line;
}

// One value as write() takes it; the count it reports.
Result<int64_t> writeValue(File* f, const Value& v) {
  if (f->binary()) {
    auto data = BytesLike(v);
    if (!data) return Err("TypeError", "a bytes-like object is required, not '" + std::string(TypeName(v)) + "'");
    TRY(f->Write(*data));
    return int64_t(data->size());
  }
  const Str* s = v.dyn<Str>();
  if (!s) return Err("TypeError", "write() argument must be str, not " + std::string(TypeName(v)));
  if (f->closed()) return Err("ValueError", "I/O operation on closed file.");
  if (f->codec.utf8) {
    TRY(f->Write(s->view()));
  } else {
    // A byte order mark goes only at the start of the file.
    // (A pipe has no position: its first write is the start.)
    bool first = false;
    if (!f->wrote_text) {
      auto pos = f->Tell();
      first = !pos.ok() || pos.value() == 0;
    }
    std::string data =
        TRY(EncodeText(s->view(), first ? f->codec.encode_first : f->codec.encode_rest, f->codec.errors));
    TRY(f->Write(data));
  }
  f->wrote_text = true;
  return s->RuneLen();
}

Result<Value> fileWrite(const Value& self, Args args) {
  if (args.size() != 1) return Err("TypeError", "write() takes exactly one argument");
  return Value::Int(TRY(writeValue(fileOf(self), args[0])));
}

Result<Value> fileWritelines(const Value& self, Args args) {
  if (args.size() != 1) return Err("TypeError", "writelines() takes exactly one argument");
  std::vector<Value> items = TRY(IterValues(args[0]));
  for (const Value& v : items) TRY(writeValue(fileOf(self), v));
  return Value();
}

Result<Value> fileSeek(const Value& self, Args args) {
  int64_t offset = args.size() > 0 ? OptionalInt(args[0]).value_or(0) : 0;
  int64_t whence = args.size() > 1 ? OptionalInt(args[1]).value_or(0) : 0;
  return Value::Int(TRY(fileOf(self)->Seek(offset, int(whence))));
}

Result<Value> fileTell(const Value& self, Args) { return Value::Int(TRY(fileOf(self)->Tell())); }

Result<Value> fileFlush(const Value& self, Args) {
  TRY(fileOf(self)->Flush());
  return Value();
}

Result<Value> fileClose(const Value& self, Args) {
  TRY(fileOf(self)->Close());
  return Value();
}

Result<Value> fileReadable(const Value& self, Args) { return Value::Bool(fileOf(self)->readable()); }
Result<Value> fileWritable(const Value& self, Args) { return Value::Bool(fileOf(self)->writable()); }
Result<Value> fileSeekable(const Value& self, Args) { return Value::Bool(fileOf(self)->Seekable()); }
Result<Value> fileSelf(const Value& self, Args) { return self; }

}  // namespace file_methods_detail

using namespace file_methods_detail;

const MethodTable& FileMethods() {
  static const MethodTable t = {
      {"read", fileRead},         {"readline", fileReadline}, {"readlines", fileReadlines},
      {"write", fileWrite},       {"writelines", fileWritelines}, {"seek", fileSeek},
      {"tell", fileTell},         {"flush", fileFlush},       {"close", fileClose},
      {"readable", fileReadable}, {"writable", fileWritable}, {"seekable", fileSeekable},
      {"__enter__", fileSelf},    {"__exit__", fileClose},    {"__iter__", fileSelf},
      {"__next__", fileNext},
  };
  return t;
}

}  // namespace methods
