#pragma once
// The file being written: a temporary file beside the target, filled page by page in any order
// and renamed over the target only once every page is in place. Until then the target is
// untouched, and a failure or an early exit removes the temporary file.

#include "dictionary/jet_writer_pages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillon::jet::writer {

// A Jet 4 file holds at most 2 GB.
inline constexpr std::uint32_t MaxPages = 0x80000000u / PageSize;

class PageFile {
public:
    explicit PageFile(std::string target);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // Reserves the next page number; its page must be written before commit().
    std::uint32_t allocate();
    std::uint32_t pageCount() const { return static_cast<std::uint32_t>(m_written.size()); }
    void write(std::uint32_t page, const Page& image);
    // Makes the file durable and puts it in the target's place.
    void commit();

private:
    [[noreturn]] void fail(const std::string& what) const;
    void discard() noexcept;

    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
    std::vector<bool> m_written;
};

} // namespace quillon::jet::writer
