#include "dictionary/jet/reader.h"
#include "platform/text_encoding.h"

#include "dictionary/jet/bytes.h"
#include "dictionary/jet/reader_protocol.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillon::jet {
namespace {

namespace proto = protocol;
using Clock = std::chrono::steady_clock;

std::string folderOfRunningProgram() {
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return ".";
    std::string path(buffer, static_cast<size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool isExecutable(const std::string& path) {
    return ::access(path.c_str(), X_OK) == 0;
}

std::uint64_t fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

// Decodes the reader's stream as it arrives, keeping only the unparsed tail.
class StreamDecoder {
public:
    explicit StreamDecoder(TableSink& sink) : m_sink(sink) {}

    void feed(const char* data, size_t size) {
        m_buffer.append(data, size);
        size_t pos = 0;
        while (parseOne(pos)) {
        }
        m_buffer.erase(0, pos);
    }

    bool done() const { return m_done; }
    bool failed() const { return m_failed; }
    const std::string& message() const { return m_message; }
    JetProblem problem() const { return m_problem; }

private:
    // A text at pos, as a view into the buffer; false when it has not fully arrived.
    bool readText(size_t& pos, std::string_view& text) const {
        if (m_buffer.size() - pos < 4)
            return false;
        const size_t length = load32(m_buffer.data() + pos);
        if (m_buffer.size() - pos - 4 < length)
            return false;
        text = std::string_view(m_buffer).substr(pos + 4, length);
        pos += 4 + length;
        return true;
    }
    bool readText(size_t& pos, std::string& text) const {
        std::string_view view;
        if (!readText(pos, view))
            return false;
        text = view;
        return true;
    }

    // Parses one whole record at pos; false when it has not fully arrived yet (or the stream
    // has ended).
    bool parseOne(size_t& pos) {
        if (m_done || m_failed || pos >= m_buffer.size())
            return false;
        size_t p = pos + 1;
        switch (m_buffer[pos]) {
        case proto::Columns: {
            if (m_buffer.size() - p < 4)
                return false;
            const size_t n = load32(m_buffer.data() + p);
            p += 4;
            std::vector<std::string> names(n);
            for (auto& name : names)
                if (!readText(p, name))
                    return false;
            m_columnCount = names.size();
            m_sink.columns(std::move(names));
            break;
        }
        case proto::Row: {
            m_row.resize(m_columnCount);
            for (auto& value : m_row)
                if (!readText(p, value))
                    return false;
            m_sink.row(m_row);
            break;
        }
        case proto::Error:
            if (p >= m_buffer.size() || !readText(++p, m_message))
                return false;
            m_problem = static_cast<JetProblem>(m_buffer[pos + 1]);
            m_failed = true;
            break;
        case proto::Done:
            m_done = true;
            break;
        default:
            m_message = "its reader sent data it does not understand";
            m_failed = true;
            return false;
        }
        pos = p;
        return true;
    }

    TableSink& m_sink;
    size_t m_columnCount = 0;
    std::vector<std::string_view> m_row;
    std::string m_buffer;
    std::string m_message;
    JetProblem m_problem = JetProblem::Other;
    bool m_done = false;
    bool m_failed = false;
};

size_t residentBytes(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

class ReaderProcess {
public:
    ReaderProcess(const std::string& program, const std::string& path, const std::string& table,
                  size_t memoryLimit) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw JetError(path + ": cannot start its reader: " + std::strerror(errno),
                           JetProblem::Unreadable);
        // Everything the child needs is prepared before fork: between fork and exec only
        // async-signal-safe calls are allowed, since the parent may have other threads.
        std::vector<char*> argv = {const_cast<char*>(program.c_str()),
                                   const_cast<char*>(path.c_str()),
                                   const_cast<char*>(table.c_str()), nullptr};
        rlimit memory{memoryLimit, memoryLimit};
        rlimit noCore{0, 0};
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            throw JetError(path + ": cannot start its reader: " + std::strerror(errno),
                           JetProblem::Unreadable);
        }
        if (m_pid == 0) {
            // The reader ends with the thread that started it, also when that is killed.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
            // The stream goes to descriptor 3; whatever libmdb prints goes nowhere.
            if (fds[1] == protocol::StreamDescriptor)
                ::fcntl(fds[1], F_SETFD, 0);
            else
                ::dup2(fds[1], protocol::StreamDescriptor);
            int devNull = ::open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                ::dup2(devNull, STDIN_FILENO);
                ::dup2(devNull, STDOUT_FILENO);
                ::dup2(devNull, STDERR_FILENO);
            }
            ::setrlimit(RLIMIT_CORE, &noCore);
#if !defined(__SANITIZE_ADDRESS__)
            // The sanitizers reserve a vast address space up front; there the parent's watch
            // on the resident size is the only limit.
            ::setrlimit(RLIMIT_AS, &memory);
#else
            (void)memory;
#endif
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        m_fd = fds[0];
        // A larger pipe lets the reader run ahead while rows are taken in.
        ::fcntl(m_fd, F_SETPIPE_SZ, 1 << 20);
    }

    ~ReaderProcess() {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
    }

    int fd() const {
        return m_fd;
    }
    pid_t pid() const {
        return m_pid;
    }

    void kill() {
        ::kill(m_pid, SIGKILL);
    }

    // Waits for the process to end; returns its wait status.
    int wait() {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
};

} // namespace

size_t readerMemoryLimit(std::uint64_t fileSize) {
    constexpr std::uint64_t base = std::uint64_t{64} << 20;
    constexpr std::uint64_t most = std::uint64_t{512} << 20;
    return static_cast<size_t>(std::min(most, base + 4 * fileSize));
}

std::string defaultReaderProgram() {
    const std::string folder = folderOfRunningProgram();
    return folder + "/quillon-jet-reader";
}

void checkPassword(const std::string& path, const JetHeader& header, const std::string& password) {
    if (!header.password.empty() && header.password != utf8ToUtf16(password))
        throw JetError(path + ": the database password was not accepted", JetProblem::Password);
}

Table readTable(const std::string& path, const std::string& tableName, const ReadOptions& options) {
    struct Collect : TableSink {
        Table table;
        void columns(std::vector<std::string> names) override { table.columns = std::move(names); }
        void row(const std::vector<std::string_view>& values) override {
            table.rows.emplace_back(values.begin(), values.end());
        }
    } collect;
    collect.table.name = tableName;
    readTable(path, tableName, options, collect);
    return std::move(collect.table);
}

void readTable(const std::string& path, const std::string& tableName, const ReadOptions& options,
               TableSink& sink) {
    checkPassword(path, readHeader(path), options.password);

    const std::string program =
        options.readerProgram.empty() ? defaultReaderProgram() : options.readerProgram;
    if (!isExecutable(program))
        throw JetError(path + ": cannot be read: the reader program " + program + " is missing",
                       JetProblem::ReaderMissing);

    StreamDecoder decoder(sink);
    size_t memoryLimit =
        options.memoryLimit ? options.memoryLimit : readerMemoryLimit(fileSize(path));
#if defined(__SANITIZE_ADDRESS__)
    // A reader built with the address sanitizer keeps shadow memory and freed blocks resident
    // besides what it uses.
    memoryLimit += std::size_t{512} << 20;
#endif
    ReaderProcess reader(program, path, tableName, memoryLimit);

    auto lastProgress = Clock::now();
    auto lastMemoryCheck = lastProgress;
    std::vector<char> chunk(1 << 16);
    bool ended = false;
    while (!ended) {
        pollfd pfd{reader.fd(), POLLIN, 0};
        int ready = ::poll(&pfd, 1, 50);
        if (ready < 0 && errno != EINTR)
            throw JetError(path + ": cannot be read: " + std::strerror(errno),
                           JetProblem::Unreadable);
        if (ready > 0) {
            ssize_t n = ::read(reader.fd(), chunk.data(), chunk.size());
            if (n > 0) {
                decoder.feed(chunk.data(), static_cast<size_t>(n));
                lastProgress = Clock::now();
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                ended = true;
            }
        }
        if (ended)
            break;
        if (Clock::now() - lastProgress > options.stallTimeout) {
            reader.kill();
            throw JetError(path + ": reading it does not finish; the file is damaged",
                           JetProblem::Damaged);
        }
        const auto now = Clock::now();
        if (now - lastMemoryCheck < std::chrono::milliseconds(20))
            continue;
        lastMemoryCheck = now;
        if (residentBytes(reader.pid()) > memoryLimit) {
            reader.kill();
            throw JetError(path + ": reading it needs more memory than allowed; the file is "
                                  "damaged",
                           JetProblem::Damaged);
        }
    }

    const int status = reader.wait();
    if (decoder.failed())
        throw JetError(path + ": " + decoder.message(), decoder.problem());
    if (decoder.done())
        return;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        throw JetError(path + ": cannot be read: the reader program " + program +
                           " cannot be started",
                       JetProblem::ReaderMissing);
    if (WIFSIGNALED(status))
        throw JetError(path + ": its reader stopped on signal " + std::to_string(WTERMSIG(status)) +
                           "; the file is damaged",
                       JetProblem::Damaged);
    throw JetError(path + ": its reader stopped early; the file is damaged", JetProblem::Damaged);
}

} // namespace quillon::jet
