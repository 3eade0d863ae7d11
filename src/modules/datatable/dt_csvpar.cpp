// The parallel CSV loader for large files without quotes.
//
// Without a double quote anywhere every line is one record, so the file can
// be cut just after line feeds into byte ranges that workers parse on their
// own, each into its own column builders; the builders are merged in file
// order afterwards. The workers are plain C++ threads that see only their
// byte range, their builders and the atomic progress counter.
//
// A read failure anywhere (the quote probe, a chunk) never yields a table
// with rows missing: the probe declines so that the sequential loader reads
// the file and reports what it meets, and a failed chunk fails the load.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "modules/datatable/dt_table.h"
#include "object/core/result.h"

namespace builtins::dt {

using object::Err;

namespace {

constexpr int64_t kFastThreshold = 32 << 20;
constexpr size_t kProbeBlock = 4 << 20;
constexpr size_t kAlignBlock = 64 << 10;
constexpr size_t kChunkBuf = 1 << 20;
constexpr int64_t kProgressStep = 4 << 20;
constexpr int64_t kChunkBytesPerColumn = 256;

// pread until n bytes or the end; -1 (errno set) on failure.
ssize_t readAt(int fd, char* buf, size_t n, int64_t off) {
  size_t got = 0;
  while (got < n) {
    ssize_t k = ::pread(fd, buf + got, n - got, off + static_cast<int64_t>(got));
    if (k < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (k == 0) break;
    got += static_cast<size_t>(k);
  }
  return static_cast<ssize_t>(got);
}

// 1: a quote somewhere; 0: none; -1: the file could not be read whole.
int hasQuote(int fd, int64_t size) {
  std::vector<char> buf(kProbeBlock);
  for (int64_t off = 0; off < size;) {
    size_t want = static_cast<size_t>(std::min<int64_t>(kProbeBlock, size - off));
    ssize_t k = readAt(fd, buf.data(), want, off);
    if (k > 0 && std::memchr(buf.data(), '"', static_cast<size_t>(k))) return 1;
    if (k != static_cast<ssize_t>(want)) return -1;
    off += k;
  }
  return 0;
}

// Just after the first line feed at or after start; size when none (or the
// read fails).
int64_t alignNL(int fd, int64_t start, int64_t size) {
  char buf[kAlignBlock];
  for (int64_t off = start; off < size;) {
    ssize_t k = readAt(fd, buf, sizeof buf, off);
    if (k <= 0) return size;
    if (const void* p = std::memchr(buf, '\n', static_cast<size_t>(k)))
      return off + (static_cast<const char*>(p) - buf) + 1;
    off += k;
  }
  return size;
}

void splitLine(std::string_view line, char sep, std::vector<ColBuilder>& bs) {
  size_t n = bs.size();
  size_t pos = 0;
  bool past = false;
  for (size_t c = 0; c < n; c++) {
    if (past) {
      bs[c].push("");
      continue;
    }
    const void* p = std::memchr(line.data() + pos, sep, line.size() - pos);
    if (p) {
      size_t i = static_cast<const char*>(p) - line.data();
      bs[c].push(line.substr(pos, i - pos));
      if (c + 1 == n) break;  // the rest of the line is ignored
      pos = i + 1;
    } else {
      bs[c].push(line.substr(pos));
      past = true;
    }
  }
}

struct Chunk {
  int64_t begin = 0, end = 0;
  std::vector<ColBuilder> builders;
  int64_t rows = 0;
  std::string error;
};

void parseChunk(const std::string& path, char sep, Chunk& ch) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ch.error = SysErrText("open", path, errno);
    return;
  }
  std::vector<char> buf(kChunkBuf);
  std::string carry;  // a line cut by the end of a buffer
  int64_t off = ch.begin, pending = 0;
  auto line = [&](std::string_view l) {
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.remove_suffix(1);
    if (l.empty()) return;
    splitLine(l, sep, ch.builders);
    ch.rows++;
  };
  while (off < ch.end) {
    size_t want = static_cast<size_t>(std::min<int64_t>(kChunkBuf, ch.end - off));
    ssize_t k = readAt(fd, buf.data(), want, off);
    if (k < 0) {
      ch.error = SysErrText("read", path, errno);
      break;
    }
    if (k != static_cast<ssize_t>(want)) {
      ch.error = "read " + path + ": the file ended early (changed while loading?)";
      break;
    }
    off += k;
    std::string_view data(buf.data(), static_cast<size_t>(k));
    size_t start = 0;
    while (start < data.size()) {
      const void* p = std::memchr(data.data() + start, '\n', data.size() - start);
      if (!p) break;
      size_t e = static_cast<const char*>(p) - data.data() + 1;
      if (!carry.empty()) {
        carry.append(data.substr(start, e - start));
        line(carry);
        pending += static_cast<int64_t>(carry.size());
        carry.clear();
      } else {
        line(data.substr(start, e - start));
        pending += static_cast<int64_t>(e - start);
      }
      start = e;
      if (pending >= kProgressStep) {
        g_bytesRead.fetch_add(pending);
        pending = 0;
      }
    }
    carry.append(data.substr(start));
  }
  if (ch.error.empty() && !carry.empty()) {
    pending += static_cast<int64_t>(carry.size());
    line(carry);  // the last line of the file, without a line feed
  }
  g_bytesRead.fetch_add(pending);
  ::close(fd);
}

}  // namespace

Result<TablePtr> LoadCSVFast(const std::string& given, char sep) {
  // The chunks reopen the file by name: the granted one, bound to the file
  // the path policy's walk reached.
  confine::Granted granted;
  if (confine::Outcome o = confine::Grant(given, confine::Use::kObject, &granted); !o.ok())
    return Err(o.error == EACCES ? "PermissionError" : "OSError", "load_csv: " + SysErrText("open", given, o.error));
  const std::string path = granted.path();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Err("OSError", "load_csv: " + SysErrText("open", path, errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kFastThreshold) return TablePtr();
  int64_t size = st.st_size;
  int workers = std::min(ProcessorCount(), 8);
  if (workers < 2) return TablePtr();
  if (hasQuote(fd, size) != 0) return TablePtr();
  int64_t h = alignNL(fd, 0, size);
  if (h >= size) return TablePtr();
  std::string header(static_cast<size_t>(h), '\0');
  if (readAt(fd, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size())) return TablePtr();
  while (!header.empty() && (header.back() == '\n' || header.back() == '\r')) header.pop_back();
  std::vector<std::string> names;
  for (size_t pos = 0;;) {
    size_t i = header.find(sep, pos);
    if (i == std::string::npos) {
      names.push_back(header.substr(pos));
      break;
    }
    names.push_back(header.substr(pos, i - pos));
    pos = i + 1;
  }
  // Every chunk keeps builders for every column: a header far wider than
  // the data would make them cost more than the data, so such files get
  // fewer chunks, or the sequential loader.
  int64_t fit = (size - h) / (static_cast<int64_t>(names.size()) * kChunkBytesPerColumn);
  if (fit < workers) workers = static_cast<int>(fit);
  if (workers < 2) return TablePtr();
  std::vector<int64_t> bounds{h};
  for (int i = 1; i < workers; i++) {
    int64_t p = alignNL(fd, h + static_cast<int64_t>(i) * (size - h) / workers, size);
    if (p > bounds.back()) bounds.push_back(p);
  }
  bounds.push_back(size);
  std::vector<Chunk> chunks(bounds.size() - 1);
  for (size_t i = 0; i < chunks.size(); i++) {
    chunks[i].begin = bounds[i];
    chunks[i].end = bounds[i + 1];
    chunks[i].builders.resize(names.size());
  }
  {
    std::vector<std::thread> threads;
    threads.reserve(chunks.size());
    for (auto& ch : chunks) threads.emplace_back([&path, sep, &ch] { parseChunk(path, sep, ch); });
    for (auto& t : threads) t.join();
  }
  for (auto& ch : chunks)
    if (!ch.error.empty()) return Err("OSError", "load_csv: " + ch.error);
  auto& first = chunks[0].builders;
  for (size_t j = 0; j < names.size(); j++) first[j].name = std::string(TrimSpace(names[j]));
  int64_t n = chunks[0].rows;
  for (size_t i = 1; i < chunks.size(); i++) {
    for (size_t j = 0; j < names.size(); j++) first[j].merge(chunks[i].builders[j]);
    n += chunks[i].rows;
    chunks[i].builders = std::vector<ColBuilder>();
  }
  auto t = std::make_shared<Table>();
  t->n = n;
  for (auto& b : first) t->cols.push_back(b.finalize());
  return t;
}

}  // namespace builtins::dt
