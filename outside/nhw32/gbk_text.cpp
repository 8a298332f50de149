#include "outside/nhw32/gbk_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace quillon::outside {

namespace {

std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// Without the converter (a system lacking its tables) plain ASCII still comes through.
std::string asciiOnly(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        out += lead < 0x80 ? static_cast<char>(lead) : '?';
        i += lead < 0x80 ? 1 : sequenceLength(lead);
    }
    return out;
}

} // namespace

std::string utf8ToGbk(std::string_view utf8) {
    iconv_t converter = iconv_open("GBK", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return asciiOnly(utf8);
    // No character grows: one to four UTF-8 bytes become one or two GBK bytes or a '?'.
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* next = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &next, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        *next++ = '?';
        --outLeft;
        // A character GBK lacks, or what there is of a broken one, becomes one '?'.
        const std::size_t length = sequenceLength(static_cast<unsigned char>(*in));
        std::size_t skip = 1;
        while (skip < length && skip < inLeft &&
               (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80)
            ++skip;
        in += skip;
        inLeft -= skip;
    }
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}

std::size_t copyGbk(std::string_view gbk, char* buffer, int size) {
    if (!buffer || size < 1)
        return 0;
    const std::size_t room = static_cast<std::size_t>(size) - 1;
    std::size_t copied = 0;
    while (copied < gbk.size()) {
        // A lead byte from 0x81 starts a two-byte character.
        const std::size_t length =
            static_cast<unsigned char>(gbk[copied]) >= 0x81 && copied + 1 < gbk.size() ? 2 : 1;
        if (copied + length > room)
            break;
        copied += length;
    }
    std::memcpy(buffer, gbk.data(), copied);
    buffer[copied] = '\0';
    return copied;
}

} // namespace quillon::outside
