#include "outside/nhw32/ocr_process.h"

#include "outside/nhw32/ocr_protocol.h"
#include "outside/nhw32/transfer_all.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace quillon::outside {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kProgram = "nhw32-ocr";
// Loading the recogniser's data takes a few tenths of a second; reading a line, a few
// hundredths. Far longer means the process is stuck.
constexpr auto kFirstAnswer = 10s;
constexpr auto kAnswer = 3s;
constexpr int kSliceMs = 50; // how often `abandon` is asked while waiting

bool isProgram(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Waits for the socket to be ready, in slices; false at the deadline, on abandon, or when the
// other end has gone.
bool waitFor(int fd, short events, Clock::time_point deadline,
             const std::function<bool()>& abandon) {
    for (;;) {
        if (abandon() || Clock::now() >= deadline)
            return false;
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, kSliceMs);
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0)
            return (entry.revents & events) != 0 || (entry.revents & POLLIN);
    }
}

bool sendAll(int fd, std::string bytes, Clock::time_point deadline,
             const std::function<bool()>& abandon) {
    return transferAll(
        bytes.data(), bytes.size(),
        [fd](char* at, std::size_t left) {
            return ::send(fd, at, left, MSG_NOSIGNAL | MSG_DONTWAIT);
        },
        [&] { return waitFor(fd, POLLOUT, deadline, abandon); });
}

bool receiveAll(int fd, void* data, std::size_t size, Clock::time_point deadline,
                const std::function<bool()>& abandon) {
    return transferAll(
        static_cast<char*>(data), size,
        [fd](char* at, std::size_t left) { return ::recv(fd, at, left, MSG_DONTWAIT); },
        [&] { return waitFor(fd, POLLIN, deadline, abandon); });
}

} // namespace

std::string OcrProcess::programPath() {
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&OcrProcess::programPath), &info) || !info.dli_fname)
        return {};
    std::string folder = info.dli_fname;
    const auto slash = folder.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    const std::string path = folder + "/" + kProgram;
    return isProgram(path) ? path : std::string();
}

OcrProcess::~OcrProcess() {
    stop();
}

bool OcrProcess::start() {
    if (m_program.empty()) {
        m_failures = kMaxFailures;
        return false;
    }
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    char* arguments[] = {const_cast<char*>(kProgram), nullptr};
    pid_t pid = -1;
    const int failed =
        ::posix_spawn(&pid, m_program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        m_failures = kMaxFailures; // it will not start the next time either
        return false;
    }
    m_pid = pid;
    m_socket = ends[0];
    m_answered = false;
    return true;
}

void OcrProcess::stop() {
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    m_pid = -1;
}

std::optional<std::vector<RecognizedWord>>
OcrProcess::readLine(const GrayImage& picture, int dotsPerInch,
                     const std::function<bool()>& abandon) {
    if (gaveUp() || picture.empty() || picture.width > static_cast<int>(ocr::kMaxSide) ||
        picture.height > static_cast<int>(ocr::kMaxSide) || picture.pixels.size() > ocr::kMaxPixels)
        return std::nullopt;
    if (m_pid <= 0 && !start())
        return std::nullopt;
    const auto deadline = Clock::now() + (m_answered ? kAnswer : kFirstAnswer);
    ocr::Writer request;
    request.put<std::uint32_t>(static_cast<std::uint32_t>(picture.width));
    request.put<std::uint32_t>(static_cast<std::uint32_t>(picture.height));
    request.put<std::uint32_t>(static_cast<std::uint32_t>(dotsPerInch));
    request.putBytes(picture.pixels.data(), picture.pixels.size());
    std::optional<std::vector<RecognizedWord>> words;
    if (sendAll(m_socket, request.bytes(), deadline, abandon))
        words = ocr::decodeWords([&](void* data, std::size_t size) {
            return receiveAll(m_socket, data, size, deadline, abandon);
        });
    if (words) {
        m_answered = true;
        m_failures = 0;
        return words;
    }
    // Half an answer may still be on its way: the process starts afresh next time.
    stop();
    if (!abandon())
        ++m_failures;
    return std::nullopt;
}

} // namespace quillon::outside
