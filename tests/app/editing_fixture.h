// Events of the editing tests: a handler fired with its arguments and the
// controls' values, the status line it leaves, clicks and drags on the grid,
// and dialogs that answer from a list.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"

namespace app_test {

class EditingFixture : public AppEvents {
 protected:
  using json = nlohmann::json;

  json Event(const std::string& handler, const json& args = json::array(), const json& vals = json::object()) {
    return Fire(handler, vals, args);
  }
  std::string Status(const std::string& handler, const json& args = json::array(),
                     const json& vals = json::object()) {
    const json v = Event(handler, args, vals)["vals"];
    return v.contains("statusBar") && v["statusBar"].is_string() ? v["statusBar"].get<std::string>() : "";
  }
  // A click on a cell given as column index and 1-based row; a drag.
  void Click(int col, int row) { Event("Sheet_CellSelect", {row - 1, col}); }
  void Drag(int c0, int r0, int c1, int r1) { Event("Sheet_RangeSelect", {r0 - 1, c0, r1 - 1, c1}); }
  // The answers of the next calls of a text dialog, in order; afterwards
  // its default.
  void Answers(const std::string& fn, std::vector<std::string> texts) {
    auto left = std::make_shared<std::vector<std::string>>(std::move(texts));
    Host(fn, [left](const std::vector<std::string>& a) {
      if (left->empty()) return Text(a.size() > 1 ? a[1] : "");
      std::string t = left->front();
      left->erase(left->begin());
      return Text(t);
    });
  }
};

}  // namespace app_test
