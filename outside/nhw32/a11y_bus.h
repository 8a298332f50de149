#pragma once
// Our own connection to the accessibility bus, spoken to directly with libdbus: blocking method
// calls with a short timeout, from the worker thread only. libatspi is not used: it hands the
// connections it opens to applications to the process's default GLib main context, which in
// the program is the user-interface thread's, and its callbacks would then run there while the
// worker is using the same objects.

#include <dbus/dbus.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillon::outside {

class XScreen;

// An accessible object: the bus name of its application and its object path.
struct A11yObject {
    std::string bus;
    std::string path;

    bool isNull() const { return bus.empty() || path.empty() || path == "/org/a11y/atspi/null"; }
    bool operator==(const A11yObject&) const = default;
};

struct ReplyDeleter {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Reply = std::unique_ptr<DBusMessage, ReplyDeleter>;

// Asked between calls: whether the query still matters (no newer start or stop came).
using StillWanted = std::function<bool()>;

constexpr const char* kA11yAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kA11yComponent = "org.a11y.atspi.Component";
constexpr const char* kA11yText = "org.a11y.atspi.Text";
constexpr dbus_uint32_t kA11yScreenCoordinates = 0; // ATSPI_COORD_TYPE_SCREEN

class A11yBus {
public:
    // Tries the addresses the bus can be found at: $AT_SPI_BUS_ADDRESS, the AT_SPI_BUS property
    // of the root window, then the bus launcher on the session bus (which starts the bus when
    // it is not running yet). Null when none answers. Never starts a session bus.
    static std::unique_ptr<A11yBus> connect(XScreen& screen);
    ~A11yBus();
    A11yBus(const A11yBus&) = delete;
    A11yBus& operator=(const A11yBus&) = delete;

    bool connected() const;

    // Calls `method` of `interface` on `object` with the arguments (libdbus's type, pointer
    // pairs ended by DBUS_TYPE_INVALID). Null on an error answer, no answer in time, or a lost
    // bus; the last two also set stalled() until the next beginQuery().
    Reply call(const A11yObject& object, const char* interface, const char* method,
               int firstArgumentType, ...);
    // A property of an accessible, the variant's content in the reply.
    Reply property(const A11yObject& object, const char* interface, const char* name);
    // The process id of a bus name, from the bus daemon; 0 when unknown.
    std::uint32_t processOf(const std::string& bus);

    void beginQuery();
    bool stalled() const { return m_stalled; }
    // Throws away whatever arrived that was no answer of ours, so nothing piles up.
    void dropUnasked();

private:
    explicit A11yBus(DBusConnection* connection) : m_connection(connection) {}

    DBusConnection* m_connection;
    bool m_stalled = false;
};

} // namespace quillon::outside
