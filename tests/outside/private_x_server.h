#pragma once
// A second X server of the test's own, for cases that take a server away.

#include <string>
#include <sys/types.h>

namespace quillon::test {

class PrivateXServer {
public:
    PrivateXServer(); // starts Xvfb on a free display; display() is empty when it could not
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& display() const { return m_display; }
    void stop();

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace quillon::test
