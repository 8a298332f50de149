#pragma once
// The single-instance lock, which is also the channel from a second start to the running
// instance: a listening Unix socket in the abstract namespace. Its name holds the user and the
// display, so every start by the same user on the same desktop meets it; the kernel drops it
// with the process that holds it, also after a crash, so no stale lock survives.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

// A window message from a second start, and the running instance's answer to it.
struct InstanceMessage {
    std::uint32_t message = 0;
    std::int64_t wParam = 0;
    std::int64_t lParam = 0;
};

// Bytes of a message on the socket: a tag, then the message, then its two parameters.
inline constexpr std::size_t InstanceMessageSize = 4 + 4 + 8 + 8;
inline constexpr std::size_t InstanceAnswerSize = 8;

void encodeInstanceMessage(const InstanceMessage& message, char (&bytes)[InstanceMessageSize]);
// False when the bytes are not one of our messages.
bool decodeInstanceMessage(const char* bytes, std::size_t size, InstanceMessage& message);
void encodeInstanceAnswer(std::int64_t answer, char (&bytes)[InstanceAnswerSize]);

// The lock's name: the given name, the user id and the X display (screen number left out,
// so ":0" and ":0.0" meet).
std::string instanceLockName(std::string_view name);
std::string instanceLockName(std::string_view name, unsigned uid, std::string_view display);

class InstanceLock {
public:
    // Takes the lock when no process holds it, and listens for second starts at once: their
    // messages wait in the socket's queue until the event loop answers them.
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool owned() const { return m_fd >= 0; }
    const std::string& name() const { return m_name; }
    // The listening socket (non-blocking) while owned, for the event loop to watch.
    int socket() const { return m_fd; }

    // Accepts a waiting caller run by the same user, non-blocking; -1 when there is none.
    // Callers of another user are turned away.
    int acceptCaller();

private:
    std::string m_name;
    int m_fd = -1;
};

enum class HandOverOutcome {
    Delivered,  // the running instance handled the message and answered
    NoInstance, // nobody holds the lock or it ended before answering
    Failed,     // the running instance was reached but the exchange went wrong
};

struct HandOverResult {
    HandOverOutcome outcome = HandOverOutcome::NoInstance;
    std::int64_t answer = 0;
    std::string error; // why it failed
};

// Sends a message to the instance that holds the lock and waits until it has been handled,
// at most `timeout`.
HandOverResult sendToRunningInstance(const std::string& name, const InstanceMessage& message,
                                     std::chrono::milliseconds timeout);

} // namespace quillon
