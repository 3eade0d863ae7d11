// Traceback entries.
//
// When an exception leaves a running frame the evaluator pushes one entry
// for that frame in front of the exception's __traceback__ chain. Entries,
// frames and code objects are plain instances of three bare classes
// ("traceback", "frame", "code") holding positions only, so scripts and the
// traceback library walk them with the usual attribute names: tb_next leads
// inwards, from the outermost frame passed so far to the frame that raised.
// Until something reads the chain (__traceback__, the exception's __dict__
// or field names, the uncaught-exception report) the frames passed are kept
// as a trail of raw (code, line, frame) nodes in a field scripts cannot
// name, and the entries are made from it at the first read; an entry's
// frame (and the frame's namespaces) is made when first read in turn. An
// exception raised and caught without a look at its traceback builds none
// of these instances.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "object/classes/class.h"
#include "object/core/value.h"

namespace object {

class Instance;

Class* TracebackClass();
Class* FrameClass();
Class* CodeClass();

// One frame an exception left, in front of the frames it left before:
// what an entry is made from. Only the traceback functions below make and
// read these.
class TracebackTrail final : public Container {
 public:
  static constexpr Kind kKind = Kind::Traceback;
  TracebackTrail() : Container(kKind) {}
  std::string_view TypeName() const override { return "traceback"; }
  void Traverse(Visitor& v) override;
  void Clear() override;

  Value next;  // the node of the frame left before, else the entry chain below (or None)
  Value code;  // the shared code object
  int64_t line = 0, col = 0, end_col = 0, frame_id = 0;
  bool with_columns = false;
};

// Puts a new entry for (file, function name, line) in front of e's chain;
// a value that is not an exception instance is left alone. An empty file
// name shows as "<string>".
void PushTraceback(const Value& e, std::string_view file, std::string_view name, int64_t line);

// The shared code object of (file, function name): one per pair, as each
// function has one. An empty file name shows as "<string>".
Value SharedCodeObject(std::string_view file, std::string_view name);

// The same, once per frame activation: nothing happens when the head entry
// already belongs to frame_id. The entry records frame_id and, when
// with_columns is set, the column range.
void PushTracebackAt(const Value& e, std::string_view file, std::string_view name, int64_t line, int64_t col,
                     int64_t end_col, int64_t frame_id, bool with_columns);
// PushTracebackAt with the code object already found (SharedCodeObject of
// the file and name): the evaluator keeps it per code record.
void PushTracebackCode(const Value& e, Value code, int64_t line, int64_t col, int64_t end_col, int64_t frame_id,
                       bool with_columns);

// The __traceback__ of exception exc: its entries made from the trail at
// the first read and kept in the field, which is returned (None when the
// exception left no frame).
Value ExceptionTraceback(Instance* exc);
// Makes the entries of a pending trail, so that the exception's fields
// show __traceback__ as an entry chain (before its __dict__ or field names
// are read).
void SettleTraceback(Instance* exc);

// A stand-alone entry (line 0, no code, no next): what reading the
// __traceback__ of an exception without one yields.
Value TracebackStub();

// One entry of a chain as the uncaught-exception report shows it.
struct TracebackLine {
  std::string file, name;
  int64_t line = 0;
};

// The entries of e's chain, outermost first. A chain that scripts made
// circular is cut where an entry repeats.
std::vector<TracebackLine> TracebackLines(const Value& e);

}  // namespace object
