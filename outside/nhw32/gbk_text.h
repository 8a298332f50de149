#pragma once
// The program reads GBK (code page 936): the answer is converted once, and handed out in whole
// characters within the caller's buffer.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon::outside {

// UTF-8 to GBK; every character GBK cannot hold, and every broken byte, becomes '?'.
std::string utf8ToGbk(std::string_view utf8);

// Copies whole characters of `gbk` into `buffer` within `size` bytes, NUL included, and ends it
// with a NUL. Returns the bytes copied before the NUL; nothing is written when size < 1.
std::size_t copyGbk(std::string_view gbk, char* buffer, int size);

} // namespace quillon::outside
