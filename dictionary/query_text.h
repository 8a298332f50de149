#pragma once
// Turning the text typed into the input box into the look-up's query text.

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// Removes every "." and every byte of value 32 or less, wherever it stands.
std::string CleanQueryText(std::string_view text);

// Replaces "]" and "[" and blanks by "%", so bracket pairs never reach the pattern syntax.
std::string MaskLikeBrackets(std::string_view text);

// The text as a single-quoted SQL literal, single quotes doubled.
std::string quoted(std::string_view text);

// Adds at most one condition line to the query text; see the look-up.
void AppendWhereCondition(bool& conditionAdded, std::string_view field, bool fuzzy,
                          std::vector<std::string>& query, std::string_view value);

// Removes bytes from 0 to 32 at both ends.
std::string trimmed(std::string_view text);

} // namespace quillon
