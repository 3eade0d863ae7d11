// File objects: the script's handle on an open operating-system file.
//
// This record is the byte layer: one descriptor, a read-ahead buffer and a
// write buffer. The text layer (codecs, str results) is the file methods'
// business (src/methods/file_methods.cpp); the record only keeps the codec
// choice that open() made.
//
// Invariants that keep the position honest:
// - At most one of the two buffers holds data. Reading first writes out
//   pending bytes; writing first moves the descriptor back over the
//   read-ahead it has not handed out and drops it, so a write after a read
//   lands at the position tell() reported ("r+" read 3 bytes, write "XY":
//   bytes 3-4 change).
// - tell() is the descriptor's offset, less unread read-ahead, plus pending
//   writes.
// - Every write failure is reported by the call that makes it reach the
//   descriptor (write when the buffer fills, flush, close); a file dropped
//   without close() writes out and closes in its destructor, where nothing
//   can be reported, and every file still open at process exit is written
//   out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// What a mode string asks for. Among "r", "w", "a" and "x" the last one
// wins, and so does the last of "b" and "t"; "+" adds the other direction.
struct FileMode {
  bool read = true;
  bool write = false;
  bool create = false;
  bool truncate = false;
  bool append = false;
  bool exclusive = false;
  bool plus = false;
  bool binary = false;
};

// "ValueError: invalid mode: 'rz'" for a letter outside "rwaxbt+".
Result<FileMode> ParseFileMode(std::string_view mode);

// The codec a text file reads and writes with, resolved by open().
struct FileCodec {
  std::string name = "utf-8";  // as the script gave it (shown by repr)
  std::string errors = "strict";
  // Codec names for the two directions: a codec with a byte order mark
  // writes it only at the start of the file.
  std::string decode = "utf-8";
  std::string encode_first = "utf-8";
  std::string encode_rest = "utf-8";
  // ASCII, Latin-1 and UTF-8: "\n" is one byte, so lines can be split
  // before decoding. Other codecs decode the rest of the file at once.
  bool ascii_compatible = true;
  bool utf8 = true;
};

class File final : public Obj {
 public:
  static constexpr Kind kKind = Kind::File;
  // Takes ownership of fd.
  File(int fd, Value name, std::string mode, const FileMode& m);
  ~File() override;
  // "TextIOWrapper", "BufferedRandom", "BufferedWriter" or "BufferedReader".
  std::string_view TypeName() const override;
  void Traverse(Visitor& v) override;

  std::string Repr() const;

  // ---- byte layer; each fails on a closed file with the closed-file
  // ValueError and turns an OS failure into the errno's OSError ----

  // Appends up to and including the next "\n", or to the end of the file.
  Status ReadLine(std::string& out);
  // Appends up to n bytes (fewer at the end of the file).
  Status Read(size_t n, std::string& out);
  // Appends everything to the end of the file.
  Status ReadAll(std::string& out);
  // Appends n UTF-8 characters (fewer at the end of the file); a character
  // is a lead byte with its continuation bytes.
  Status ReadUtf8Chars(size_t n, std::string& out);
  Status Write(std::string_view data);
  Result<int64_t> Seek(int64_t offset, int whence);
  Result<int64_t> Tell();
  // Writes out pending bytes and syncs them to storage.
  Status Flush();
  // The first call writes out and releases the descriptor; later calls do
  // nothing. The file is closed afterwards even when this fails.
  Status Close();
  bool Seekable() const;

  bool closed() const { return fd_ < 0; }
  bool readable() const { return mode_.read; }
  bool writable() const { return mode_.write; }
  bool binary() const { return mode_.binary; }
  const std::string& mode() const { return mode_text_; }
  const Value& name() const { return name_; }
  void set_name(Value name) { name_ = std::move(name); }

  // Text files only.
  FileCodec codec;
  // Text decoded ahead of the byte position (codecs that are not ASCII
  // compatible), and whether anything has been written with a codec that
  // marks the byte order.
  std::string decoded;
  size_t decoded_pos = 0;
  bool wrote_text = false;

  // Writes out every open file's pending bytes (process exit).
  static void FlushAll();

 private:
  Status checkOpen() const;
  Status fill();           // refills the read buffer; false at end of file
  Status beforeRead();     // writes out pending bytes
  Status beforeWrite();    // gives back unread read-ahead
  Status writeOut();       // writes the whole write buffer
  Error osError(int err) const;

  int fd_;
  Value name_;
  std::string mode_text_;
  FileMode mode_;
  std::unique_ptr<char[]> rbuf_;  // made by the first read
  size_t rpos_ = 0;
  size_t rlen_ = 0;
  bool eof_ = false;  // the last fill() found the end
  std::string wbuf_;
};

// Opens a path: "ValueError: invalid mode: ..." for a bad mode, the
// errno's OSError subclass (FileNotFoundError, IsADirectoryError, ...)
// with the path as filename when the system refuses.
Result<Ref<File>> OpenFile(std::string_view path, std::string_view mode);

// A file object over a descriptor the caller owned until now.
Ref<File> FileFromDescriptor(int fd, Value name, std::string_view mode);

}  // namespace object
