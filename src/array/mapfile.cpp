/*
 * Opens a raw file, checks the requested range against its size and hands back a buffer whose
 * store views the mapped pages, or a private copy when the start is misaligned. A shared region
 * object owns the address range, a duplicate descriptor and the guard registration, so it outlives
 * the call that opened the file and is what later integrity checks and prefetches work on. Saving
 * goes the other way: the elements are serialised in memory, written to a temporary file and
 * renamed into place.
 */
#include "array/mapfile.h"

#include "array/mapguard.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace array {

MappedRegion::~MappedRegion() {
  // The guard entry goes first: once munmap returns, the kernel may give the same addresses to
  // another mapping, which a stale entry would then cover.
  if (len_) {
    UnguardMapping(base_);
    munmap(base_, len_);  // a failure to unmap is ignored
  }
  if (fd_ >= 0) close(fd_);
}

// Both checks are needed: the size alone would miss a file that shrank, was read past its end and
// then grew back. A file that is longer than at mapping time still passes.
bool MappedRegion::Intact() const {
  if (len_ == 0) return true;
  if (MappingDamaged(base_)) return false;
  struct stat st;
  return fstat(fd_, &st) == 0 && st.st_size >= fileEnd_;
}

namespace {

std::string SysText(const char* op, const std::string& path, int err) {
  return std::string(op) + " " + path + ": " + std::strerror(err);
}

// A file descriptor closed on every path.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// std::to_string has no 128-bit overload. Digits are taken from the low end and inserted in front;
// the do-while makes zero print as "0" rather than as nothing.
std::string Dec(unsigned __int128 v) {
  std::string s;
  do {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v);
  return s;
}

// The mapped bytes [offset, offset + len) of an open file, or the error.
struct Mapped {
  std::shared_ptr<const MappedRegion> region;
  uint8_t* data = nullptr;
};

// mmap accepts only page-aligned file offsets, so the mapping starts at the page holding offset
// and the data pointer skips the lead-in. With 4096-byte pages, offset 5000 and len 100 give start
// 4096, span 1004 and data at base + 904. The caller has already checked the range against the
// file size, and len must not be zero.
Res<Mapped> MapRange(const Fd& fd, const std::string& path, int64_t offset, size_t len, bool writable) {
  const int64_t page = sysconf(_SC_PAGESIZE);
  const int64_t start = offset / page * page;
  const size_t span = static_cast<size_t>(offset - start) + len;
  void* base = mmap(nullptr, span, PROT_READ | (writable ? PROT_WRITE : 0), MAP_SHARED, fd.get(), start);
  if (base == MAP_FAILED) return Res<Mapped>::Fail("OSError: memmap: " + SysText("mmap", path, errno));
  // The region keeps its own descriptor to see the file's size later.
  const int keep = fcntl(fd.get(), F_DUPFD_CLOEXEC, 3);
  // No region owns anything yet, so the descriptor and mapping are released by hand. The error
  // code is picked before close and munmap can overwrite errno; a refused guard is reported as
  // EMFILE.
  if (keep < 0 || !GuardMapping(base, span)) {
    const int err = keep < 0 ? errno : EMFILE;
    if (keep >= 0) close(keep);
    munmap(base, span);
    return Res<Mapped>::Fail("OSError: memmap: " + SysText("mmap", path, err));
  }
  Mapped m;
  // The recorded end is offset + len, not the end of the last page, so a file that ends inside
  // that page counts as whole.
  m.region = std::make_shared<const MappedRegion>(base, span, keep, offset + static_cast<int64_t>(len));
  m.data = static_cast<uint8_t*>(base) + (offset - start);
  return m;
}

template <class T>
Store<T> TypedStore(const Mapped& m, size_t count) {
  // The region is passed along with the pointer as the holder that keeps the pages mapped while
  // the store is in use.
  return Store<T>::View(reinterpret_cast<T*>(m.data), count, m.region);
}

}  // namespace

Res<Buffer> MapBuffer(const std::string& path, int64_t offset, int64_t count, bool writable, std::string_view dtype) {
  const bool quant = dtype == "Q4_K" || dtype == "Q6_K";
  const bool half = dtype == "float16" || dtype == "bfloat16";
  if (quant) writable = false;
  Fd fd(open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC));
  if (fd.get() < 0) return Res<Buffer>::Fail("OSError: memmap: " + SysText("open", path, errno));
  struct stat st;
  if (fstat(fd.get(), &st) != 0) return Res<Buffer>::Fail("OSError: memmap: " + SysText("stat", path, errno));
  const int64_t size = st.st_size;
  Buffer b;
  b.readOnly = !writable;

  if (quant) {
    const size_t bs = QuantBlockBytes(dtype).value();
    if (count < -1) return Res<Buffer>::Fail("ValueError: memmap: negative count " + std::to_string(count));
    unsigned __int128 bytes;
    if (count == -1) {
      // No shape: every whole block after the offset.
      int64_t blocks = offset >= 0 && offset <= size ? (size - offset) / static_cast<int64_t>(bs) : 0;
      count = blocks * 256;
      bytes = static_cast<unsigned __int128>(blocks) * bs;
    } else {
      // Rounds up to whole blocks of 256 elements: a count of 257 needs 2 blocks, while qn still
      // records 257. A count of 0 needs no bytes and skips the mapping below.
      bytes = static_cast<unsigned __int128>((static_cast<uint64_t>(count) + 255) / 256) * bs;
    }
    if (offset < 0 || static_cast<unsigned __int128>(offset) + bytes > static_cast<unsigned __int128>(size))
      return Res<Buffer>::Fail("ValueError: memmap: " + Dec(bytes) + " bytes at offset " + std::to_string(offset) +
                               " exceed the file (" + std::to_string(size) + ")");
    b.kind = StoreKind::Q;
    b.dtype = std::string(dtype);
    b.qn = count;
    b.q.bytes = std::make_shared<Store<uint8_t>>();
    if (bytes) {
      auto m = MapRange(fd, path, offset, static_cast<size_t>(bytes), false);
      if (!m.ok()) return Res<Buffer>::Fail(m.error());
      *b.q.bytes = TypedStore<uint8_t>(m.value(), static_cast<size_t>(bytes));
      b.q.len = static_cast<size_t>(bytes);
      b.mapping = m.value().region;
    }
    return b;
  }

  const int64_t es = half ? 2 : dtype == "float32" ? 4 : 8;
  const char* what = half ? "halves" : es == 4 ? "float32s" : "float64s";
  if (offset < 0 || offset > size)
    return Res<Buffer>::Fail("ValueError: memmap: offset " + std::to_string(offset) + " outside the file (" +
                             std::to_string(size) + " bytes)");
  // A trailing partial element is dropped: 26 bytes left with 8-byte elements give a count of 3.
  if (count < 0) count = (size - offset) / es;
  // Done in 128 bits because the product can exceed 64: a count of 2^61 with 8-byte elements is
  // 2^64, which would wrap to 0 and pass the size check.
  unsigned __int128 need = static_cast<unsigned __int128>(offset) + static_cast<unsigned __int128>(count) * es;
  if (need > static_cast<unsigned __int128>(size))
    return Res<Buffer>::Fail("ValueError: memmap: " + std::to_string(count) + " " + what + " at offset " +
                             std::to_string(offset) + " need " + Dec(need) + " bytes but the file has " +
                             std::to_string(size));
  b.kind = half ? StoreKind::F16 : es == 4 ? StoreKind::F32 : StoreKind::F64;
  b.dtype = half ? std::string(dtype) : es == 4 ? "float32" : "float64";
  const size_t n = static_cast<size_t>(count);
  // mmap rejects a length of zero, so an empty buffer carries no mapping. Returning here also lets
  // an empty request through at a misaligned offset, even a writable one.
  if (n == 0) return b;
  if (offset % es != 0 && writable)
    return Res<Buffer>::Fail("ValueError: memmap: a writable mapping needs an offset that is a multiple of " +
                             std::to_string(es) + ", not " + std::to_string(offset));
  auto m = MapRange(fd, path, offset, n * static_cast<size_t>(es), writable);
  if (!m.ok()) return Res<Buffer>::Fail(m.error());
  // Testing the file offset is enough: the mapping begins on a page boundary, itself a multiple of
  // es, so the address is aligned exactly when the offset is.
  if (offset % es != 0) {
    // Elements off their natural alignment are copied: typed loads from
    // them would be undefined behaviour. The mapping goes with the copy.
    const uint8_t* src = m.value().data;
    switch (b.kind) {
      case StoreKind::F16: b.f16 = Store<uint16_t>(n); std::memcpy(b.f16.data(), src, n * 2); break;
      case StoreKind::F32: b.f32 = Store<float>(n); std::memcpy(b.f32.data(), src, n * 4); break;
      default: b.f64 = Store<double>(n); std::memcpy(b.f64.data(), src, n * 8); break;
    }
    return b;
  }
  switch (b.kind) {
    case StoreKind::F16: b.f16 = TypedStore<uint16_t>(m.value(), n); break;
    case StoreKind::F32: b.f32 = TypedStore<float>(m.value(), n); break;
    default: b.f64 = TypedStore<double>(m.value(), n); break;
  }
  // Set only for elements read in place; the copied case above returns without it, and its region
  // is released with m.
  b.mapping = m.value().region;
  return b;
}

namespace {

std::atomic<int>& PrefetchSlots() {
  static std::atomic<int> busy{0};
  return busy;
}

}  // namespace

// A slot is claimed before the thread starts and given back by the thread when it finishes, or by
// the handler when no thread could be created.
void PrefetchMapping(std::shared_ptr<const MappedRegion> region) {
  if (!region || region->size() == 0) return;
  std::atomic<int>& busy = PrefetchSlots();
  int now = busy.load();
  do {
    if (now >= 2) return;  // both slots taken: dropped
  } while (!busy.compare_exchange_weak(now, now + 1));
  try {
    // The lambda holds its own reference, so the pages stay mapped even if every buffer over them
    // is gone before the loop ends.
    std::thread([region] {
      // The region starts on a page: the mapping's own base.
      madvise(const_cast<uint8_t*>(region->base()), region->size(), MADV_WILLNEED);
      uint8_t acc = 0;
      // madvise is only a hint; reading one byte in every 4096 makes the pages actually resident.
      // The volatile access and the store to sink keep the loop from being optimised away.
      for (size_t i = 0; i < region->size(); i += 4096) acc ^= *static_cast<const volatile uint8_t*>(region->base() + i);
      static std::atomic<uint8_t> sink;
      sink.store(acc, std::memory_order_relaxed);
      PrefetchSlots().fetch_sub(1);
    }).detach();
  } catch (...) {  // no thread to be had: the request is dropped
    busy.fetch_sub(1);
  }
}

namespace {

template <class T>
void Append(std::vector<uint8_t>& out, T v) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &v, sizeof(T));
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

}  // namespace

// The dtype, not just the storage kind, decides the layout: 64-bit float storage tagged int64 is
// written as truncated integers (2.9 becomes 2), and tagged bool as one byte, 1 for anything
// nonzero including NaN. The whole payload is built before the file system is touched.
ErrText WriteRaw(const Buffer& b, const std::string& path) {
  std::vector<uint8_t> out;
  const size_t n = b.n();
  switch (b.kind) {
    case StoreKind::Q: out.assign(b.q.data(), b.q.data() + b.q.len); break;
    case StoreKind::F16: out.resize(n * 2); std::memcpy(out.data(), b.f16.data(), n * 2); break;
    case StoreKind::F32: out.resize(n * 4); std::memcpy(out.data(), b.f32.data(), n * 4); break;
    case StoreKind::I64:
      out.reserve(b.dtype == "bool" ? n : n * 8);
      for (size_t i = 0; i < n; i++) {
        if (b.dtype == "bool")
          out.push_back(b.i64[i] != 0);
        else
          Append<int64_t>(out, b.i64[i]);
      }
      break;
    case StoreKind::F64:
      out.reserve(n * 8);
      for (size_t i = 0; i < n; i++) {
        double v = b.f64[i];
        if (b.dtype == "int64")
          Append<int64_t>(out, TruncToInt64(v));
        else if (b.dtype == "bool")
          out.push_back(v != 0.0);
        else
          Append<double>(out, v);
      }
      break;
  }
  // Written beside the target and renamed over it: a mapping of the old
  // file (this process may hold one) keeps its pages instead of faulting on
  // a truncated file, and a failed write leaves the old file whole.
  std::string tmp = path + ".XXXXXX";
  {
    Fd fd(mkostemp(tmp.data(), O_CLOEXEC));
    if (fd.get() < 0) return "OSError: tofile: " + SysText("open", path, errno);
    // errno is saved before unlink, which may change it.
    auto fail = [&](const char* op) {
      const int err = errno;
      unlink(tmp.c_str());
      return "OSError: tofile: " + SysText(op, path, err);
    };
    // mkostemp creates the file readable and writable by its owner alone.
    if (fchmod(fd.get(), 0644) != 0) return fail("chmod");
    size_t done = 0;
    // write may accept fewer bytes than asked, so the loop resumes from done; a call interrupted
    // by a signal is simply repeated.
    while (done < out.size()) {
      ssize_t w = write(fd.get(), out.data() + done, out.size() - done);
      if (w < 0) {
        if (errno == EINTR) continue;
        return fail("write");
      }
      done += static_cast<size_t>(w);
    }
    // Flushed before the rename, so that a crash does not leave the target's name on a file whose
    // data never reached the disk.
    if (fsync(fd.get()) != 0) return fail("write");
  }
  if (rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    unlink(tmp.c_str());
    return "OSError: tofile: " + SysText("rename", path, err);
  }
  return {};
}

}  // namespace array
