#pragma once
// The cipher of the dictionary's meaning columns: hexadecimal digit pairs, a seed pair first,
// each further pair carrying one plain byte chained to the pair before it.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillon {

inline constexpr std::string_view FieldCipherKey =
    "ykw#@!&*dmg(^)$#07378759oxqgydhbxrem6218obdpglpqpasjqqvpndazmwavsl";

// Raised for a pair that is not hexadecimal; the message names it as "'$XY' is not a valid
// integer value", the wording users of the dictionary know.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Deciphers a stored meaning text into its plain GBK bytes.
std::string DecipherText(std::string_view cipher);

// The inverse, for whoever builds dictionary data: upper-case hexadecimal, seed pair first.
// Plain bytes 1 to 254 come back unchanged through DecipherText whatever the seed.
std::string EncipherText(std::string_view plain, std::uint8_t seed);

} // namespace quillon
