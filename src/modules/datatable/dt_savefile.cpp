// Saved-table files: save writes "KDT2" and the table record; open reads
// "KDT2" (every column in its stored representation) and the older "KDT1"
// (texts only, which go through the column builder again).
//
// A record read back is checked whole before it becomes a table: one entry
// per column in every per-column list, the row count in every filled list,
// codes inside their dictionary and exception rows inside the table. A
// file that breaks any of these is refused as corrupt, never read past.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "modules/datatable/dt_record.h"
#include "builtins/ospathtext.h"

namespace builtins::dt {

using object::Err;

namespace {

constexpr size_t kFileBuf = 1 << 20;

// A 1 MiB buffered reader over a file that feeds the progress counter.
class FileSource {
 public:
  FileSource(int fd, std::string path) : fd_(fd), path_(std::move(path)), buf_(kFileBuf) {}
  // Returns fewer than n bytes only at the end of the file: each pass hands out what the buffer
  // still holds and refills it when that runs out. With a 10-byte file, read(4) loads all 10 bytes
  // and returns 4, and a following read(100) returns the other 6. A read failure returns an error
  // even when part of the request has already been copied to out.
  Result<size_t> read(char* out, size_t n) {
    size_t done = 0;
    while (done < n) {
      if (pos_ == len_) {
        ssize_t k;
        // A signal can interrupt the system call before it moves any data, which is no failure, so
        // the call is repeated.
        do k = ::read(fd_, buf_.data(), buf_.size());
        while (k < 0 && errno == EINTR);
        if (k < 0) return object::Error::Text(SysErrText("read", path_, errno));
        if (k == 0) break;
        // Progress counts bytes as they enter the buffer, so it runs up to one buffer ahead of
        // what the decoder has consumed.
        g_bytesRead.fetch_add(k);
        pos_ = 0;
        len_ = static_cast<size_t>(k);
      }
      size_t step = std::min(n - done, len_ - pos_);
      std::memcpy(out + done, buf_.data() + pos_, step);
      pos_ += step;
      done += step;
    }
    return done;
  }

 private:
  int fd_;
  std::string path_;
  std::vector<char> buf_;
  // The unread bytes are buf_[pos_, len_). Equal values mean the buffer is used up, which is also
  // the starting state, so the first read goes to the file.
  size_t pos_ = 0, len_ = 0;
};

// Empty when the record can become a table, else why not.
std::string checkV2(const WireTable& w) {
  size_t nc = w.names.size();
  auto perCol = [nc](size_t k) { return k == nc || (k == 0 && nc == 0); };
  if (!perCol(w.numeric.size()) || !perCol(w.nums.size()) || !perCol(w.isNum.size()) || !perCol(w.excIdx.size()) ||
      !perCol(w.excVal.size()) || !perCol(w.codes.size()) || !perCol(w.dict.size()) || !perCol(w.strs.size()))
    return "per-column lists do not match the column names";
  // Row numbers are held as int32_t, in the exception lists here and in the sorted view, so a
  // larger count could not be addressed.
  if (w.n < 0 || w.n > INT32_MAX) return "row count out of range";
  size_t n = static_cast<size_t>(w.n);
  for (size_t i = 0; i < nc; i++) {
    // Either list being filled marks a number column, so a record with values but no flags, or
    // flags but no values, reaches the length check below and is refused.
    bool num = !w.nums[i].empty() || !w.isNum[i].empty();
    int filled = (num ? 1 : 0) + (!w.codes[i].empty() ? 1 : 0) + (!w.strs[i].empty() ? 1 : 0);
    // With rows present exactly one representation must be filled: codes and strs together give 2,
    // nothing at all gives 0, and both are refused. With no rows 0 is accepted, and a list that is
    // filled anyway fails its length check against n = 0.
    if (n > 0 && filled != 1) return "column " + std::to_string(i) + " has no single representation";
    if (num && (w.nums[i].size() != n || w.isNum[i].size() != n))
      return "column " + std::to_string(i) + " has the wrong number of rows";
    if (!w.codes[i].empty()) {
      if (w.codes[i].size() != n) return "column " + std::to_string(i) + " has the wrong number of rows";
      for (int32_t c : w.codes[i])
        if (c < 0 || static_cast<size_t>(c) >= w.dict[i].size())
          return "column " + std::to_string(i) + " has a code outside its dictionary";
    }
    if (!w.strs[i].empty() && w.strs[i].size() != n)
      return "column " + std::to_string(i) + " has the wrong number of rows";
    // Surplus texts are tolerated, since fromV2 walks excIdx and takes only the text at the same
    // position.
    if (w.excVal[i].size() < w.excIdx[i].size()) return "column " + std::to_string(i) + " lacks exception texts";
    // Exceptions belong to number columns only, so a single entry in any other column refuses the
    // file. The range test also protects the isNum writes in fromV2, which use these row numbers
    // as indexes.
    for (int32_t r : w.excIdx[i])
      if (!num || r < 0 || static_cast<size_t>(r) >= n)
        return "column " + std::to_string(i) + " has an exception outside its rows";
  }
  return {};
}

// Consumes the record: names, cells and dictionaries are moved out of w, so it must not be used
// afterwards. The check has to come first because the loop indexes every per-column list by i
// without testing its size.
Result<TablePtr> fromV2(WireTable& w) {
  std::string why = checkV2(w);
  if (!why.empty()) return Err("ValueError", "open: corrupt table file (" + why + ")");
  auto t = std::make_shared<Table>();
  t->n = w.n;
  size_t nc = w.names.size();
  for (size_t i = 0; i < nc; i++) {
    Col c;
    c.name = std::move(w.names[i]);
    c.numeric = w.numeric[i] != 0;
    // For a table with rows the check has left exactly one of the first three branches open, so
    // their order does not matter. Without rows only the dictionary branch can apply, and a column
    // with no dictionary either keeps the default representation of Col.
    if (!w.strs[i].empty()) {
      c.rep = Rep::Plain;
      c.strs = std::move(w.strs[i]);
    } else if (!w.codes[i].empty()) {
      c.rep = Rep::Dict;
      c.codes = std::move(w.codes[i]);
      c.dict = std::move(w.dict[i]);
    } else if (!w.nums[i].empty()) {
      c.rep = Rep::Num;
      c.nums = std::move(w.nums[i]);
      c.isNum = std::move(w.isNum[i]);
      for (size_t j = 0; j < w.excIdx[i].size(); j++) {
        // An empty text would break the column's invariant: it is a blank.
        if (w.excVal[i][j].empty()) c.exc.erase(w.excIdx[i][j]);
        else c.exc.put(w.excIdx[i][j], std::move(w.excVal[i][j]));
      }
      // A row with an exception text must not count as a number as well, whatever the file's flag
      // says. This runs after the loop above so that it sees only the exceptions that were kept.
      for (const auto& e : c.exc) c.isNum[e.first] = 0;
    } else if (!w.dict[i].empty()) {
      c.rep = Rep::Dict;  // no rows, but a dictionary to keep
      c.dict = std::move(w.dict[i]);
    }
    t->cols.push_back(std::move(c));
  }
  return t;
}

// This layout carries no types, codes or flags, so only the list count, the row count and each
// column's length can be checked. Every text is then pushed through ColBuilder, whose finalize
// yields the finished column. The names are moved out of w and its texts dropped on the way.
Result<TablePtr> fromV1(WireTable& w) {
  size_t nc = w.names.size();
  if (w.strs.size() != nc && !(nc == 0 && w.strs.empty()))
    return Err("ValueError", "open: corrupt table file (per-column lists do not match the column names)");
  if (w.n < 0 || w.n > INT32_MAX) return Err("ValueError", "open: corrupt table file (row count out of range)");
  for (size_t i = 0; i < nc; i++)
    if (static_cast<int64_t>(w.strs[i].size()) != w.n)
      return Err("ValueError",
                 "open: corrupt table file (column " + std::to_string(i) + " has the wrong number of rows)");
  auto t = std::make_shared<Table>();
  t->n = w.n;
  for (size_t i = 0; i < nc; i++) {
    ColBuilder b;
    b.name = std::move(w.names[i]);
    for (const auto& s : w.strs[i]) b.push(s);
    // Destroys the decoded texts of a finished column, so they do not stay in memory while the
    // remaining columns are built.
    w.strs[i] = {};
    t->cols.push_back(b.finalize());
  }
  return t;
}

}  // namespace

Result<TablePtr> OpenTableFile(const std::string& path) {
  confine::Fd opened;
  if (confine::Outcome o = confine::Open(path, O_RDONLY, 0, &opened); !o.ok())
    return Err(o.outside ? "PermissionError" : "OSError", "open: " + SysErrText("open", path, o.error));
  int fd = opened.release();
  // Closes the descriptor on every return below. It is declared before progress and src, so it is
  // destroyed after them and the descriptor outlives the reader that uses it.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // Optional because the scope needs the file size: when fstat fails no total is published, but
  // loading goes on. Once set, it resets both counters on every way out.
  std::optional<LoadScope> progress;
  struct stat st;
  if (::fstat(fd, &st) == 0) progress.emplace(static_cast<int64_t>(st.st_size));
  FileSource src(fd, path);
  char magic[4];
  auto got = src.read(magic, 4);
  if (got.is_error()) return Err("ValueError", "open: corrupt table file (" + got.error().text() + ")");
  // The view covers only the bytes that were read, so a 2-byte or empty file matches neither magic
  // and is reported as no saved table.
  std::string_view m(magic, got.value());
  bool v2 = m == "KDT2", v1 = m == "KDT1";
  if (!v1 && !v2) return Err("ValueError", "open: " + Quote(path) + " is not a saved table (.kdt)");
  // The decoder must go on with the same reader: its buffer already holds bytes past the magic,
  // and a fresh reader on the descriptor would miss them.
  auto wire = DecodeWire([&src](char* buf, size_t n) { return src.read(buf, n); });
  if (wire.is_error()) return Err("ValueError", "open: corrupt table file (" + wire.error().text() + ")");
  return v2 ? fromV2(wire.value()) : fromV1(wire.value());
}

Result<Value> OpenOp(const Value&, Args args) {
  auto path = ArgStr(args, 0);
  if (!path) return Err("TypeError", "open(path) argument 1 must be str");
  TablePtr t = TRY(OpenTableFile(*path));
  // Registration is the last step, so a file that fails to open or decode never takes up an id.
  return Value::Int(Register(std::move(t)));
}

// The whole record is encoded in memory before the first write, and an encoding failure returns
// without reaching commit. Neither write is checked on its own, so commit decides whether the save
// is reported as done.
Result<Value> SaveOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "save"));
  auto path = ArgStr(args, 1);
  if (!path) return Err("TypeError", "save(table, path) argument 2 must be str");
  ReplaceFile file(*path);
  if (!file.open()) return Err("OSError", "save: " + file.error());
  auto body = EncodeTable(*t);
  if (body.is_error()) return Err("OSError", "save: " + body.error().text());
  file.write("KDT2");
  file.write(body.value());
  if (!file.commit()) return Err("OSError", "save: " + file.error());
  return Value();
}

}  // namespace builtins::dt
