// Loading a document and merging its script (see document.h).
#include "velmar/document.h"

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <unordered_set>

#include "velmar/white_space.h"

namespace velmar {
namespace {

using object::Error;
using object::Result;

// In one piece: the document is over a megabyte, and a character-wise
// stream read costs more than decoding it.
bool ReadWhole(const std::string& path, std::string& out, std::string& err) {
  // Clearing errno keeps a stale value from being blamed for this open; if fopen fails without
  // setting it, the message falls back to ENOENT.
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    err = "open " + path + ": " + std::strerror(errno ? errno : ENOENT);
    return false;
  }
  out.clear();
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool bad = std::ferror(f) != 0;
  // Saved before fclose, which may overwrite errno, so that the message names the failed read.
  int saved = errno;
  std::fclose(f);
  if (bad) {
    err = "read " + path + ": " + std::strerror(saved ? saved : EIO);
    return false;
  }
  return true;
}

}  // namespace

bool IsControlType(std::string_view type) {
  static const std::unordered_set<std::string_view> kTypes = {
      "Label",    "Button",   "Entry",    "Check",  "Slider",    "ProgressBar", "Select",
      "Radio",    "TextArea", "ListBox",  "Image",  "Frame",     "Timer",       "Grid",
      "ListView", "TreeView", "Tabs",     "NumberBox", "DatePicker", "Link",     "Chart",
      "FilePicker", "PictureBox", "Shape", "Line",  "Repeater",  "HScrollBar",  "VScrollBar"};
  return kTypes.count(type) != 0;
}

// The code field goes in first as it stands, even when blank. Blank cells and files are skipped,
// and no separator is written while the text is still empty: code "a" with cells "b" and " " gives
// "a\n\nb".
std::string App::MergedCode() const {
  std::string out = code;
  auto append = [&out](const std::string& piece) {
    if (IsBlank(piece)) return;
    if (!out.empty()) out += "\n\n";
    out += piece;
  };
  for (size_t i = 0; i < cells.size(); i++) {
    // cellTypes may be shorter than cells; a cell without a type counts as script.
    if (i < cellTypes.size() && cellTypes[i] == "markdown") continue;
    append(cells[i]);
  }
  for (const CodeFile& f : files) append(f.code);
  return out;
}

Result<App> Load(const std::string& path) {
  std::string text, err;
  if (!ReadWhole(path, text, err)) return Error::Text(err);
  auto app = DecodeApp(text);
  if (app.is_error()) return Error::Text(path + ": invalid .krf JSON: " + app.error().text());
  App a = app.take_value();
  if (a.code.empty()) {
    // "a.krf" leads to "a.krv", while a path without that ending just gets ".krv" added. The file
    // is tried only when the document holds no script itself.
    std::string sibling = path.ends_with(".krf") ? path.substr(0, path.size() - 4) + ".krv" : path + ".krv";
    std::string code;
    if (ReadWhole(sibling, code, err)) a.code = std::move(code);
  }
  // Validate also changes the app, so it must run on the object that is returned.
  if (auto st = a.Validate(); st.is_error()) return Error::Text(path + ": " + st.error().text());
  return a;
}

}  // namespace velmar
