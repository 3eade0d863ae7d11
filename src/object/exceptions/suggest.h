// "Did you mean" suggestions: the closest known name by edit distance.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace object {

// The candidate nearest to name (Levenshtein distance over code points,
// the first of equal ones), when within (len(name) + 2) / 3 edits; a
// candidate equal to name is never suggested. Empty when none qualifies.
std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates);

// Insert, delete and replace each cost 1; no transposition.
int64_t levenshtein(std::string_view a, std::string_view b);

}  // namespace object
