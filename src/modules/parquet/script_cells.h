// Script values and Parquet columns: the cells of one script list stored
// as a column of one of the module's type names, and a read column turned
// back into script values. Conversion never fails: an unsuitable cell
// becomes its type's default (false, 0, NaN, or its str() text).
#pragma once

#include <string>
#include <string_view>

#include "modules/parquet/column.h"
#include "object/containers/list.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace parquet {

// The column kinds the writer knows, by the caller's type name; any name
// other than "bool", "int64" and "float64" makes a text column.
enum class CellKind { Bool, Int64, Float64, Text };
CellKind CellKindOf(std::string_view type_name);

// The first `rows` cells of list as a column of the kind. The list is
// re-checked at every cell, since str() of a cell may run script code that
// shortens it: an error when it holds fewer than `rows` cells.
object::Result<Column> ColumnFromCells(CellKind kind, const object::Ref<object::List>& list, size_t rows,
                                       size_t position);

// str() of a value, or the empty text when str() raises.
std::string TextOf(const object::Value& v);

// The script values of a read column: None for nulls, bool, int, float,
// or str of the value's bytes (INT96 as its signed 96-bit decimal text).
object::Ref<object::List> CellsOfColumn(const Column& col);

}  // namespace parquet
