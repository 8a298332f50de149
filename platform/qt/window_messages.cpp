#include "window_messages.h"

#include "outside/window_message.h"
#include "platform/qt/x11_connection.h"

#include <QCoreApplication>
#include <QEvent>

#include <xcb/xcb.h>

namespace quillon {
namespace {

const QEvent::Type PostedMessageType = static_cast<QEvent::Type>(QEvent::registerEventType());

struct PostedMessage : QEvent {
    PostedMessage(unsigned long window, unsigned message, std::uintptr_t wParam,
                  std::intptr_t lParam)
        : QEvent(PostedMessageType), window(window), message(message), wParam(wParam),
          lParam(lParam) {}
    unsigned long window;
    unsigned message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

// The libraries send 32-bit values; a negative coordinate must stay negative.
std::intptr_t signed32(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}

} // namespace

WindowMessages::WindowMessages() {
    if (xcb_connection_t* connection = x11Connection())
        m_numberedAtom = internAtom(connection, QUILLON_WM_MESSAGE_ATOM);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowMessages::~WindowMessages() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

void WindowMessages::setTable(unsigned long window, MessageTable table) {
    m_tables[window] = std::move(table);
}

void WindowMessages::removeTable(unsigned long window) {
    m_tables.erase(window);
}

std::intptr_t WindowMessages::send(unsigned long window, unsigned message, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
    const auto table = m_tables.find(window);
    if (table == m_tables.end())
        return 0;
    // A copy: the handler may replace or remove its own table.
    const MessageTable handler = table->second;
    return handler(message, wParam, lParam);
}

void WindowMessages::post(unsigned long window, unsigned message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
    QCoreApplication::postEvent(this, new PostedMessage(window, message, wParam, lParam));
}

void WindowMessages::customEvent(QEvent* event) {
    if (event->type() != PostedMessageType)
        return;
    const auto* posted = static_cast<PostedMessage*>(event);
    send(posted->window, posted->message, posted->wParam, posted->lParam);
}

unsigned WindowMessages::registerMessage(const std::string& name) {
    for (std::size_t i = 0; i < m_registered.size(); ++i)
        if (m_registered[i] == name)
            return FirstRegisteredMessage + static_cast<unsigned>(i);
    const unsigned number = FirstRegisteredMessage + static_cast<unsigned>(m_registered.size());
    if (number > LastRegisteredMessage)
        return 0;
    if (xcb_connection_t* connection = x11Connection()) {
        const xcb_atom_t atom = internAtom(connection, name.c_str());
        if (atom == XCB_ATOM_NONE)
            return 0;
        m_registeredAtoms[atom] = number;
    }
    m_registered.push_back(name);
    return number;
}

bool WindowMessages::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event that a client sent, which is how the libraries' come.
    if ((generic->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* event = static_cast<const xcb_client_message_event_t*>(message);
    if (event->format != 32 || !m_tables.count(event->window))
        return false;

    const std::uint32_t* data = event->data.data32;
    unsigned number = 0;
    if (m_numberedAtom != 0 && event->type == m_numberedAtom) {
        number = data[QUILLON_WM_SLOT_NUMBER];
    } else if (const auto registered = m_registeredAtoms.find(event->type);
               registered != m_registeredAtoms.end()) {
        number = registered->second;
    } else {
        return false; // the window manager's protocols and the like stay Qt's
    }
    send(event->window, number, static_cast<std::uintptr_t>(signed32(data[QUILLON_WM_SLOT_WPARAM])),
         signed32(data[QUILLON_WM_SLOT_LPARAM]));
    return true;
}

} // namespace quillon
