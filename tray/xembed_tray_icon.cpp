#include "xembed_tray_icon.h"

#include "platform/qt/x11_connection.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QToolTip>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <unistd.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace quillon::tray {
namespace {

// Opcodes of _NET_SYSTEM_TRAY_OPCODE and the flags of _XEMBED_INFO.
constexpr std::uint32_t SystemTrayRequestDock = 0;
constexpr std::uint32_t XEmbedVersion = 0;
constexpr std::uint32_t XEmbedMapped = 1;

constexpr int TipDelay = 700; // milliseconds of hovering before the tip shows
constexpr int PictureSize = 16;

Display* x11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const std::string& name) {
    return internAtom(connection, name.c_str());
}

xcb_screen_t* screenOf(xcb_connection_t* connection, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem; ++i, xcb_screen_next(&it))
        if (i == number)
            return it.data;
    return nullptr;
}

// The requests about another client's windows fail quietly when that window has just gone.
void quietly(xcb_connection_t* connection, xcb_void_cookie_t cookie) {
    std::free(xcb_request_check(connection, cookie));
}

void changeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                    xcb_atom_t type, std::uint8_t format, std::uint32_t count, const void* data) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, format, count,
                        data);
}

// How the screen stores a pixel of the root window's visual.
struct PixelFormat {
    int bitsPerPixel = 0;
    int scanlinePad = 0;
    bool msbFirst = false;
    std::uint32_t masks[3] = {};
};

bool pixelFormatOf(xcb_connection_t* connection, const xcb_screen_t* screen, PixelFormat* format) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    format->msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == screen->root_depth) {
            format->bitsPerPixel = it.data->bits_per_pixel;
            format->scanlinePad = it.data->scanline_pad;
        }
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth))
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
             xcb_visualtype_next(&visual))
            if (visual.data->visual_id == screen->root_visual &&
                visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) {
                format->masks[0] = visual.data->red_mask;
                format->masks[1] = visual.data->green_mask;
                format->masks[2] = visual.data->blue_mask;
            }
    const bool known =
        format->bitsPerPixel == 16 || format->bitsPerPixel == 24 || format->bitsPerPixel == 32;
    return known && format->masks[0] && format->masks[1] && format->masks[2];
}

std::uint32_t pixelOf(QRgb rgb, const PixelFormat& format) {
    const int channels[3] = {qRed(rgb), qGreen(rgb), qBlue(rgb)};
    std::uint32_t pixel = 0;
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t mask = format.masks[i];
        const int shift = std::countr_zero(mask);
        const int bits = std::popcount(mask);
        const std::uint32_t value = bits >= 8
                                        ? static_cast<std::uint32_t>(channels[i]) << (bits - 8)
                                        : static_cast<std::uint32_t>(channels[i]) >> (8 - bits);
        pixel |= (value << shift) & mask;
    }
    return pixel;
}

tray::MouseButton buttonOf(std::uint8_t detail) {
    switch (detail) {
    case 1:
        return MouseButton::Left;
    case 2:
        return MouseButton::Middle;
    case 3:
        return MouseButton::Right;
    default:
        return MouseButton::Other;
    }
}

} // namespace

XEmbedTrayIcon::XEmbedTrayIcon()
    : m_mouse(static_cast<std::uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval()),
              QGuiApplication::styleHints()->mouseDoubleClickDistance()) {
    m_connection = x11Connection();
    Display* display = x11Display();
    if (!m_connection || !display)
        return;
    m_screenNumber = DefaultScreen(display);
    m_trayAtom = atom(m_connection, "_NET_SYSTEM_TRAY_S" + std::to_string(m_screenNumber));
    m_opcodeAtom = atom(m_connection, "_NET_SYSTEM_TRAY_OPCODE");
    m_managerAtom = atom(m_connection, "MANAGER");

    m_tipTimer.setSingleShot(true);
    m_tipTimer.setInterval(TipDelay);
    connect(&m_tipTimer, &QTimer::timeout, this, &XEmbedTrayIcon::showTip);

    createWindow();
    QCoreApplication::instance()->installNativeEventFilter(this);
    lookForTray();
}

XEmbedTrayIcon::~XEmbedTrayIcon() {
    if (!m_window)
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    QToolTip::hideText();
    // The tray sees its client go and takes the icon away.
    xcb_free_gc(m_connection, m_gc);
    xcb_destroy_window(m_connection, m_window);
    xcb_flush(m_connection);
}

void XEmbedTrayIcon::createWindow() {
    const xcb_screen_t* screen = screenOf(m_connection, m_screenNumber);
    if (!screen)
        return;
    m_root = screen->root;

    // The tray announces itself to the root window's structure listeners.
    const auto attributes = xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr);
    const std::uint32_t rootMask =
        (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::free(attributes);
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &rootMask);

    // Override-redirect: out of a tray (before docking, or after the tray has gone) the window
    // is never managed and framed by the window manager.
    m_window = xcb_generate_id(m_connection);
    const std::uint32_t values[] = {
        screen->black_pixel,
        1,
        XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_BUTTON_PRESS |
            XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
            XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW,
    };
    xcb_create_window(m_connection, screen->root_depth, m_window, m_root, 0, 0,
                      static_cast<std::uint16_t>(m_width), static_cast<std::uint16_t>(m_height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    m_gc = xcb_generate_id(m_connection);
    xcb_create_gc(m_connection, m_gc, m_window, 0, nullptr);

    // The tray maps the window once it has embedded it.
    const std::uint32_t xembedInfo[] = {XEmbedVersion, XEmbedMapped};
    const xcb_atom_t xembedInfoAtom = atom(m_connection, "_XEMBED_INFO");
    changeProperty(m_connection, m_window, xembedInfoAtom, xembedInfoAtom, 32, 2, xembedInfo);

    // Its own class keeps it apart from the program's windows; its name is the tip's.
    const char windowClass[] = "notifyicon\0NotifyIcon";
    changeProperty(m_connection, m_window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                   sizeof windowClass, windowClass);
    // The tray sizes its place for the icon by the window's least size: the picture's.
    std::uint32_t sizeHints[18] = {};
    sizeHints[0] = (1u << 4) | (1u << 8); // PMinSize, PBaseSize
    sizeHints[5] = sizeHints[15] = static_cast<std::uint32_t>(PictureSize);
    sizeHints[6] = sizeHints[16] = static_cast<std::uint32_t>(PictureSize);
    changeProperty(m_connection, m_window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                   sizeHints);
    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    changeProperty(m_connection, m_window, atom(m_connection, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32,
                   1, &pid);
    xcb_flush(m_connection);
}

void XEmbedTrayIcon::lookForTray() {
    const auto reply = xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, m_trayAtom), nullptr);
    const xcb_window_t owner = reply ? reply->owner : XCB_NONE;
    std::free(reply);
    if (owner != XCB_NONE)
        dockWith(owner);
}

void XEmbedTrayIcon::dockWith(std::uint32_t manager) {
    if (!m_window || manager == m_manager)
        return;
    m_manager = manager;
    // Its end is the icon's way out of the tray.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    quietly(m_connection,
            xcb_change_window_attributes_checked(m_connection, manager, XCB_CW_EVENT_MASK, &mask));
    xcb_client_message_event_t request;
    std::memset(&request, 0, sizeof request);
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = manager;
    request.type = m_opcodeAtom;
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = SystemTrayRequestDock;
    request.data.data32[2] = m_window;
    quietly(m_connection, xcb_send_event_checked(m_connection, 0, manager, XCB_EVENT_MASK_NO_EVENT,
                                                 reinterpret_cast<const char*>(&request)));
    xcb_flush(m_connection);
}

// Out of the tray (the server puts the window back on the root window, mapped, when the tray
// ends): it hides there until the next tray embeds it.
void XEmbedTrayIcon::leaveTray() {
    m_tipTimer.stop();
    QToolTip::hideText();
    xcb_unmap_window(m_connection, m_window);
    // A borrowed background would keep the next tray, if its depth differs, from embedding us.
    if (const xcb_screen_t* screen = screenOf(m_connection, m_screenNumber))
        xcb_change_window_attributes(m_connection, m_window, XCB_CW_BACK_PIXEL,
                                     &screen->black_pixel);
    xcb_flush(m_connection);
}

// Inside the tray the window shows the tray's background around the picture, when the two
// windows have the same depth (a window can borrow only such a parent's background).
void XEmbedTrayIcon::borrowBackground(std::uint32_t parent) {
    const auto geometry =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, parent), nullptr);
    const xcb_screen_t* screen = screenOf(m_connection, m_screenNumber);
    const bool sameDepth = geometry && screen && geometry->depth == screen->root_depth;
    std::free(geometry);
    const std::uint32_t background = sameDepth ? std::uint32_t(XCB_BACK_PIXMAP_PARENT_RELATIVE)
                                     : screen  ? screen->black_pixel
                                               : 0;
    quietly(m_connection, xcb_change_window_attributes_checked(
                              m_connection, m_window,
                              sameDepth ? XCB_CW_BACK_PIXMAP : XCB_CW_BACK_PIXEL, &background));
    paint();
}

void XEmbedTrayIcon::setPicture(const QImage& picture) {
    m_picture = picture.convertToFormat(QImage::Format_RGB32);
    paint();
}

void XEmbedTrayIcon::setToolTip(const QString& tip) {
    m_tip = tip;
    if (!m_window)
        return;
    const QByteArray latin1 = tip.toLatin1();
    const QByteArray utf8 = tip.toUtf8();
    changeProperty(m_connection, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                   static_cast<std::uint32_t>(latin1.size()), latin1.constData());
    changeProperty(m_connection, m_window, atom(m_connection, "_NET_WM_NAME"),
                   atom(m_connection, "UTF8_STRING"), 8, static_cast<std::uint32_t>(utf8.size()),
                   utf8.constData());
    xcb_flush(m_connection);
}

void XEmbedTrayIcon::paint() {
    if (!m_window)
        return;
    const xcb_screen_t* screen = screenOf(m_connection, m_screenNumber);
    PixelFormat format;
    if (!screen || !pixelFormatOf(m_connection, screen, &format))
        return;
    // Around the picture the tray's own background shows (or black, when the window cannot
    // borrow it); the picture itself has no mask, so its black background shows.
    xcb_clear_area(m_connection, 0, m_window, 0, 0, 0, 0);
    if (m_picture.isNull()) {
        xcb_flush(m_connection);
        return;
    }
    const QRect place((m_width - m_picture.width()) / 2, (m_height - m_picture.height()) / 2,
                      m_picture.width(), m_picture.height());
    const QRect shown = place.intersected(QRect(0, 0, m_width, m_height));
    if (shown.isEmpty()) {
        xcb_flush(m_connection);
        return;
    }
    const QImage canvas = m_picture.copy(shown.translated(-place.topLeft()));

    const int bytesPerPixel = format.bitsPerPixel / 8;
    const int pad = format.scanlinePad / 8;
    const int stride = (canvas.width() * bytesPerPixel + pad - 1) / pad * pad;
    const int width = canvas.width();
    const int height = canvas.height();
    std::vector<std::uint8_t> data(static_cast<std::size_t>(stride) * height);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixelOf(line[x], format);
            std::uint8_t* out = data.data() + static_cast<std::size_t>(y) * stride +
                                static_cast<std::size_t>(x) * bytesPerPixel;
            for (int b = 0; b < bytesPerPixel; ++b) {
                const int byte = format.msbFirst ? bytesPerPixel - 1 - b : b;
                out[b] = static_cast<std::uint8_t>(pixel >> (8 * byte));
            }
        }
    }
    xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_gc,
                  static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height),
                  static_cast<std::int16_t>(shown.x()), static_cast<std::int16_t>(shown.y()), 0,
                  screen->root_depth, static_cast<std::uint32_t>(data.size()), data.data());
    xcb_flush(m_connection);
}

void XEmbedTrayIcon::pointerAt(const QPoint& global) {
    m_pointer = global;
    if (!QToolTip::isVisible())
        m_tipTimer.start();
}

void XEmbedTrayIcon::showTip() {
    if (!m_tip.isEmpty())
        QToolTip::showText(m_pointer, m_tip);
}

bool XEmbedTrayIcon::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !m_window)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
    case XCB_EXPOSE: {
        const auto* expose = reinterpret_cast<const xcb_expose_event_t*>(event);
        if (expose->window == m_window && expose->count == 0)
            paint();
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (configure->window == m_window &&
            (configure->width != m_width || configure->height != m_height)) {
            m_width = configure->width;
            m_height = configure->height;
            paint();
        }
        break;
    }
    case XCB_BUTTON_PRESS: {
        const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(event);
        if (press->event != m_window)
            break;
        m_tipTimer.stop();
        QToolTip::hideText();
        if (const unsigned message =
                m_mouse.press(buttonOf(press->detail), press->time, press->root_x, press->root_y))
            emit mouseMessage(message);
        break;
    }
    case XCB_BUTTON_RELEASE: {
        const auto* release = reinterpret_cast<const xcb_button_release_event_t*>(event);
        if (release->event != m_window)
            break;
        if (const unsigned message = m_mouse.release(buttonOf(release->detail)))
            emit mouseMessage(message);
        break;
    }
    case XCB_MOTION_NOTIFY: {
        const auto* motion = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
        if (motion->event != m_window)
            break;
        pointerAt({motion->root_x, motion->root_y});
        emit mouseMessage(MouseMessages::move());
        break;
    }
    case XCB_ENTER_NOTIFY: {
        const auto* enter = reinterpret_cast<const xcb_enter_notify_event_t*>(event);
        if (enter->event == m_window)
            pointerAt({enter->root_x, enter->root_y});
        break;
    }
    case XCB_LEAVE_NOTIFY: {
        const auto* leave = reinterpret_cast<const xcb_leave_notify_event_t*>(event);
        if (leave->event == m_window) {
            m_tipTimer.stop();
            QToolTip::hideText();
        }
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        // A tray has taken the selection: dock with it.
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (client->window == m_root && client->type == m_managerAtom &&
            client->data.data32[1] == m_trayAtom)
            dockWith(client->data.data32[2]);
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* destroy = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (m_manager && destroy->window == m_manager) {
            m_manager = XCB_NONE;
            leaveTray();
            lookForTray();
        }
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        if (reparent->window != m_window)
            break;
        if (reparent->parent == m_root)
            leaveTray();
        else
            borrowBackground(reparent->parent);
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace quillon::tray
