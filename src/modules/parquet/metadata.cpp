/*
 * Translates between the Thrift compact protocol and the footer and page header structures.
 * Reading nests readStruct and readList: a small lambda per structure picks fields by id and type,
 * and what it declines is skipped, so newer or unneeded fields do no harm. Errors collect in the
 * shared CompactReader, which is why inner results are mostly dropped and the outermost readStruct
 * reports them. Writing is plain sequential calls on a CompactWriter, in ascending field id, where
 * every begun structure needs its matching endStruct.
 */
#include "modules/parquet/metadata.h"

namespace parquet {

namespace {

// Each reader walks one structure: a field whose id it knows and whose type
// matches is read, everything else is skipped.
bool isBool(TType t) { return t == TType::True || t == TType::False; }

// The body's result steers the cursor: false means the value is still unread and gets skipped
// here, so a body must not consume anything before returning false. Fields that never appear leave
// the target's defaults in place.
template <class Body>
bool readStruct(CompactReader& r, Body body) {
  r.enterStruct();
  int16_t id;
  TType t;
  while (r.nextField(id, t))
    if (!body(id, t)) r.skip(t);
  r.leaveStruct();
  return r.ok();
}

// A list of structures or of i32s; each element read by `elem`.
template <class Elem>
bool readList(CompactReader& r, TType want, Elem elem) {
  TType et;
  uint32_t n;
  if (!r.readListHeader(et, n)) return false;
  // The count comes from the input, so the loop also stops at the first reader error instead of
  // running out a false count.
  for (uint32_t i = 0; i < n && r.ok(); i++) {
    // Elements of another type are consumed but not stored, which leaves the cursor at the next
    // field. Booleans need their own call because in a list each has a byte of its own, while a
    // boolean field carries its value in the type.
    if (et == want) elem();
    else if (isBool(et)) r.readListBool();
    else r.skip(et);
  }
  return r.ok();
}

// A leaf is told from a group by whether field 1 appeared, as `type` otherwise stays empty.
// Numbers are cast to the enums unchecked; these are int32_t underneath, so a value with no
// enumerator survives and later switches must expect it. An i32 with an unlisted id falls out of
// the switch and is skipped.
bool readSchemaElement(CompactReader& r, SchemaElement& e) {
  return readStruct(r, [&](int16_t id, TType t) {
    if (t == TType::I32) {
      switch (id) {
        case 1: e.type = static_cast<PhysicalType>(r.readI32()); return true;
        case 2: e.type_length = r.readI32(); return true;
        case 3: e.repetition = static_cast<Repetition>(r.readI32()); return true;
        case 5: e.num_children = r.readI32(); return true;
        case 6: e.utf8 = e.utf8 || r.readI32() == 0; return true;
      }
    }
    if (id == 4 && t == TType::Binary) {
      e.name = std::string(r.readBinary());
      return true;
    }
    return false;
  });
}

// Encodings and path are appended to, so m should arrive empty. dictionary_page_offset stays unset
// when field 11 is absent, which differs from an offset of zero.
bool readColumnMetaData(CompactReader& r, ColumnMetaData& m) {
  return readStruct(r, [&](int16_t id, TType t) {
    if (t == TType::I32 && id == 1) m.type = static_cast<PhysicalType>(r.readI32());
    else if (t == TType::I32 && id == 4) m.codec = static_cast<Codec>(r.readI32());
    else if (t == TType::List && id == 2)
      readList(r, TType::I32, [&] { m.encodings.push_back(static_cast<Encoding>(r.readI32())); });
    else if (t == TType::List && id == 3)
      readList(r, TType::Binary, [&] { m.path.emplace_back(r.readBinary()); });
    else if (t == TType::I64 && id == 5) m.num_values = r.readI64();
    else if (t == TType::I64 && id == 6) m.total_uncompressed_size = r.readI64();
    else if (t == TType::I64 && id == 7) m.total_compressed_size = r.readI64();
    else if (t == TType::I64 && id == 9) m.data_page_offset = r.readI64();
    else if (t == TType::I64 && id == 11) m.dictionary_page_offset = r.readI64();
    else return false;
    return true;
  });
}

bool readColumnChunk(CompactReader& r, ColumnChunk& c) {
  return readStruct(r, [&](int16_t id, TType t) {
    if (id == 1 && t == TType::Binary) {
      // Just the presence of a non-empty path is kept; the text itself is dropped.
      c.has_file_path = !r.readBinary().empty();
      return true;
    }
    if (id == 2 && t == TType::I64) {
      c.file_offset = r.readI64();
      return true;
    }
    if (id == 3 && t == TType::Struct) {
      // Creates the metadata only when field 3 is met, so an empty `meta` marks a chunk that came
      // without it.
      c.meta.emplace();
      readColumnMetaData(r, *c.meta);
      return true;
    }
    return false;
  });
}

// Each chunk is added to the vector first and then filled in place, so after a failed read the
// last one may be half filled.
bool readRowGroup(CompactReader& r, RowGroup& g) {
  return readStruct(r, [&](int16_t id, TType t) {
    if (id == 1 && t == TType::List)
      readList(r, TType::Struct, [&] { readColumnChunk(r, g.columns.emplace_back()); });
    else if (id == 2 && t == TType::I64) g.total_byte_size = r.readI64();
    else if (id == 3 && t == TType::I64) g.num_rows = r.readI64();
    else return false;
    return true;
  });
}

bool readKeyValue(CompactReader& r, std::pair<std::string, std::string>& kv) {
  return readStruct(r, [&](int16_t id, TType t) {
    // A key without a value is legal and leaves the second string empty.
    if (t != TType::Binary || (id != 1 && id != 2)) return false;
    (id == 1 ? kv.first : kv.second) = std::string(r.readBinary());
    return true;
  });
}

void writeKeyValues(CompactWriter& w, int16_t id, const std::vector<std::pair<std::string, std::string>>& kvs) {
  // The list header declares the count up front, so exactly that many structures must follow.
  w.fieldList(id, TType::Struct, static_cast<uint32_t>(kvs.size()));
  for (const auto& [k, v] : kvs) {
    w.beginStruct();
    w.fieldBinary(1, k);
    w.fieldBinary(2, v);
    w.endStruct();
  }
}

}  // namespace

// True means that the bytes parsed, not that the footer is complete: a missing schema or row count
// shows up as an empty vector or 0. On failure m keeps whatever was read before the error.
bool ReadFileMetaData(CompactReader& r, FileMetaData& m) {
  return readStruct(r, [&](int16_t id, TType t) {
    if (id == 1 && t == TType::I32) m.version = r.readI32();
    else if (id == 2 && t == TType::List)
      readList(r, TType::Struct, [&] { readSchemaElement(r, m.schema.emplace_back()); });
    else if (id == 3 && t == TType::I64) m.num_rows = r.readI64();
    else if (id == 4 && t == TType::List)
      readList(r, TType::Struct, [&] { readRowGroup(r, m.row_groups.emplace_back()); });
    else if (id == 5 && t == TType::List)
      readList(r, TType::Struct, [&] { readKeyValue(r, m.key_value.emplace_back()); });
    else if (id == 6 && t == TType::Binary) m.created_by = std::string(r.readBinary());
    else return false;
    return true;
  });
}

// The page's type and its sub-header arrive as separate fields and are not matched against each
// other here, so a caller must test the optional it needs whatever h.type says.
bool ReadPageHeader(CompactReader& r, PageHeader& h) {
  return readStruct(r, [&](int16_t id, TType t) {
    if (t == TType::I32 && id <= 3) {
      int32_t v = r.readI32();
      if (id == 1) h.type = static_cast<PageType>(v);
      else if (id == 2) h.uncompressed_page_size = v;
      else if (id == 3) h.compressed_page_size = v;
      return true;
    }
    if (t != TType::Struct) return false;
    if (id == 5) {
      auto& d = h.data.emplace();
      readStruct(r, [&](int16_t fid, TType ft) {
        // The repetition level encoding, field 4, is declined here and skipped.
        if (ft != TType::I32 || fid > 3) return false;
        int32_t v = r.readI32();
        if (fid == 1) d.num_values = v;
        else if (fid == 2) d.encoding = static_cast<Encoding>(v);
        else if (fid == 3) d.definition_level_encoding = static_cast<Encoding>(v);
        return true;
      });
      return true;
    }
    if (id == 7) {
      auto& d = h.dictionary.emplace();
      readStruct(r, [&](int16_t fid, TType ft) {
        // Declining ids above 2 lets the skip step over the sorted flag.
        if (ft != TType::I32 || fid > 2) return false;
        int32_t v = r.readI32();
        if (fid == 1) d.num_values = v;
        else d.encoding = static_cast<Encoding>(v);
        return true;
      });
      return true;
    }
    if (id == 8) {
      auto& d = h.data_v2.emplace();
      readStruct(r, [&](int16_t fid, TType ft) {
        // A boolean field has no bytes after its header, so the value is taken from the type. If
        // the field is absent, is_compressed keeps its default of true.
        if (fid == 7 && isBool(ft)) {
          d.is_compressed = CompactReader::boolOf(ft);
          return true;
        }
        if (ft != TType::I32 || fid > 6) return false;
        int32_t v = r.readI32();
        switch (fid) {
          case 1: d.num_values = v; break;
          case 2: d.num_nulls = v; break;
          case 3: d.num_rows = v; break;
          case 4: d.encoding = static_cast<Encoding>(v); break;
          case 5: d.definition_levels_byte_length = v; break;
          case 6: d.repetition_levels_byte_length = v; break;
        }
        return true;
      });
      return true;
    }
    return false;
  });
}

// Elements go out in vector order, which must be the depth-first order readers rebuild the tree
// from: the root first, then its children.
void WriteFileMetaData(const FileMetaData& m, std::string& out) {
  CompactWriter w(out);
  w.beginStruct();
  w.fieldI32(1, m.version);
  w.fieldList(2, TType::Struct, static_cast<uint32_t>(m.schema.size()));
  for (const SchemaElement& e : m.schema) {
    w.beginStruct();
    // Leaves get a type and repetition, groups get a child count instead. An empty optional
    // compares unequal to any type, so the length test below also rejects groups.
    if (e.type) w.fieldI32(1, static_cast<int32_t>(*e.type));
    if (e.type == PhysicalType::FixedLenByteArray) w.fieldI32(2, e.type_length);
    if (e.type) w.fieldI32(3, static_cast<int32_t>(e.repetition));
    w.fieldBinary(4, e.name);
    if (!e.type) w.fieldI32(5, e.num_children);
    if (e.utf8) {
      // Text is annotated twice, as the older converted type and the newer logical type, so that
      // readers knowing either one see a string. readSchemaElement looks at this field only.
      w.fieldI32(6, 0);     // converted type UTF8
      w.fieldStruct(10);    // logical type
      w.fieldStruct(1);     // STRING, an empty structure
      // Closes STRING; the next call closes the logical type around it.
      w.endStruct();
      w.endStruct();
    }
    w.endStruct();
  }
  w.fieldI64(3, m.num_rows);
  w.fieldList(4, TType::Struct, static_cast<uint32_t>(m.row_groups.size()));
  for (const RowGroup& g : m.row_groups) {
    w.beginStruct();
    w.fieldList(1, TType::Struct, static_cast<uint32_t>(g.columns.size()));
    for (const ColumnChunk& c : g.columns) {
      w.beginStruct();
      w.fieldI64(2, c.file_offset);
      // The metadata must be set on each chunk, since it is dereferenced without a test;
      // WriteParquet fills it for every chunk it adds.
      const ColumnMetaData& cm = *c.meta;
      w.fieldStruct(3);
      w.fieldI32(1, static_cast<int32_t>(cm.type));
      w.fieldList(2, TType::I32, static_cast<uint32_t>(cm.encodings.size()));
      for (Encoding e : cm.encodings) w.elemI32(static_cast<int32_t>(e));
      w.fieldList(3, TType::Binary, static_cast<uint32_t>(cm.path.size()));
      for (const std::string& p : cm.path) w.elemBinary(p);
      w.fieldI32(4, static_cast<int32_t>(cm.codec));
      w.fieldI64(5, cm.num_values);
      w.fieldI64(6, cm.total_uncompressed_size);
      w.fieldI64(7, cm.total_compressed_size);
      w.fieldI64(9, cm.data_page_offset);
      // Left out when unset, so that readers do not look for a dictionary page.
      if (cm.dictionary_page_offset) w.fieldI64(11, *cm.dictionary_page_offset);
      // Closes the column metadata; the next call closes the chunk that holds it.
      w.endStruct();
      w.endStruct();
    }
    w.fieldI64(2, g.total_byte_size);
    w.fieldI64(3, g.num_rows);
    w.endStruct();
  }
  // Both of these are optional in the format, so empty ones are omitted rather than written as
  // empty values.
  if (!m.key_value.empty()) writeKeyValues(w, 5, m.key_value);
  if (!m.created_by.empty()) w.fieldBinary(6, m.created_by);
  w.endStruct();
}

// Writes the sub-headers for v1 data pages and dictionary pages, each only if its optional is set.
// The sizes are those of the page body, without this header, and must be final before the call
// because the header precedes the body.
void WritePageHeader(const PageHeader& h, std::string& out) {
  CompactWriter w(out);
  w.beginStruct();
  w.fieldI32(1, static_cast<int32_t>(h.type));
  w.fieldI32(2, h.uncompressed_page_size);
  w.fieldI32(3, h.compressed_page_size);
  if (h.data) {
    w.fieldStruct(5);
    w.fieldI32(1, h.data->num_values);
    w.fieldI32(2, static_cast<int32_t>(h.data->encoding));
    w.fieldI32(3, static_cast<int32_t>(h.data->definition_level_encoding));
    // The format requires a repetition level encoding even for flat columns that store no such
    // levels. DataPageHeader has no member for it, so the value is fixed here.
    w.fieldI32(4, static_cast<int32_t>(Encoding::Rle));
    w.endStruct();
  }
  if (h.dictionary) {
    w.fieldStruct(7);
    w.fieldI32(1, h.dictionary->num_values);
    w.fieldI32(2, static_cast<int32_t>(h.dictionary->encoding));
    w.endStruct();
  }
  w.endStruct();
}

}  // namespace parquet
