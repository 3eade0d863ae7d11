// The columnar data-table engine behind the datatable module.
//
// A table is a list of columns of equal length plus a row view (the rows
// shown, in display order) and the filters and sort that made the view.
// Each column keeps its cells in one of three representations, chosen once
// when the column is built and never changed afterwards:
//   - numeric: one double and one flag per row, plus the texts of the rows
//     that hold text instead of a number (exceptions);
//   - dictionary: one 32-bit code per row into a list of distinct texts;
//   - plain: one text per row.
// Every cell can be read both as text (`str`) and as a number (`num`), so
// the operations never care which representation they meet, except where a
// representation gives a faster path (codes when sorting and grouping).
//
// Tables live in a process-wide registry (dt_registry.cpp) and are named by
// integer ids. Only the script thread reads or changes a registered table;
// the loaders' and the sort's worker threads get plain C++ data and never
// touch script values.
//
// The `datatable` module (src/modules/datatable/mod_datatable.cpp over the
// `dt_*` files, declared in dt_table.h) keeps tables in a process-wide
// registry of integer ids (dt_registry.cpp, one mutex); scripts hold only the
// ids. A column keeps its cells as numbers with flags and exception texts, as
// dictionary codes, or as plain texts, chosen once by the column builder
// (dt_builder.cpp) from what it was pushed (rarely used parts, such as the
// exception texts and the look-up caches, sit behind pointers, so a table of
// very many columns pays little per column); `ParseCell` and `FmtNum`
// (dt_cells.cpp) are the one number rule and the one number format. The view
// (filters, then the sort) is a list of row numbers, absent when there is
// neither (dt_view.cpp, dt_sort.cpp). The CSV loader (dt_csvread.cpp) hands
// quote-free files of 32 MiB and more to the parallel loader (dt_csvpar.cpp),
// whose C++ worker threads parse byte ranges into their own builders and
// never see script values (a header much wider than the data gets fewer
// chunks, since every chunk holds a builder per column); the background
// loader (dt_async.cpp) runs the same loaders on one thread and registers the
// result. Saved tables (dt_savefile.cpp) use a self-describing record
// encoding (dt_record.cpp) whose reader bounds every count by the bytes left;
// saves and CSV exports write a temporary file and rename it over the target
// (dt_filewrite.cpp). The embedded `table` module (table.krv) wraps the ids
// in Table objects.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "confine/door.h"
#include "object/core/result.h"
#include "object/core/value.h"
#include "object/functions/native.h"

namespace builtins::dt {

// Hash for maps keyed by text that are searched with string_views.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using TextIndex = std::unordered_map<std::string, int32_t, TextHash, std::equal_to<>>;

// ---- the two text rules -------------------------------------------------

// Whether the text is a number, and its value (0 when not).
bool ParseCell(std::string_view text, double& out);
// The engine's text of a number.
std::string FmtNum(double v);
void AppendNum(std::string& out, double v);
// A float literal as filters read their value: decimal (underscores between
// digits), inf/infinity, nan, or a hexadecimal float with a p exponent; no
// blank trimmed. nullopt when the whole text is not one or it overflows.
std::optional<double> ParseFloatText(std::string_view text);
// Removes surrounding Unicode white space.
std::string_view TrimSpace(std::string_view s);
// A text as a double-quoted literal with backslash escapes.
std::string Quote(std::string_view s);

// ---- the column store -----------------------------------------------------

enum class Rep : uint8_t { None, Plain, Dict, Num };

// Texts of the non-number rows of a numeric column, by row. Holds no map
// until the first entry: a table of very many columns pays one pointer per
// column for it.
class ExcMap {
 public:
  using Map = std::unordered_map<int32_t, std::string>;
  ExcMap() = default;
  ExcMap(ExcMap&&) = default;
  ExcMap& operator=(ExcMap&&) = default;
  ExcMap clone() const {
    ExcMap e;
    if (!empty()) e.m_ = std::make_unique<Map>(*m_);
    return e;
  }
  bool empty() const { return !m_ || m_->empty(); }
  size_t size() const { return m_ ? m_->size() : 0; }
  // The row's text, or null.
  const std::string* get(int32_t row) const {
    if (!m_) return nullptr;
    auto it = m_->find(row);
    return it == m_->end() ? nullptr : &it->second;
  }
  std::string* get(int32_t row) { return const_cast<std::string*>(std::as_const(*this).get(row)); }
  void put(int32_t row, std::string text) { map()[row] = std::move(text); }
  // Keeps an existing entry.
  void add(int32_t row, std::string text) { map().emplace(row, std::move(text)); }
  void erase(int32_t row) {
    if (m_) m_->erase(row);
  }
  Map::iterator begin() { return m_ ? m_->begin() : none().begin(); }
  Map::iterator end() { return m_ ? m_->end() : none().end(); }
  Map::const_iterator begin() const { return m_ ? m_->cbegin() : none().cbegin(); }
  Map::const_iterator end() const { return m_ ? m_->cend() : none().cend(); }

 private:
  Map& map() {
    if (!m_) m_ = std::make_unique<Map>();
    return *m_;
  }
  static Map& none() {
    static Map empty;  // never written: iterators of a column without entries
    return empty;
  }
  std::unique_ptr<Map> m_;
};

// Derived data of a column, made on first need and dropped at will.
struct ColCache {
  std::unique_ptr<TextIndex> dictMap;
  std::vector<double> dictNums;
  std::vector<uint8_t> dictOk;
  bool hasDictNums = false;
  std::unique_ptr<TextIndex> findStr;
  std::unique_ptr<std::unordered_map<double, int32_t>> findNum;
};

struct Col {
  std::string name;
  bool numeric = false;
  Rep rep = Rep::None;  // None: no rows yet and no lists (reads as numeric)

  std::vector<double> nums;     // Num
  std::vector<uint8_t> isNum;   // Num
  ExcMap exc;                   // Num: non-empty texts of non-number rows
  std::vector<int32_t> codes;   // Dict
  std::vector<std::string> dict;  // Dict
  std::vector<std::string> strs;  // Plain
  std::unique_ptr<ColCache> cache;

  Col() = default;
  Col(Col&&) = default;
  Col& operator=(Col&&) = default;

  int64_t size() const;
  std::string str(int64_t row) const;
  // The text without copying where the representation holds it (plain,
  // dictionary, exceptions); numbers are formatted into `buf`.
  std::string_view strView(int64_t row, std::string& buf) const;
  bool num(int64_t row, double& out);
  // As num, without building the dictionary cache (safe from workers).
  bool numConst(int64_t row, double& out) const;
  void set(int64_t row, std::string_view text);
  int32_t intern(std::string_view text);
  void appendBlank();
  void compact(const std::vector<int32_t>& keep);
  Col clone() const;
  void dropFindIdx();
  int64_t find(int64_t n, std::string_view key);

 private:
  ColCache& caches();
};

// ---- the column builder ---------------------------------------------------

struct ColBuilder {
  static constexpr size_t kDictCap = 65536;
  static constexpr size_t kSmallDict = 8;  // searched without dictMap up to this size

  // A distinct text of dictionary mode, read as a number once.
  struct DictEntry {
    std::string text;
    double num = 0;
    bool isNum = false;
    bool counted = false;  // not blank once trimmed
  };

  std::string name;
  // One number and flag per row; in dictionary mode they follow from the
  // codes and are only made when the builder leaves that mode (or
  // finalizes as a number column), so such a column costs 4 bytes a row
  // while it loads and each distinct text is parsed once.
  std::vector<double> nums;
  std::vector<uint8_t> isNum;
  int64_t nonEmpty = 0;
  int64_t parsed = 0;
  enum class Mode : uint8_t { Dict, Plain, PresumeNum } mode = Mode::Dict;
  std::vector<int32_t> codes;
  std::vector<DictEntry> dict;
  std::unique_ptr<TextIndex> dictMap;  // built once the dictionary outgrows kSmallDict
  std::vector<std::string> strs;
  ExcMap excB;

  void push(std::string_view text);
  void merge(ColBuilder& b);
  Col finalize();
  int64_t rows() const {
    return static_cast<int64_t>(mode == Mode::Dict ? codes.size() : nums.size());
  }

 private:
  std::string_view textAt(int64_t row) const;
  bool numAt(int64_t row) const;
  // Dictionary mode: writes out the rows' numbers and flags.
  void spellNums();
  void toPlain();
  void toPresumeNum();
  void pushNum(double v, bool ok);
};

// ---- tables, filters and the registry -----------------------------------

struct Filter {
  int col = 0;
  std::string op;
  std::string val;
  double num = 0;
  bool isN = false;
};

struct Table {
  // A deque: the loaders give back each builder's memory as its column is
  // made, which a deque can reuse piece by piece (a vector would need one
  // block for every column at once).
  std::deque<Col> cols;
  int64_t n = 0;
  bool hasView = false;
  std::vector<int32_t> view;
  std::vector<Filter> filters;
  int sortCol = -1;
  bool sortAsc = false;

  int64_t visible() const { return hasView ? static_cast<int64_t>(view.size()) : n; }
  int64_t absRow(int64_t pos) const { return hasView ? view[pos] : pos; }
};
using TablePtr = std::shared_ptr<Table>;

int64_t Register(TablePtr t);
void Unregister(int64_t id);

// Argument resolvers of every operation (op: the member's name).
object::Result<TablePtr> GetTable(object::Args args, std::string_view op);
object::Result<int64_t> IntArg(object::Args args, size_t i, std::string_view op);
object::Result<int> ColArg(const Table& t, const object::Value& v, std::string_view op);
// Argument i, or None past the end.
const object::Value& Arg(object::Args args, size_t i);
// A str value.
object::Value TextValue(std::string_view s);
// str() of a value; the empty text when that fails.
std::string DisplayText(const object::Value& v);

// ---- load progress --------------------------------------------------------

extern std::atomic<int64_t> g_bytesRead;
extern std::atomic<int64_t> g_bytesTotal;
// Sets the pair for a load of `total` bytes and resets it when it ends.
class LoadScope {
 public:
  explicit LoadScope(int64_t total);
  ~LoadScope();
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;
};

// ---- operations shared between files -------------------------------------

// Loaders: a new, unregistered table, or an error text.
object::Result<TablePtr> LoadCSVFile(const std::string& path, char delim);
// Declines with nullptr (and no error) when the file is not for it.
object::Result<TablePtr> LoadCSVFast(const std::string& path, char delim);
object::Result<TablePtr> OpenTableFile(const std::string& path);

bool Match(const Col& c, int64_t row, const Filter& f);
void Rebuild(Table& t);
// False when the run bound stopped the sort: the view is unchanged.
bool SortView(Table& t, int col, bool asc);
// The number of logical processors, read once.
int ProcessorCount();
// "open PATH: reason" for a failed system call on a path.
std::string SysErrText(std::string_view op, std::string_view path, int err);

// ---- the module members --------------------------------------------------

using object::Args;
using object::Result;
using object::Value;
Result<Value> LoadCsvOp(const Value&, Args args);
Result<Value> LoadProgressOp(const Value&, Args args);
Result<Value> SaveOp(const Value&, Args args);
Result<Value> OpenOp(const Value&, Args args);
Result<Value> LoadAsyncOp(const Value&, Args args);
Result<Value> LoadResultOp(const Value&, Args args);
Result<Value> JoinOp(const Value&, Args args);
Result<Value> SaveCsvOp(const Value&, Args args);
Result<Value> RowsTypedOp(const Value&, Args args);
Result<Value> AddColumnOp(const Value&, Args args);
Result<Value> AppendRowOp(const Value&, Args args);
Result<Value> DeleteRowsOp(const Value&, Args args);
Result<Value> SetCellOp(const Value&, Args args);
Result<Value> SetCellAbsOp(const Value&, Args args);
Result<Value> InfoOp(const Value&, Args args);
Result<Value> RowsOp(const Value&, Args args);
Result<Value> SetFilterOp(const Value&, Args args);
Result<Value> ClearFiltersOp(const Value&, Args args);
Result<Value> SortOp(const Value&, Args args);
Result<Value> StatsOp(const Value&, Args args);
Result<Value> GroupByOp(const Value&, Args args);
Result<Value> UniqueOp(const Value&, Args args);
Result<Value> FindOp(const Value&, Args args);
Result<Value> CloseOp(const Value&, Args args);

}  // namespace builtins::dt

namespace builtins::dt {

// Writes a file by way of a temporary file in the same folder that is
// renamed over the target once everything is written and closed, so a
// failed save never leaves the old file damaged or half a new one behind.
// Errors are "open PATH: reason"-style texts naming the target.
class ReplaceFile {
 public:
  explicit ReplaceFile(std::string path);
  ~ReplaceFile();  // removes the temporary file unless committed
  ReplaceFile(const ReplaceFile&) = delete;
  ReplaceFile& operator=(const ReplaceFile&) = delete;

  bool open();  // false with error() set
  // Buffered (1 MiB); the first failure sticks and is reported by commit.
  void write(std::string_view data);
  std::string& buffer() { return buf_; }  // append, then call flushIfFull
  void flushIfFull();
  bool commit();  // false with error() set
  const std::string& error() const { return err_; }

 private:
  void flush();
  void writeAll(std::string_view data);
  std::string path_, tmp_;
  confine::Granted target_;  // path_ as the path policy grants it
  int fd_ = -1;
  std::string buf_;
  std::string err_;
  bool committed_ = false;
};

}  // namespace builtins::dt
