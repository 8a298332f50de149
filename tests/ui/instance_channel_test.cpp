// The single-instance lock and the hand-over of a second start to the running instance.

#include "platform/instance_lock.h"
#include "platform/messages.h"
#include "platform/qt/instance_channel.h"

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace quillon;
using namespace std::chrono_literals;

namespace {

// A name of our own, so that a running program or a parallel test never meets it.
std::string testLockName(const char* which) {
    return instanceLockName(std::string("Zentri V2.0 test ") + which + " " +
                                std::to_string(::getpid()),
                            ::getuid(), ":99");
}

// Sends from another thread while this one runs the event loop, as a second process would.
HandOverResult sendWhileLooping(const std::string& name, std::chrono::milliseconds timeout) {
    HandOverResult result;
    std::atomic<bool> done = false;
    std::thread sender([&] {
        result = sendToRunningInstance(name, {msg::WM_CALLINSTANCE, 7, -9}, timeout);
        done = true;
    });
    // The event loop runs until the sender has its answer (or gives up by its timeout).
    const bool answered = QTest::qWaitFor([&] { return done.load(); }, 10000);
    Q_UNUSED(answered); // a sender that never finishes is caught by its own timeout
    sender.join();
    return result;
}

} // namespace

class InstanceChannelTest : public QObject {
    Q_OBJECT

private slots:
    void oneHolderPerUserAndDisplay() {
        const std::string name = testLockName("holder");
        {
            InstanceLock first(name);
            QVERIFY(first.owned());
            InstanceLock second(name);
            QVERIFY(!second.owned());
            InstanceLock otherDisplay(name + "x");
            QVERIFY(otherDisplay.owned());
        }
        // The lock goes with its holder: the next start is a first start again.
        InstanceLock again(name);
        QVERIFY(again.owned());
    }

    void lockNameHoldsUserAndDisplay() {
        QCOMPARE(instanceLockName("Zentri V2.0", 1000, ":0"), std::string("Zentri V2.0/1000/:0"));
        QCOMPARE(instanceLockName("Zentri V2.0", 1000, ":0.1"), std::string("Zentri V2.0/1000/:0"));
        QCOMPARE(instanceLockName("Zentri V2.0", 1000, "host:10.0"),
                 std::string("Zentri V2.0/1000/host:10"));
        QVERIFY(instanceLockName("Zentri V2.0", 1000, ":0") !=
                instanceLockName("Zentri V2.0", 1001, ":0"));
    }

    void secondStartIsHandledAndAnswered() {
        const std::string name = testLockName("answer");
        InstanceLock lock(name);
        QVERIFY(lock.owned());
        std::vector<InstanceMessage> handled;
        InstanceChannel channel(lock, [&](const InstanceMessage& message) -> std::int64_t {
            handled.push_back(message);
            return 42;
        });
        for (int start = 0; start < 3; ++start) {
            const HandOverResult result = sendWhileLooping(name, 5s);
            QCOMPARE(result.outcome, HandOverOutcome::Delivered);
            QCOMPARE(result.answer, std::int64_t(42));
        }
        QCOMPARE(handled.size(), size_t(3));
        QCOMPARE(handled[0].message, msg::WM_CALLINSTANCE);
        QCOMPARE(handled[0].wParam, std::int64_t(7));
        QCOMPARE(handled[0].lParam, std::int64_t(-9));
    }

    void messagesWaitUntilTheWindowAnswers() {
        // A second start during the first one's creation waits in the queue.
        const std::string name = testLockName("queue");
        InstanceLock lock(name);
        HandOverResult result;
        std::thread sender([&] {
            result = sendToRunningInstance(name, {msg::WM_CALLINSTANCE, 0, 0}, 5s);
        });
        QTest::qWait(200);
        int handled = 0;
        InstanceChannel channel(lock,
                                [&](const InstanceMessage&) -> std::int64_t { return ++handled; });
        QTRY_COMPARE(handled, 1);
        sender.join();
        QCOMPARE(result.outcome, HandOverOutcome::Delivered);
    }

    void withoutARunningInstance() {
        const HandOverResult result = sendToRunningInstance(testLockName("nobody"), {}, 1s);
        QCOMPARE(result.outcome, HandOverOutcome::NoInstance);
    }

    void aHolderThatNeverAnswersFailsInTime() {
        const std::string name = testLockName("silent");
        InstanceLock lock(name); // listening, but no event loop takes the message
        const auto start = std::chrono::steady_clock::now();
        const HandOverResult result =
            sendToRunningInstance(name, {msg::WM_CALLINSTANCE, 0, 0}, 300ms);
        QCOMPARE(result.outcome, HandOverOutcome::Failed);
        QVERIFY(!result.error.empty());
        QVERIFY(std::chrono::steady_clock::now() - start < 3s);
    }

    void aHolderThatEndsBeforeAnsweringMeansNoInstance() {
        const std::string name = testLockName("ending");
        auto lock = std::make_unique<InstanceLock>(name);
        HandOverResult result;
        std::thread sender([&] {
            result = sendToRunningInstance(name, {msg::WM_CALLINSTANCE, 0, 0}, 5s);
        });
        QTest::qWait(100);
        // The holder accepts and goes away without answering.
        int fd = -1;
        const bool accepted = QTest::qWaitFor([&] { return (fd = lock->acceptCaller()) >= 0; });
        if (fd >= 0)
            ::close(fd);
        lock.reset();
        sender.join();
        QVERIFY(accepted);
        QCOMPARE(result.outcome, HandOverOutcome::NoInstance);
    }

    void strangersAreIgnored() {
        // Bytes that are not a message get no answer and do not reach the handler.
        const std::string name = testLockName("garbage");
        InstanceLock lock(name);
        int handled = 0;
        InstanceChannel channel(lock,
                                [&](const InstanceMessage&) -> std::int64_t { return ++handled; });
        std::atomic<int> received = -1;
        std::thread stranger([&] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            ::connect(fd, reinterpret_cast<sockaddr*>(&address),
                      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size()));
            const char junk[InstanceMessageSize] = "GET / HTTP/1.0\r\n\r\n";
            ::send(fd, junk, sizeof junk, MSG_NOSIGNAL);
            char answer[8];
            received = static_cast<int>(::recv(fd, answer, sizeof answer, 0));
            ::close(fd);
        });
        QTRY_VERIFY(received.load() >= 0);
        stranger.join();
        QCOMPARE(received.load(), 0); // closed without an answer
        QCOMPARE(handled, 0);
        QCOMPARE(sendWhileLooping(name, 5s).outcome, HandOverOutcome::Delivered);
        QCOMPARE(handled, 1);
    }
};

QTEST_GUILESS_MAIN(InstanceChannelTest)
#include "instance_channel_test.moc"
