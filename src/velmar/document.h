// The form application document (.krf): forms, their controls and menus,
// and the application's script, as the runtime holds it in memory.
//
// The system reads documents and never writes one. Load reads a file (the
// script may come from a sibling .krv file), decodes it by the format's
// reading rules (document_decode.cpp) and validates it (validate.cpp), which
// also fills in default sizes and maxima.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "object/core/result.h"

namespace velmar {

struct Control {
  std::string type, name, text;
  float x = 0, y = 0, width = 0, height = 0;
  std::vector<std::string> options;
  double min = 0, max = 0, value = 0;
  std::string onClick, onChange;
  bool disabled = false, hidden = false;
  std::string backColor, foreColor;
  double fontSize = 0;
  bool fontBold = false;
  double interval = 0;
  std::string repeat, tab;
  int64_t page = 0;
  std::string tooltip;
  bool isDefault = false, cancel = false;
  int64_t tabIndex = 0;
  bool locked = false;
  std::string alignment;
  int64_t maxLength = 0;
  bool password = false, readOnly = false;
  std::string borderStyle;
  bool wordWrap = false, editable = false;
  std::string formula, anchor, dock, mode, shape, fillColor, borderColor;
  double smallChange = 0, largeChange = 0;
};

struct MenuItem {
  std::string name, caption, shortcut;
  std::vector<MenuItem> items;
  bool popup = false;
};

struct Form {
  std::string name, title;
  float width = 0, height = 0;
  std::vector<Control> controls;
  std::vector<MenuItem> menus;
  bool fixed = false;
  std::string backColor, foreColor;
  bool noScroll = false;
};

struct CodeFile {
  std::string name, code;
};

struct App {
  std::string name;
  std::vector<Form> forms;
  std::string code;
  std::vector<CodeFile> files;
  std::vector<std::string> cells, cellTypes;
  std::string appearance;
  bool plotly = false;
  std::string icon, version;

  // The one script the runtime runs: code, then the script cells, then the
  // files, joined by blank lines.
  std::string MergedCode() const;
  // The document checks; the message of the first failing one. Fills in
  // defaults as it goes.
  object::Status Validate();
};

// Reads, decodes and validates the document at `path`. Errors are plain
// texts (no exception class): the platform's read error, "PATH: invalid
// .krf JSON: ..." or "PATH: <validation message>".
object::Result<App> Load(const std::string& path);

// Decodes a document text by the reading rules; the error is the decoder's.
object::Result<App> DecodeApp(std::string_view text);

// The 28 control type names.
bool IsControlType(std::string_view type);

}  // namespace velmar
