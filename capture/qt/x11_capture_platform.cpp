#include "capture/qt/x11_capture_platform.h"

#include "capture/capture_bridge.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/window_messages.h"
#include "platform/qt/x11_connection.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <xcb/xcb.h>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace quillon {
namespace {

constexpr unsigned IconMask = 0xF0;
constexpr unsigned WarningIcon = 0x30; // MB_ICONWARNING

// How deep the window manager may nest a client window in its frames.
constexpr int FrameDepth = 8;

template <typename Reply> struct Freed {
    Reply* reply;
    ~Freed() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

void setStringProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                       xcb_atom_t type, const std::string& value) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        static_cast<std::uint32_t>(value.size()), value.data());
}

bool hasProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    Freed<xcb_get_property_reply_t> reply{xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
        nullptr)};
    return reply && reply->type != XCB_ATOM_NONE;
}

} // namespace

std::string sharedObjectName(const std::string& windowsName) {
    constexpr std::string_view Suffix = ".dll";
    if (windowsName.size() <= Suffix.size())
        return windowsName;
    const std::string tail = windowsName.substr(windowsName.size() - Suffix.size());
    if (!std::equal(tail.begin(), tail.end(), Suffix.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        }))
        return windowsName;
    return "lib" + windowsName.substr(0, windowsName.size() - Suffix.size()) + ".so";
}

X11CapturePlatform::X11CapturePlatform(WindowMessages& messages) : m_messages(messages) {}

X11CapturePlatform::~X11CapturePlatform() {
    // Windows left behind by a run that never tore the bridge down.
    while (!m_windows.empty())
        destroyWindow(m_windows.begin()->first);
}

// --- The capture library, from the program's own folder ---

LibraryHandle X11CapturePlatform::loadLibrary(const std::string& name) {
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                         QString::fromStdString(sharedObjectName(name));
    return dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
}

void* X11CapturePlatform::resolve(LibraryHandle library, const std::string& entry) {
    return library ? dlsym(library, entry.c_str()) : nullptr;
}

void X11CapturePlatform::freeLibrary(LibraryHandle library) {
    if (library)
        dlclose(library);
}

void X11CapturePlatform::messageBox(const std::string& gbkText, const std::string& gbkCaption,
                                    unsigned flags) {
    if ((flags & IconMask) == WarningIcon)
        showWarningBox(fromGbk(gbkText), fromGbk(gbkCaption));
    else
        showMessageBox(fromGbk(gbkText), fromGbk(gbkCaption));
}

// --- The capture window ---

void X11CapturePlatform::registerWindowClass(const std::string&, WindowHandle) {
    // X11 has no window classes to register: the class becomes the window's WM_CLASS.
}

WindowHandle X11CapturePlatform::createCaptureWindow(const std::string& className,
                                                     const std::string& title, WindowHandle) {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return 0;
    const xcb_window_t window = xcb_generate_id(connection);
    // Override-redirect: the window manager never frames, lists or activates it. No
    // background: covering the strip paints nothing over it.
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 1};
    const xcb_void_cookie_t created =
        xcb_create_window_checked(connection, XCB_COPY_FROM_PARENT, window, x11Root(), -1, -1, 1, 1,
                                  0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                                  XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
    if (xcb_generic_error_t* error = xcb_request_check(connection, created)) {
        std::free(error);
        return 0;
    }
    setStringProperty(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title);
    setStringProperty(connection, window, internAtom(connection, "_NET_WM_NAME"),
                      internAtom(connection, "UTF8_STRING"), title);
    const std::string wmClass = className + '\0' + className + '\0';
    setStringProperty(connection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, wmClass);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    const WindowHandle handle = window;
    m_windows[handle] = className;
    m_messages.setTable(handle,
                        [handle](unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
                            return CaptureWindowProc(handle, message, wParam, lParam);
                        });
    return handle;
}

void X11CapturePlatform::destroyWindow(WindowHandle window) {
    for (auto timer = m_timers.begin(); timer != m_timers.end();) {
        if (timer->first.first == window) {
            timer->second->stop();
            timer->second->deleteLater();
            timer = m_timers.erase(timer);
        } else {
            ++timer;
        }
    }
    m_messages.removeTable(window);
    m_windows.erase(window);
    if (xcb_connection_t* connection = x11Connection()) {
        xcb_destroy_window(connection, static_cast<xcb_window_t>(window));
        xcb_flush(connection);
    }
}

std::intptr_t X11CapturePlatform::defWindowProc(WindowHandle, unsigned, std::uintptr_t,
                                                std::intptr_t) {
    return 0;
}

unsigned X11CapturePlatform::registerWindowMessage(const std::string& name) {
    return m_messages.registerMessage(name);
}

// --- Other applications' windows ---

WindowHandle X11CapturePlatform::windowFromPoint(ScreenPoint point) {
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return 0;
    const xcb_window_t root = x11Root();
    const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
    // Down from the root, the server picks the topmost mapped window holding the point at each
    // level, until the window manager's frame gives way to the client window inside it.
    xcb_window_t current = root;
    xcb_window_t topLevel = XCB_WINDOW_NONE;
    for (int depth = 0; depth < FrameDepth; ++depth) {
        Freed<xcb_translate_coordinates_reply_t> reply{xcb_translate_coordinates_reply(
            connection,
            xcb_translate_coordinates(connection, root, current, static_cast<std::int16_t>(point.x),
                                      static_cast<std::int16_t>(point.y)),
            nullptr)};
        if (!reply || reply->child == XCB_WINDOW_NONE)
            break;
        current = reply->child;
        if (topLevel == XCB_WINDOW_NONE)
            topLevel = current;
        if (wmState != XCB_ATOM_NONE && hasProperty(connection, current, wmState))
            return current;
    }
    return topLevel;
}

std::optional<std::string> X11CapturePlatform::className(WindowHandle window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window)
        return std::nullopt;
    // WM_CLASS holds the instance name and then the class name, each ended by a NUL.
    const std::optional<std::string> wmClass =
        textProperty(connection, static_cast<xcb_window_t>(window), XCB_ATOM_WM_CLASS, 512);
    if (!wmClass)
        return std::nullopt;
    const std::size_t instanceEnd = wmClass->find('\0');
    if (instanceEnd == std::string::npos)
        return std::string();
    const std::string rest = wmClass->substr(instanceEnd + 1);
    return rest.substr(0, rest.find('\0'));
}

std::optional<ScreenRect> X11CapturePlatform::windowRect(WindowHandle window) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window);
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(connection, id);
    const xcb_translate_coordinates_cookie_t originCookie =
        xcb_translate_coordinates(connection, id, x11Root(), 0, 0);
    Freed<xcb_get_geometry_reply_t> geometry{
        xcb_get_geometry_reply(connection, geometryCookie, nullptr)};
    Freed<xcb_translate_coordinates_reply_t> origin{
        xcb_translate_coordinates_reply(connection, originCookie, nullptr)};
    if (!geometry || !origin)
        return std::nullopt;
    // The outer rectangle, border included, as Windows gives it.
    const int border = geometry->border_width;
    return ScreenRect{origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                      geometry->height + 2 * border};
}

// --- Moving the capture window ---

void X11CapturePlatform::configure(WindowHandle window, const ScreenRect& rect, bool onTop) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window)
        return;
    // X11 has no empty windows: a width or height of 0 stays 1.
    const std::uint32_t values[] = {
        static_cast<std::uint32_t>(rect.left),
        static_cast<std::uint32_t>(rect.top),
        static_cast<std::uint32_t>(std::max(rect.width, 1)),
        static_cast<std::uint32_t>(std::max(rect.height, 1)),
        XCB_STACK_MODE_ABOVE,
    };
    std::uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                         XCB_CONFIG_WINDOW_HEIGHT;
    if (onTop)
        mask |= XCB_CONFIG_WINDOW_STACK_MODE;
    xcb_configure_window(connection, static_cast<xcb_window_t>(window), mask, values);
    // The strip must be covered before the library is asked, and uncovered right after.
    xcb_flush(connection);
}

void X11CapturePlatform::setWindowPos(WindowHandle window, const ScreenRect& rect) {
    configure(window, rect, true);
}

void X11CapturePlatform::moveWindow(WindowHandle window, const ScreenRect& rect, bool) {
    // The server repaints whatever the window uncovers by itself.
    configure(window, rect, false);
}

// --- Timers and posted messages ---

void X11CapturePlatform::setTimer(WindowHandle window, unsigned id, unsigned milliseconds,
                                  CaptureTimerCallback callback) {
    QTimer*& timer = m_timers[{window, id}];
    if (!timer) {
        timer = new QTimer(&m_timerOwner);
        timer->setTimerType(Qt::PreciseTimer);
    }
    timer->disconnect();
    QObject::connect(timer, &QTimer::timeout, timer, [callback] { callback(); });
    timer->start(static_cast<int>(milliseconds)); // a running timer starts its count again
}

void X11CapturePlatform::killTimer(WindowHandle window, unsigned id) {
    const auto timer = m_timers.find({window, id});
    if (timer != m_timers.end())
        timer->second->stop();
}

void X11CapturePlatform::postMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
    m_messages.post(window, message, wParam, lParam);
}

} // namespace quillon
