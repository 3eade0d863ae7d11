// Traceback entries.
//
// When an exception leaves a running frame the evaluator pushes one entry
// for that frame in front of the exception's __traceback__ chain. Entries,
// frames and code objects are plain instances of three bare classes
// ("traceback", "frame", "code") holding positions only, so scripts and the
// traceback library walk them with the usual attribute names: tb_next leads
// inwards, from the outermost frame passed so far to the frame that raised.
// An entry's frame (and the frame's namespaces) is made when first read, so
// an exception caught near where it was raised builds only the entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "object/classes/class.h"
#include "object/core/value.h"

namespace object {

Class* TracebackClass();
Class* FrameClass();
Class* CodeClass();

// Puts a new entry for (file, function name, line) in front of e's chain;
// a value that is not an exception instance is left alone. An empty file
// name shows as "<string>".
void PushTraceback(const Value& e, std::string_view file, std::string_view name, int64_t line);

// The same, once per frame activation: nothing happens when the head entry
// already belongs to frame_id. The entry records frame_id and, when
// with_columns is set, the column range.
void PushTracebackAt(const Value& e, std::string_view file, std::string_view name, int64_t line, int64_t col,
                     int64_t end_col, int64_t frame_id, bool with_columns);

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
