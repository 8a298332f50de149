#include "jet_writer_file.h"

#include "dictionary/jet_header.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon::jet::writer {

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string randomSuffix() {
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::uniform_int_distribution<size_t> pick(0, sizeof digits - 2);
    std::string suffix;
    for (int i = 0; i < 8; ++i)
        suffix.push_back(digits[pick(device)]);
    return suffix;
}

} // namespace

PageFile::PageFile(std::string target) : m_target(std::move(target)) {
    struct stat st {};
    if (::stat(m_target.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw JetError(m_target + ": is a folder, not a database file");
    // O_EXCL with a fresh name, so a stale or foreign file is never reused; the mode follows
    // the umask like any new file.
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        m_temporary = m_target + ".tmp-" + randomSuffix();
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0)
        throw JetError(m_target + ": cannot create a file in " + folderOf(m_target) + ": " +
                       std::strerror(errno));
}

PageFile::~PageFile() {
    discard();
}

void PageFile::discard() noexcept {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(m_temporary.c_str());
    }
}

void PageFile::fail(const std::string& what) const {
    throw JetError(m_target + ": " + what + ": " + std::strerror(errno));
}

std::uint32_t PageFile::allocate() {
    if (m_written.size() >= MaxPages)
        throw JetError(m_target + ": the data does not fit a Jet 4 file (2 GB at most)");
    m_written.push_back(false);
    return static_cast<std::uint32_t>(m_written.size() - 1);
}

void PageFile::write(std::uint32_t page, const Page& image) {
    if (page >= m_written.size())
        throw std::logic_error("writing a page that was never allocated");
    const auto offset = static_cast<off_t>(page) * static_cast<off_t>(PageSize);
    size_t done = 0;
    while (done < image.size()) {
        const ssize_t n = ::pwrite(m_fd, image.data() + done, image.size() - done,
                                   offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            fail("cannot write");
        }
        done += static_cast<size_t>(n);
    }
    m_written[page] = true;
}

void PageFile::commit() {
    if (std::find(m_written.begin(), m_written.end(), false) != m_written.end())
        throw std::logic_error("a page was allocated but never written");
    if (::fsync(m_fd) != 0)
        fail("cannot write");
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const int cause = errno;
        ::unlink(m_temporary.c_str());
        errno = cause;
        fail("cannot write");
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int cause = errno;
        ::unlink(m_temporary.c_str());
        errno = cause;
        fail("cannot replace the file");
    }
    // The rename itself lasts only once the folder is on disk too.
    const int dir = ::open(folderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace quillon::jet::writer
