// The self-describing record encoding of saved-table files.
//
// A stream is a run of length-framed messages: type definitions (a negative
// type number and a description) and then one value message (a positive
// type number and the value). Readers match record fields by name and skip
// fields they do not know, so the writer's type numbering does not matter.
// Every count and length read is checked against the bytes left in its
// message before anything is allocated, so a short or hostile file cannot
// make the reader reserve more than the file holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modules/datatable/dt_table.h"

namespace builtins::dt {

// The fields of both saved-table layouts ("KDT2" uses all of them; the
// older "KDT1" only Names, Strs and N).
struct WireTable {
  std::vector<std::string> names;
  std::vector<uint8_t> numeric;
  std::vector<std::vector<double>> nums;
  std::vector<std::vector<uint8_t>> isNum;
  std::vector<std::vector<int32_t>> excIdx;
  std::vector<std::vector<std::string>> excVal;
  std::vector<std::vector<int32_t>> codes;
  std::vector<std::vector<std::string>> dict;
  std::vector<std::vector<std::string>> strs;
  int64_t n = 0;
};

// The definitions and the value message of a version 2 record of the table.
// Fails only when the value message would reach 2^33 bytes.
object::Result<std::string> EncodeTable(const Table& t);

// Reads bytes for the decoder: fills up to n bytes, returns the count read
// (short at the end of the input); an error text on a read failure.
using ByteSource = std::function<object::Result<size_t>(char* buf, size_t n)>;

// Reads messages up to and including the first value message and decodes
// it. Errors are plain texts ("EOF", "unexpected EOF", or a description).
object::Result<WireTable> DecodeWire(const ByteSource& in);

}  // namespace builtins::dt
