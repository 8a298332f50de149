#pragma once
// Window messages between the program's windows and from the outside libraries. A window is
// known by its X11 window id and has one message table. A message posted inside the program is
// a queued Qt event; a message from an outside library is an X11 ClientMessage to the window
// (layout in outside/window_message.h), numbered or named by a registered atom. Both end in the
// same call of the window's table, on the user-interface thread.

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quillon {

// Runs the handler of a message and returns its result; messages without a handler get the
// window's default handling.
using MessageTable =
    std::function<std::intptr_t(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;

// Registered messages are numbered as on Windows, clear of every numbered message.
inline constexpr unsigned FirstRegisteredMessage = 0xC000;
inline constexpr unsigned LastRegisteredMessage = 0xFFFF;

class WindowMessages : public QObject, public QAbstractNativeEventFilter {
public:
    // Listens to the application's X11 events from now on (nothing to listen to without X11).
    WindowMessages();
    ~WindowMessages() override;

    WindowMessages(const WindowMessages&) = delete;
    WindowMessages& operator=(const WindowMessages&) = delete;

    void setTable(unsigned long window, MessageTable table);
    void removeTable(unsigned long window);

    // Runs the message through the window's table now; 0 for a window without one.
    std::intptr_t send(unsigned long window, unsigned message, std::uintptr_t wParam,
                       std::intptr_t lParam);
    // Queues the message; the event loop hands it to the window's table later, never at once.
    void post(unsigned long window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

    // The number of a registered message name, the same for the whole run, in
    // FirstRegisteredMessage..LastRegisteredMessage; 0 when no number is left. On X11 the name's
    // atom arriving as a ClientMessage is dispatched as this number.
    unsigned registerMessage(const std::string& name);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    void customEvent(QEvent* event) override;

private:
    std::unordered_map<unsigned long, MessageTable> m_tables;
    std::vector<std::string> m_registered; // number - FirstRegisteredMessage
    std::unordered_map<std::uint32_t, unsigned> m_registeredAtoms;
    std::uint32_t m_numberedAtom = 0; // "QUILLON_WM_MESSAGE"; 0 without X11
};

} // namespace quillon
