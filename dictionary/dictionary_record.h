#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quillon {

inline constexpr int MeaningCount = 9;
inline constexpr int MeaningColumnCount = 3 * MeaningCount;

// The name of meaning column i (0 to 26): qc1, zw1, lb1, qc2, … lb9.
std::string meaningColumnName(int index);
// The index of a meaning column's name, or -1 when it is none.
int meaningColumnIndex(std::string_view name);

// One row of table slcb: the abbreviation and, for meanings 1 to 9, the full form (qc), the
// Chinese explanation (zw) and the category (lb). Texts are GBK; the meaning texts are as
// stored, that is enciphered, unless a caller says otherwise.
struct DictionaryRecord {
    std::string vuv;
    std::array<std::string, MeaningColumnCount> meanings;

    const std::string& qc(int k) const { return meanings[3 * (k - 1)]; }
    const std::string& zw(int k) const { return meanings[3 * (k - 1) + 1]; }
    const std::string& lb(int k) const { return meanings[3 * (k - 1) + 2]; }
};

// The texts of one record as views: vuv, then the 27 meaning texts.
using RecordFields = std::array<std::string_view, 1 + MeaningColumnCount>;

} // namespace quillon
