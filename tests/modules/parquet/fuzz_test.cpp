// Mutated files: valid files (ours and the peer's, in several codecs and
// encodings) with bytes flipped, overwritten, cut, inserted and spliced,
// from a fixed seed so a failure repeats. The reader must accept or refuse
// each one without a fault; the sanitizer build runs the same loop.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "modules/parquet/file_reader.h"
#include "modules/parquet/file_writer.h"
#include "modules/parquet/parquet_fixture.h"

#ifndef PARQUET_FIXTURES
#error "PARQUET_FIXTURES names the folder of peer-written sample files"
#endif

namespace parquet {
namespace {

std::vector<std::string> seedFiles() {
  std::vector<std::string> seeds;
  if (DIR* d = opendir(PARQUET_FIXTURES)) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.size() > 8 && name.substr(name.size() - 8) == ".parquet")
        seeds.push_back(test::ReadBytes(std::string(PARQUET_FIXTURES) + "/" + name));
    }
    closedir(d);
  }
  // One of ours, with an optional text column and two row groups.
  Column a, s;
  s.type = PhysicalType::ByteArray;
  s.width = 0;
  s.optional = true;
  for (int64_t i = 0; i < 40; i++) {
    a.fixed.append(reinterpret_cast<const char*>(&i), 8);
    s.defined.push_back(i % 3 != 0);
    if (i % 3 == 0) continue;
    s.bytes += "v" + std::to_string(i);
    s.offsets.push_back(s.bytes.size());
  }
  std::string ours;
  WriteParquet([&](std::string_view piece) { ours.append(piece); }, "df", {{"a", &a}, {"s", &s, true}}, 40, {},
               {Codec::Snappy, 25, 64});
  seeds.push_back(ours);
  return seeds;
}

TEST(ParquetFuzz, MutatedFilesNeverFault) {
  std::vector<std::string> seeds = seedFiles();
  ASSERT_GE(seeds.size(), 4u) << "peer-written samples missing from " PARQUET_FIXTURES;
  // PARQUET_FUZZ_SEED and PARQUET_FUZZ_ROUNDS widen a search by hand; the
  // defaults keep the run short and repeatable.
  const char* seed_env = getenv("PARQUET_FUZZ_SEED");
  const char* rounds_env = getenv("PARQUET_FUZZ_ROUNDS");
  std::mt19937_64 rng(seed_env ? std::strtoull(seed_env, nullptr, 10) : 20261218);
  const int rounds = rounds_env ? std::atoi(rounds_env) : 4000;
  auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
  test::TempFile f;
  size_t accepted = 0;
  for (int iter = 0; iter < rounds; iter++) {
    std::string b = seeds[pick(seeds.size())];
    int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits && !b.empty(); e++) {
      size_t at = pick(b.size());
      switch (pick(6)) {
        case 0: b[at] = static_cast<char>(b[at] ^ (1 << pick(8))); break;
        case 1: b[at] = "\x00\xff\x7f\x80\x01\x15"[pick(6)]; break;
        case 2: b.resize(at); break;
        case 3: b.insert(at, 1, static_cast<char>(rng())); break;
        case 4: b.erase(at, 1 + pick(8)); break;
        case 5: {
          size_t from = pick(b.size()), len = 1 + pick(16);
          b.replace(at, len, b.substr(from, len));
          break;
        }
      }
    }
    f.assign(b);
    FileContents out;
    ReadFailure failure;
    if (ReadParquet(f.fd(), out, failure)) accepted++;
    else EXPECT_FALSE(failure.text.empty());
  }
  // Some mutations only touch values, so some files still read.
  EXPECT_GT(accepted, 0u);
}

}  // namespace
}  // namespace parquet
