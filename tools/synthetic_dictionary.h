#pragma once
// A deterministic made-up dictionary of any size, shaped like a real one, for benchmarks and
// scale tests: keys of 2 to 6 characters, mostly one or two meanings, a few with up to nine.

#include "dictionary/dictionary_record.h"

#include <cstdint>
#include <vector>

namespace quillon::tools {

// Records with plain UTF-8 texts in `meanings` (not yet GBK, not enciphered).
std::vector<DictionaryRecord> syntheticDictionary(std::size_t rows, std::uint32_t seed);

} // namespace quillon::tools
