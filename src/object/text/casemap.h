// Full Unicode case mappings that the one-to-one mappings lack.
//
// ICU's simple mappings (u_toupper, u_tolower, u_totitle) map one code point
// to one; the language's upper(), lower(), title() and casefold() are full
// mappings where one code point may become several (ß -> SS, ﬃ -> FFI). The
// four tables here hold exactly the entries whose full mapping differs from
// what the simple mapping gives: multi-code-point results of upper, lower
// and title casing, and the whole of full case folding (statuses C and F).
// They are derived once from ICU's Unicode 15.0 data on first use and never
// change afterwards, so readers need no lock.
#pragma once

#include <cstdint>
#include <string>

namespace object {

// The table entry for a code point as UTF-8, or null when it has none.
const std::string* SpecialUpper(int32_t cp);
const std::string* SpecialLower(int32_t cp);
const std::string* SpecialTitle(int32_t cp);
const std::string* CaseFold(int32_t cp);

// One code point upper-, lower- or title-cased (the table entry, else the
// simple mapping) or case-folded (the table entry, else unchanged), appended
// as UTF-8.
void AppendUpperChar(std::string& out, int32_t cp);
void AppendLowerChar(std::string& out, int32_t cp);
void AppendTitleChar(std::string& out, int32_t cp);
void AppendFoldedChar(std::string& out, int32_t cp);

}  // namespace object
