// Friendly error reports: the preview shows an application's author the
// failures of their own script, with line numbers counted in that script
// (the runtime's preludes run before it in the same source text), the
// offending source line, and a hint for the mistakes most common in form
// applications.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmar {

// "Line L:  SOURCE\n" (when the line lies in the script), the message with
// its "(line N)" suffixes corrected (removed inside the preludes), and
// "\nHint: ..." when one applies. `candidates` feed did-you-mean hints.
std::string FriendlyError(std::string_view message, std::string_view source, int preludeLines,
                          const std::vector<std::string>& candidates);

// Line n (from 1) of the text, trimmed, cut to 100 bytes plus "…"; empty
// when there is no such line.
std::string SourceLine(std::string_view source, long n);

// The hint sentence for a message, or the empty text.
std::string HintFor(std::string_view message, const std::vector<std::string>& candidates);

// The complete error for a handler name that is not bound, when a
// handler-like global is close to it; else the empty text.
std::string MissingHandlerHint(const std::vector<std::string>& names, std::string_view handler);

}  // namespace velmar
