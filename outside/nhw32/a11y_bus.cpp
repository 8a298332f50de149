#include "outside/nhw32/a11y_bus.h"

#include "outside/nhw32/x_screen.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace quillon::outside {

namespace {

// A call to an application that takes longer than this means it is busy; the program gives a
// whole capture 50 ms.
constexpr int kCallTimeoutMs = 250;
// The session's bus launcher may have to start the accessibility bus first.
constexpr int kLauncherTimeoutMs = 5000;

// A private connection, so that closing it touches no connection the program's other parts
// share, and a lost bus never ends the process (libdbus's shared bus connections would).
DBusConnection* openBus(const std::string& address) {
    if (address.empty())
        return nullptr;
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
    if (!connection) {
        dbus_error_free(&error);
        return nullptr;
    }
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    if (!dbus_bus_register(connection, &error)) {
        dbus_error_free(&error);
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        return nullptr;
    }
    return connection;
}

void closeBus(DBusConnection* connection) {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
}

// The session bus as it is already running; libdbus would otherwise launch one that outlives us.
std::string sessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        if (access(socket.c_str(), F_OK) == 0)
            return "unix:path=" + socket;
    }
    return {};
}

std::string addressFromLauncher() {
    DBusConnection* session = openBus(sessionBusAddress());
    if (!session)
        return {};
    std::string address;
    DBusMessage* call =
        dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    DBusMessage* reply =
        call ? dbus_connection_send_with_reply_and_block(session, call, kLauncherTimeoutMs, nullptr)
             : nullptr;
    const char* text = nullptr;
    if (reply && dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID))
        address = text;
    if (reply)
        dbus_message_unref(reply);
    if (call)
        dbus_message_unref(call);
    closeBus(session);
    return address;
}

bool meansNoAnswer(const DBusError& error) {
    return dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY) ||
           dbus_error_has_name(&error, DBUS_ERROR_TIMEOUT) ||
           dbus_error_has_name(&error, DBUS_ERROR_DISCONNECTED);
}

// Applications join the registry when it starts; started now, it knows them by the first query.
// Nobody waits for the answer: whatever comes back is dropped with the other unasked messages.
void wakeRegistry(DBusConnection* connection) {
    DBusMessage* ping = dbus_message_new_method_call(
        "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.freedesktop.DBus.Peer", "Ping");
    if (!ping)
        return;
    dbus_connection_send(connection, ping, nullptr);
    dbus_connection_flush(connection);
    dbus_message_unref(ping);
}

} // namespace

std::unique_ptr<A11yBus> A11yBus::connect(XScreen& screen) {
    const char* fromEnvironment = std::getenv("AT_SPI_BUS_ADDRESS");
    DBusConnection* bus = openBus(fromEnvironment ? fromEnvironment : "");
    // The root window's property may be left over from a session that has ended.
    if (!bus)
        bus = openBus(screen.rootText("AT_SPI_BUS"));
    if (!bus)
        bus = openBus(addressFromLauncher());
    if (!bus)
        return nullptr;
    wakeRegistry(bus);
    return std::unique_ptr<A11yBus>(new A11yBus(bus));
}

A11yBus::~A11yBus() {
    closeBus(m_connection);
}

bool A11yBus::connected() const {
    return dbus_connection_get_is_connected(m_connection);
}

Reply A11yBus::call(const A11yObject& object, const char* interface, const char* method,
                    int firstArgumentType, ...) {
    if (m_stalled || object.isNull())
        return nullptr;
    Reply message{
        dbus_message_new_method_call(object.bus.c_str(), object.path.c_str(), interface, method)};
    if (!message)
        return nullptr;
    va_list arguments;
    va_start(arguments, firstArgumentType);
    const bool appended =
        dbus_message_append_args_valist(message.get(), firstArgumentType, arguments);
    va_end(arguments);
    if (!appended)
        return nullptr;
    DBusError error;
    dbus_error_init(&error);
    Reply reply{dbus_connection_send_with_reply_and_block(m_connection, message.get(),
                                                          kCallTimeoutMs, &error)};
    if (!reply) {
        m_stalled = meansNoAnswer(error);
        dbus_error_free(&error);
    }
    return reply;
}

Reply A11yBus::property(const A11yObject& object, const char* interface, const char* name) {
    return call(object, DBUS_INTERFACE_PROPERTIES, "Get", DBUS_TYPE_STRING, &interface,
                DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
}

std::uint32_t A11yBus::processOf(const std::string& bus) {
    const char* name = bus.c_str();
    Reply reply = call({DBUS_SERVICE_DBUS, DBUS_PATH_DBUS}, DBUS_INTERFACE_DBUS,
                       "GetConnectionUnixProcessID", DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    dbus_uint32_t pid = 0;
    if (!reply ||
        !dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_UINT32, &pid, DBUS_TYPE_INVALID))
        return 0;
    return pid;
}

void A11yBus::beginQuery() {
    m_stalled = false;
}

void A11yBus::dropUnasked() {
    dbus_connection_read_write(m_connection, 0);
    while (DBusMessage* message = dbus_connection_pop_message(m_connection))
        dbus_message_unref(message);
}

} // namespace quillon::outside
