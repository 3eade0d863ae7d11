// Sequential CSV loading: load_csv, and the load behind the background
// loader when the parallel loader declines the file.
//
// The reader is lenient: records may have any number of fields, a quote
// inside a quoted field that is not doubled and not followed by the
// delimiter or a line end is kept as a character, and a quoted field that
// is never closed runs to the end of the input. Lines end at LF or CR LF
// (the CR dropped, also inside quoted fields); empty lines make no record.
// Reading goes through one 1 MiB buffer whose refills feed the load
// progress counter.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

#include "modules/datatable/dt_table.h"
#include "builtins/ospathtext.h"
#include "object/numbers/int.h"
#include "token/utf8.h"

namespace builtins::dt {

using object::Err;

namespace {

constexpr size_t kReadBuf = 1 << 20;

class LineReader {
 public:
  LineReader(int fd, std::string path) : fd_(fd), path_(std::move(path)), buf_(kReadBuf) {}

  // The next line with its line end normalised to a single LF (none at the
  // end of the input); false at the end of the input or on a read error
  // (then error() is set).
  bool next(std::string& line) {
    line.clear();
    for (;;) {
      if (pos_ == len_ && !fill()) break;
      const char* start = buf_.data() + pos_;
      const void* nl = std::memchr(start, '\n', len_ - pos_);
      if (nl) {
        size_t k = static_cast<const char*>(nl) - start + 1;
        line.append(start, k);
        pos_ += k;
        if (line.size() >= 2 && line[line.size() - 2] == '\r') {
          line.erase(line.size() - 2, 1);
        }
        return true;
      }
      line.append(start, len_ - pos_);
      pos_ = len_;
    }
    if (!error_.empty()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a CR ending the input
    return !line.empty();
  }
  const std::string& error() const { return error_; }

 private:
  bool fill() {
    if (eof_ || !error_.empty()) return false;
    ssize_t n;
    do n = ::read(fd_, buf_.data(), buf_.size());
    while (n < 0 && errno == EINTR);
    if (n < 0) {
      error_ = SysErrText("read", path_, errno);
      return false;
    }
    if (n == 0) {
      eof_ = true;
      return false;
    }
    g_bytesRead.fetch_add(n);
    pos_ = 0;
    len_ = static_cast<size_t>(n);
    return true;
  }

  int fd_;
  std::string path_;
  std::vector<char> buf_;
  size_t pos_ = 0, len_ = 0;
  bool eof_ = false;
  std::string error_;
};

// One record: its fields one after another in one text, so a record of
// very many fields costs its bytes and one offset per field.
struct Record {
  std::string data;
  std::vector<size_t> ends;  // where each field ends in data
  size_t size() const { return ends.size(); }
  std::string_view field(size_t i) const {
    size_t b = i ? ends[i - 1] : 0;
    return std::string_view(data.data() + b, ends[i] - b);
  }
};

// Splits records out of lines; a quoted field may pull further lines.
class RecordReader {
 public:
  RecordReader(LineReader& lines, std::string sep) : lines_(lines), sep_(std::move(sep)) {}

  // Fills the record; false at the end or on an error.
  bool next(Record& rec, std::string& err) {
    rec.data.clear();
    rec.ends.clear();
    std::string& line = line_;
    for (;;) {
      if (!lines_.next(line)) {
        err = lines_.error().empty() ? "EOF" : lines_.error();
        return false;
      }
      if (!(line.size() == 1 && line[0] == '\n')) break;  // empty lines make no record
    }
    auto endField = [&] { rec.ends.push_back(rec.data.size()); };
    size_t pos = 0;
    for (;;) {
      std::string_view rest(line.data() + pos, line.size() - pos);
      if (rest.empty() || rest[0] != '"') {
        size_t i = rest.find(sep_);
        if (i != std::string_view::npos) {
          rec.data.append(rest.substr(0, i));
          endField();
          pos += i + sep_.size();
          continue;
        }
        if (!rest.empty() && rest.back() == '\n') rest.remove_suffix(1);
        rec.data.append(rest);
        endField();
        return true;
      }
      // Quoted field.
      pos += 1;
      for (;;) {
        std::string_view r(line.data() + pos, line.size() - pos);
        size_t q = r.find('"');
        if (q != std::string_view::npos) {
          rec.data.append(r.substr(0, q));
          pos += q + 1;
          std::string_view after(line.data() + pos, line.size() - pos);
          if (!after.empty() && after[0] == '"') {
            rec.data.push_back('"');
            pos += 1;
          } else if (after.substr(0, sep_.size()) == sep_) {
            pos += sep_.size();
            endField();
            break;  // next field
          } else if (after.empty() || after == "\n") {
            endField();
            return true;
          } else {
            rec.data.push_back('"');  // a stray quote is a character
          }
        } else {
          rec.data.append(r);  // the field goes on past the line end
          if (!lines_.next(line)) {
            if (!lines_.error().empty()) {
              err = lines_.error();
              return false;
            }
            endField();
            return true;  // a field left open runs to the end of the input
          }
          pos = 0;
        }
      }
    }
  }

 private:
  LineReader& lines_;
  std::string sep_;
  std::string line_;
};

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Result<TablePtr> LoadCSVFile(const std::string& path, char delim) {
  // Granted first, so that not even the size of a file outside the root is
  // looked at while the path policy is on.
  confine::Granted granted;
  if (confine::Outcome o = confine::Grant(path, confine::Use::kObject, &granted); !o.ok())
    return Err(o.error == EACCES ? "PermissionError" : "OSError", "load_csv: " + SysErrText("open", path, o.error));
  std::optional<LoadScope> progress;
  struct stat st;
  bool known = ::stat(granted.path(), &st) == 0;
  if (known) progress.emplace(static_cast<int64_t>(st.st_size));
  unsigned char d = static_cast<unsigned char>(delim);
  // Only regular files can be cut into ranges; a pipe is opened once, here.
  if (d < 128 && (!known || S_ISREG(st.st_mode))) {
    auto fast = LoadCSVFast(path, delim);
    if (fast.is_error() || fast.value()) return fast;
  }
  int raw = ::open(granted.path(), O_RDONLY | O_CLOEXEC);
  if (raw < 0) return Err("OSError", "load_csv: " + SysErrText("open", path, errno));
  Fd fd(raw);
  // The separator as the reader matches it: a byte above 127 stands for
  // that code point, written in UTF-8.
  std::string sep;
  token::AppendUtf8(sep, d);
  LineReader lines(fd.get(), path);
  RecordReader reader(lines, sep);
  Record rec;
  std::string err;
  bool badDelim = d == '"' || d == '\r' || d == '\n' || d == 0;
  if (badDelim) err = "csv: invalid field or comment delimiter";
  if (badDelim || !reader.next(rec, err))
    return Err("ValueError", "load_csv: empty or unreadable CSV (" + err + ")");
  // A deque, so that the builders' own records are given back while the
  // columns are made: a header of a million fields never holds both whole.
  std::deque<ColBuilder> builders(rec.size());
  for (size_t c = 0; c < rec.size(); c++) builders[c].name = std::string(TrimSpace(rec.field(c)));
  int64_t n = 0;
  for (int64_t record = 2;; record++) {
    if (!reader.next(rec, err)) {
      if (err == "EOF") break;
      return Err("ValueError", "load_csv row " + std::to_string(record) + ": " + err);
    }
    size_t nf = rec.size();
    for (size_t c = 0; c < builders.size(); c++) builders[c].push(c < nf ? rec.field(c) : std::string_view());
    n++;
  }
  rec = Record();
  auto t = std::make_shared<Table>();
  t->n = n;
  while (!builders.empty()) {
    t->cols.push_back(builders.front().finalize());
    builders.pop_front();
  }
  return t;
}

Result<Value> LoadCsvOp(const Value&, Args args) {
  auto path = ArgStr(args, 0);
  if (!path) return Err("TypeError", "load_csv(path[, delim]) argument 1 must be str");
  char delim = ',';
  if (auto d = ArgStr(args, 1); d && !d->empty()) delim = (*d)[0];
  TablePtr t = TRY(LoadCSVFile(*path, delim));
  return Value::Int(Register(std::move(t)));
}

}  // namespace builtins::dt
