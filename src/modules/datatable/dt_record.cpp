// Writing and reading the record encoding (see dt_record.h).
//
// Primitive forms: an unsigned integer below 128 is one byte, otherwise a
// byte holding minus its length followed by big-endian bytes; a signed
// integer i is the unsigned 2i (i >= 0) or 2(-i-1)+1; a float is its bit
// pattern byte-reversed, as an unsigned integer; a text is a byte count and
// the bytes; a list is a count and its elements; a record is a run of
// (field-number delta, value) pairs ended by 0, zero fields left out.
#include "modules/datatable/dt_record.h"

#include <cstring>
#include <map>

namespace builtins::dt {

namespace {

using object::Error;

// EncodeTable and DecodeWire both refuse a body of this many bytes (8 GiB) or more, so a record
// that was written stays within what the reader takes.
constexpr uint64_t kMaxMessage = uint64_t(1) << 33;
// Bounds the recursion of Decoder::skip, which a list type naming itself as its element type could
// otherwise drive as deep as the data allows.
constexpr int kMaxDepth = 64;

// Predefined type numbers.
enum : int64_t { kBool = 1, kInt = 2, kUint = 3, kFloat = 4, kBytes = 5, kText = 6, kComplex = 7, kIface = 8 };

// ---- writing ----------------------------------------------------------

void putUint(std::string& out, uint64_t u) {
  if (u < 128) {
    out.push_back(static_cast<char>(u));
    return;
  }
  unsigned char b[8];
  int n = 0;
  while (u) {
    b[n++] = static_cast<unsigned char>(u & 0xFF);
    u >>= 8;
  }
  // 300 is 01 2C in hex, so the bytes are FE (-2), 01, 2C. Zero takes the short way above, so n is
  // at least 1 here.
  out.push_back(static_cast<char>(-n));
  while (n) out.push_back(static_cast<char>(b[--n]));
}

void putInt(std::string& out, int64_t i) {
  // -3 has the complement 2 and becomes 5, while 3 becomes 6. Using the complement avoids negating
  // the smallest int64_t, which would overflow.
  uint64_t u = i < 0 ? (~static_cast<uint64_t>(i) << 1) | 1 : static_cast<uint64_t>(i) << 1;
  putUint(out, u);
}

void putFloat(std::string& out, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, 8);
  // Round floats end in zero bytes; the swap moves these to the top, where putUint drops them. 1.0
  // is 3FF0000000000000 in hex, F03F after the swap, and takes three bytes instead of nine: FE F0
  // 3F.
  putUint(out, __builtin_bswap64(bits));
}

void putText(std::string& out, std::string_view s) {
  putUint(out, s.size());
  out.append(s);
}

void putMessage(std::string& out, const std::string& body) {
  putUint(out, body.size());
  out.append(body);
}

// A list type's definition: {1: {0: {0: name, 1: id}, 1: elem}}.
std::string listDef(int64_t id, std::string_view name, int64_t elem) {
  std::string m;
  // The negative number marks a definition; DecodeWire tells definitions from values by this sign.
  putInt(m, -id);
  // Field numbers are written as steps from the previous one, starting at -1, so a step of 2 lands
  // on field 1. Each nested record starts again at -1.
  putUint(m, 2);  // field 1: list description
  putUint(m, 1);  // field 0: common part
  if (!name.empty()) {
    putUint(m, 1);
    putText(m, name);
    putUint(m, 1);
  } else {
    putUint(m, 2);  // name left out
  }
  putInt(m, id);
  // This 0 closes the common part; the two at the end close the list description and the whole
  // definition.
  m.push_back(0);
  putUint(m, 1);  // element type
  putInt(m, elem);
  m.push_back(0);
  m.push_back(0);
  return m;
}

template <class T, class Put>
void putList(std::string& out, const std::vector<T>& v, Put put) {
  // Elements carry no field numbers, so zeros and empty texts inside a list are written out,
  // unlike the zero fields of a record.
  putUint(out, v.size());
  for (const auto& x : v) put(out, x);
}

}  // namespace

Result<std::string> EncodeTable(const Table& t) {
  // Type numbers: the record, then the list types in field order.
  enum : int64_t { kRec = 64, kTexts, kBools, kFloatLists, kFloats, kBoolLists, kIntLists, kInts, kTextLists };
  struct Field {
    const char* name;
    int64_t type;
  };
  // A position in this array is the field number that the field() calls below use, so entries and
  // calls must change together. The reader goes by name instead.
  static const Field kFields[] = {{"Names", kTexts},     {"Numeric", kBools},   {"Nums", kFloatLists},
                                  {"IsNum", kBoolLists}, {"ExcIdx", kIntLists}, {"ExcVal", kTextLists},
                                  {"Codes", kIntLists},  {"Dict", kTextLists},  {"Strs", kTextLists},
                                  {"N", kInt}};
  std::string out;
  {
    std::string m;
    putInt(m, -kRec);
    putUint(m, 3);  // field 2: record description
    putUint(m, 1);  // common part
    putUint(m, 1);
    putText(m, "dtWire2");
    putUint(m, 1);
    putInt(m, kRec);
    m.push_back(0);
    putUint(m, 1);  // the field entries
    putUint(m, std::size(kFields));
    for (const auto& f : kFields) {
      putUint(m, 1);
      putText(m, f.name);
      putUint(m, 1);
      putInt(m, f.type);
      m.push_back(0);
    }
    m.push_back(0);
    m.push_back(0);
    putMessage(out, m);
  }
  // The types have to be defined ahead of the value, because DecodeWire returns at the first value
  // message.
  putMessage(out, listDef(kTexts, "[]string", kText));
  putMessage(out, listDef(kBools, "[]bool", kBool));
  putMessage(out, listDef(kFloatLists, "[][]float64", kFloats));
  putMessage(out, listDef(kFloats, "", kFloat));
  putMessage(out, listDef(kBoolLists, "[][]bool", kBools));
  putMessage(out, listDef(kIntLists, "[][]int32", kInts));
  putMessage(out, listDef(kInts, "", kInt));
  putMessage(out, listDef(kTextLists, "[][]string", kTexts));

  std::string v;
  putInt(v, kRec);
  int64_t last = -1;
  // Writes the step from the last field written, so calls must come in rising order. Without
  // columns the first call is field(9), which writes 10; after field 8 it writes 1.
  auto field = [&](int64_t no) {
    putUint(v, static_cast<uint64_t>(no - last));
    last = no;
  };
  const auto& cols = t.cols;
  // Fields 0 to 8 each get one entry per column, even if that entry is an empty list, so that
  // entry c means column c in all of them.
  if (!cols.empty()) {
    field(0);
    putUint(v, cols.size());
    for (const auto& c : cols) putText(v, c.name);
    field(1);
    putUint(v, cols.size());
    for (const auto& c : cols) putUint(v, c.numeric ? 1 : 0);
    field(2);
    putUint(v, cols.size());
    for (const auto& c : cols) putList(v, c.nums, putFloat);
    field(3);
    putUint(v, cols.size());
    for (const auto& c : cols) putList(v, c.isNum, [](std::string& o, uint8_t b) { putUint(o, b ? 1 : 0); });
    field(4);
    putUint(v, cols.size());
    for (const auto& c : cols) {
      putUint(v, c.exc.size());
      for (const auto& e : c.exc) putInt(v, e.first);
    }
    field(5);
    putUint(v, cols.size());
    for (const auto& c : cols) {  // the same walk of the map: the pairs line up
      putUint(v, c.exc.size());
      for (const auto& e : c.exc) putText(v, e.second);
    }
    field(6);
    putUint(v, cols.size());
    for (const auto& c : cols) putList(v, c.codes, putInt);
    field(7);
    putUint(v, cols.size());
    for (const auto& c : cols) putList(v, c.dict, putText);
    field(8);
    putUint(v, cols.size());
    for (const auto& c : cols) putList(v, c.strs, putText);
  }
  if (t.n != 0) {
    field(9);
    putInt(v, t.n);
  }
  // A table without columns and rows is just its type number and this 0.
  v.push_back(0);
  if (v.size() >= kMaxMessage) return Error::Text("record of " + std::to_string(v.size()) + " bytes is too large");
  putMessage(out, v);
  return out;
}

// ---- reading ----------------------------------------------------------

namespace {

// kind decides which members count: elem serves lists, arrays and map values, key only maps, and
// fields only records. A definition that never sets kind stays Other, which Decoder::skip refuses.
struct TypeDef {
  enum Kind { List, Record, Array, Map, Other } kind = Other;
  int64_t elem = 0, key = 0, len = 0;
  std::vector<std::pair<std::string, int64_t>> fields;
};

// A cursor over one message; every read is bounded by the bytes left.
class Msg {
 public:
  // Only a view is held, so the message bytes must outlive the cursor. p_ never passes the end of
  // b_, which keeps left() from wrapping round.
  explicit Msg(std::string_view b) : b_(b) {}
  size_t left() const { return b_.size() - p_; }
  bool done() const { return p_ == b_.size(); }

  bool uint(uint64_t& u) {
    if (p_ >= b_.size()) return fail("unexpected end of message");
    unsigned char c = static_cast<unsigned char>(b_[p_++]);
    if (c < 128) {
      u = c;
      return true;
    }
    // Lead bytes from 128 up are negative as int8_t: FE is -2, so two bytes follow. FF down to F8
    // give 1 to 8; anything lower would not fit in 64 bits.
    int n = -static_cast<int8_t>(c);
    if (n < 1 || n > 8) return fail("invalid integer length");
    if (left() < static_cast<size_t>(n)) return fail("unexpected end of message");
    u = 0;
    for (int i = 0; i < n; i++) u = (u << 8) | static_cast<unsigned char>(b_[p_++]);
    return true;
  }
  bool sint(int64_t& i) {
    uint64_t u;
    if (!uint(u)) return false;
    // An odd value holds a complement: 5 becomes ~2, which is -3, while 6 becomes 3.
    i = (u & 1) ? static_cast<int64_t>(~(u >> 1)) : static_cast<int64_t>(u >> 1);
    return true;
  }
  bool flt(double& d) {
    uint64_t u;
    if (!uint(u)) return false;
    u = __builtin_bswap64(u);
    std::memcpy(&d, &u, 8);
    return true;
  }
  bool text(std::string& s) {
    uint64_t n;
    if (!uint(n)) return false;
    // Comparing with left() instead of adding n to p_ keeps a huge n from wrapping past the check.
    if (n > left()) return fail("text longer than the data left");
    s.assign(b_.data() + p_, n);
    p_ += n;
    return true;
  }
  bool skipBytes() {
    uint64_t n;
    if (!uint(n)) return false;
    if (n > left()) return fail("byte string longer than the data left");
    p_ += n;
    return true;
  }
  // A count of elements that each take at least one byte.
  bool count(uint64_t& n) {
    if (!uint(n)) return false;
    // This also limits the number of elements that Decoder::list reserves to the bytes left in the
    // message.
    if (n > left()) return fail("element count exceeds the data left");
    return true;
  }
  bool fail(std::string why) {
    if (err_.empty()) err_ = std::move(why);
    return false;
  }
  const std::string& error() const { return err_; }

 private:
  std::string_view b_;
  size_t p_ = 0;
  std::string err_;
};

// Walks a record's (delta, value) pairs: f(field number) reads one value.
template <class F>
bool walkRecord(Msg& m, size_t nfields, F f) {
  int64_t no = -1;
  for (;;) {
    uint64_t d;
    if (!m.uint(d)) return false;
    if (d == 0) return true;
    // d is compared unsigned first, because a huge step would turn negative in the cast and pass
    // the second test. With 10 fields and no at 8, a step of 1 gives 9 and a step of 2 is refused.
    // Steps are at least 1, so no field is read twice.
    if (d > nfields || no + static_cast<int64_t>(d) >= static_cast<int64_t>(nfields))
      return m.fail("field number out of range");
    no += static_cast<int64_t>(d);
    if (!f(static_cast<int>(no))) return false;
  }
}

// The common part {0: name, 1: id}: only skipped.
bool readCommon(Msg& m) {
  std::string name;
  int64_t id;
  return walkRecord(m, 2, [&](int f) { return f == 0 ? m.text(name) : m.sint(id); });
}

// The field number met in the definition selects the kind. Numbers 4 to 6 are read as a common
// part alone and become Other; such a definition is accepted, and an error comes only when a value
// needs that type.
bool readTypeDef(Msg& m, TypeDef& t) {
  return walkRecord(m, 7, [&](int f) {
    switch (f) {
      case 0:
        t.kind = TypeDef::Array;
        return walkRecord(m, 3, [&](int g) {
          if (g == 0) return readCommon(m);
          if (g == 1) return m.sint(t.elem);
          return m.sint(t.len);
        });
      case 1:
        t.kind = TypeDef::List;
        return walkRecord(m, 2, [&](int g) { return g == 0 ? readCommon(m) : m.sint(t.elem); });
      case 2:
        t.kind = TypeDef::Record;
        return walkRecord(m, 2, [&](int g) {
          if (g == 0) return readCommon(m);
          uint64_t n;
          if (!m.count(n)) return false;
          t.fields.clear();
          for (uint64_t i = 0; i < n; i++) {
            // The defaults matter because zero fields are left out of the encoding: a missing name
            // stays empty and a missing type stays 0.
            std::pair<std::string, int64_t> fe{"", 0};
            if (!walkRecord(m, 2, [&](int h) { return h == 0 ? m.text(fe.first) : m.sint(fe.second); }))
              return false;
            t.fields.push_back(std::move(fe));
          }
          return true;
        });
      case 3:
        t.kind = TypeDef::Map;
        return walkRecord(m, 3, [&](int g) {
          if (g == 0) return readCommon(m);
          if (g == 1) return m.sint(t.key);
          return m.sint(t.elem);
        });
      default:
        t.kind = TypeDef::Other;
        return walkRecord(m, 1, [&](int) { return readCommon(m); });
    }
  });
}

class Decoder {
 public:
  Decoder(Msg& m, const std::map<int64_t, TypeDef>& types) : m_(m), types_(types) {}

  const TypeDef* def(int64_t id) {
    auto it = types_.find(id);
    return it == types_.end() ? nullptr : &it->second;
  }

  // Moves the cursor past one value by walking its type. Nothing is stored, but the walk has to be
  // exact, since the next step or element follows directly after the value.
  bool skip(int64_t type, int depth) {
    if (depth > kMaxDepth) return m_.fail("types nested too deeply");
    uint64_t u;
    switch (type) {
      case kBool:
      case kInt:
      case kUint:
      case kFloat: return m_.uint(u);
      case kComplex: return m_.uint(u) && m_.uint(u);
      case kBytes:
      case kText: return m_.skipBytes();
      default: break;
    }
    const TypeDef* t = def(type);
    // kIface ends here too: it has no case above, and DecodeWire accepts no definition numbered
    // below 64.
    if (!t) return m_.fail("undefined type " + std::to_string(type));
    switch (t->kind) {
      case TypeDef::List:
      case TypeDef::Array: {
        uint64_t n;
        if (!m_.count(n)) return false;
        for (uint64_t i = 0; i < n; i++)
          if (!skip(t->elem, depth + 1)) return false;
        return true;
      }
      case TypeDef::Map: {
        uint64_t n;
        if (!m_.count(n)) return false;
        for (uint64_t i = 0; i < n; i++)
          if (!skip(t->key, depth + 1) || !skip(t->elem, depth + 1)) return false;
        return true;
      }
      case TypeDef::Record:
        return walkRecord(m_, t->fields.size(), [&](int f) { return skip(t->fields[f].second, depth + 1); });
      default: return m_.fail("unsupported field type");
    }
  }

  // The element type of a list type, or -1 (error set) when it is not one.
  int64_t listElem(int64_t type) {
    const TypeDef* t = def(type);
    if (!t || t->kind != TypeDef::List) {
      m_.fail("field type mismatch");
      return -1;
    }
    return t->elem;
  }

  template <class T, class Read>
  bool list(int64_t type, std::vector<T>& out, Read read) {
    // The list type is resolved here and its element type goes to read, which may expect another
    // list. For "Nums" as EncodeTable writes it, type 67 leads to 68 and that to 4, where flt
    // checks for kFloat.
    int64_t e = listElem(type);
    if (e < 0) return false;
    uint64_t n;
    if (!m_.count(n)) return false;
    out.clear();
    out.reserve(n);
    for (uint64_t i = 0; i < n; i++) {
      out.emplace_back();
      if (!read(e, out.back())) return false;
    }
    return true;
  }

  bool boolean(int64_t type, uint8_t& b) {
    if (type != kBool) return m_.fail("field type mismatch");
    uint64_t u;
    if (!m_.uint(u)) return false;
    b = u != 0;
    return true;
  }
  bool int32(int64_t type, int32_t& v) {
    int64_t i;
    if (type != kInt) return m_.fail("field type mismatch");
    if (!m_.sint(i)) return false;
    if (i < INT32_MIN || i > INT32_MAX) return m_.fail("integer out of range");
    v = static_cast<int32_t>(i);
    return true;
  }
  bool flt(int64_t type, double& d) {
    if (type != kFloat) return m_.fail("field type mismatch");
    return m_.flt(d);
  }
  bool text(int64_t type, std::string& s) {
    if (type != kText) return m_.fail("field type mismatch");
    return m_.text(s);
  }

  // Matching goes by name, so a record may number its fields in another order or carry extra ones.
  // A known name with an unexpected type fails instead of being skipped.
  bool field(const std::string& name, int64_t type, WireTable& w) {
    auto texts = [&](int64_t e, std::vector<std::string>& v) {
      return list(e, v, [&](int64_t t, std::string& s) { return text(t, s); });
    };
    auto bools = [&](int64_t e, std::vector<uint8_t>& v) {
      return list(e, v, [&](int64_t t, uint8_t& b) { return boolean(t, b); });
    };
    auto ints = [&](int64_t e, std::vector<int32_t>& v) {
      return list(e, v, [&](int64_t t, int32_t& i) { return int32(t, i); });
    };
    auto floats = [&](int64_t e, std::vector<double>& v) {
      return list(e, v, [&](int64_t t, double& d) { return flt(t, d); });
    };
    if (name == "Names") return texts(type, w.names);
    if (name == "Numeric") return bools(type, w.numeric);
    if (name == "Nums") return list(type, w.nums, floats);
    if (name == "IsNum") return list(type, w.isNum, bools);
    if (name == "ExcIdx") return list(type, w.excIdx, ints);
    if (name == "ExcVal") return list(type, w.excVal, texts);
    if (name == "Codes") return list(type, w.codes, ints);
    if (name == "Dict") return list(type, w.dict, texts);
    if (name == "Strs") return list(type, w.strs, texts);
    if (name == "N") {
      if (type != kInt) return m_.fail("field type mismatch");
      return m_.sint(w.n);
    }
    return skip(type, 0);
  }

 private:
  Msg& m_;
  const std::map<int64_t, TypeDef>& types_;
};

// Lists the same names as Decoder::field. A name added there belongs here as well, or a record
// with only that field would be refused.
bool isLayoutName(const std::string& s) {
  static const char* kNames[] = {"Names", "Numeric", "Nums", "IsNum", "ExcIdx",
                                 "ExcVal", "Codes", "Dict", "Strs", "N"};
  for (const char* n : kNames)
    if (s == n) return true;
  return false;
}

}  // namespace

Result<WireTable> DecodeWire(const ByteSource& in) {
  std::map<int64_t, TypeDef> types;
  for (bool first = true;; first = false) {
    // The byte count: one byte, or a length byte and up to 8 more.
    char c0;
    size_t got = TRY(in(&c0, 1));
    // Only an empty input gives the plain "EOF"; one that ends after its definitions but before a
    // value gives the other text.
    if (got == 0) return Error::Text(first ? "EOF" : "unexpected EOF");
    uint64_t len = static_cast<unsigned char>(c0);
    if (len >= 128) {
      int n = -static_cast<int8_t>(c0);
      if (n < 1 || n > 8) return Error::Text("invalid message length");
      char b[8];
      if (TRY(in(b, static_cast<size_t>(n))) != static_cast<size_t>(n)) return Error::Text("unexpected EOF");
      len = 0;
      for (int i = 0; i < n; i++) len = (len << 8) | static_cast<unsigned char>(b[i]);
    }
    if (len >= kMaxMessage) return Error::Text("message of " + std::to_string(len) + " bytes is too large");
    // Grown piece by piece, so a length the file cannot back costs nothing.
    std::string body;
    while (body.size() < len) {
      // At most 1 MiB is added per pass: a length of 4 GiB with ten bytes behind it ends in the
      // error after one step.
      size_t step = static_cast<size_t>(std::min<uint64_t>(len - body.size(), 1 << 20));
      size_t at = body.size();
      body.resize(at + step);
      if (TRY(in(body.data() + at, step)) != step) return Error::Text("unexpected EOF");
    }
    Msg m(body);
    int64_t id;
    if (!m.sint(id)) return Error::Text(m.error());
    if (id < 0) {
      id = -id;
      // Numbers below 64 stay with the predefined types, so no definition can change what kInt or
      // kText means to the decoder.
      if (id < 64) return Error::Text("type number " + std::to_string(id) + " is predefined");
      if (types.count(id)) return Error::Text("type " + std::to_string(id) + " defined twice");
      TypeDef t;
      if (!readTypeDef(m, t)) return Error::Text(m.error());
      if (!m.done()) return Error::Text("bytes left over in a type definition");
      types.emplace(id, std::move(t));
      continue;
    }
    auto it = types.find(id);
    if (it == types.end() || it->second.kind != TypeDef::Record)
      return Error::Text("value of type " + std::to_string(id) + " is not a table record");
    const TypeDef& rec = it->second;
    bool shares = false;
    for (const auto& f : rec.fields) shares |= isLayoutName(f.first);
    if (!shares) return Error::Text("record type shares no field with a table");
    WireTable w;
    Decoder d(m, types);
    if (!walkRecord(m, rec.fields.size(), [&](int f) { return d.field(rec.fields[f].first, rec.fields[f].second, w); }))
      return Error::Text(m.error());
    // The first value ends the reading; anything after it stays unread in the source.
    return w;
  }
}

}  // namespace builtins::dt
