#include "outside/nhw32/x_screen.h"

#include "outside/x_client_message.h"
#include "outside/xcb_reply.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace quillon::outside {

namespace {

// Frames of a window manager and the application window inside them: never this deep.
constexpr int kMaxNesting = 8;

const xcb_visualtype_t* visualOf(const xcb_screen_t& screen, xcb_visualid_t id) {
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem;
         xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
             xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == id)
                return visuals.data;
    return nullptr;
}

int bitsPerPixel(const xcb_setup_t* setup, std::uint8_t depth) {
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel;
    return 0;
}

// The 8-bit level of the colour under `mask`.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const std::uint32_t value = (pixel & mask) >> shift;
    return bits >= 8 ? value >> (bits - 8) : value * 255 / ((1u << bits) - 1);
}

} // namespace

std::unique_ptr<XScreen> XScreen::connect() {
    const xcb_screen_t* display = nullptr;
    xcb_connection_t* connection = connectToDisplay(&display);
    if (!connection)
        return nullptr;
    const xcb_screen_t& root = *display;
    auto screen = std::unique_ptr<XScreen>(new XScreen(connection, root.root));
    screen->m_wmState = screen->atom("WM_STATE");
    screen->m_wmPid = screen->atom("_NET_WM_PID");
    screen->m_bounds = {0, 0, root.width_in_pixels, root.height_in_pixels};
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (const xcb_visualtype_t* visual = visualOf(root, root.root_visual);
        visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask &&
        visual->green_mask && visual->blue_mask && bitsPerPixel(setup, root.root_depth) == 32) {
        screen->m_readable = true;
        screen->m_redMask = visual->red_mask;
        screen->m_greenMask = visual->green_mask;
        screen->m_blueMask = visual->blue_mask;
        screen->m_msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    }
    return screen;
}

XScreen::XScreen(xcb_connection_t* connection, xcb_window_t root)
    : m_connection(connection), m_root(root) {}

XScreen::~XScreen() {
    xcb_disconnect(m_connection);
}

xcb_atom_t XScreen::atom(const char* name) {
    return internAtom(m_connection, name);
}

std::optional<ScreenWindow> XScreen::windowAt(int x, int y) {
    const xcb_window_t top = childAt(m_root, x, y);
    if (top == XCB_WINDOW_NONE)
        return std::nullopt;
    // A window manager's frame holds the application's window, the one with WM_STATE; without a
    // window manager the top-level window is the application's own.
    xcb_window_t client = XCB_WINDOW_NONE;
    xcb_window_t window = top;
    for (int depth = 0; window != XCB_WINDOW_NONE && depth < kMaxNesting; ++depth) {
        if (hasProperty(window, m_wmState)) {
            client = window;
            break;
        }
        window = childAt(window, x, y);
    }
    if (client == XCB_WINDOW_NONE)
        client = top;

    ScreenWindow found;
    found.id = client;
    found.pid = cardinal(client, m_wmPid);
    if (found.pid == 0 && client != top)
        found.pid = cardinal(top, m_wmPid);
    if (auto rect = rectOf(client))
        found.rect = *rect;
    dropEvents();
    return found;
}

std::string XScreen::rootText(const char* property) {
    const auto reply = replyOf(
        xcb_get_property_reply, m_connection,
        xcb_get_property(m_connection, 0, m_root, atom(property), XCB_ATOM_STRING, 0, 4096));
    if (!reply || reply->format != 8)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

void XScreen::sendRegistered(std::uint32_t window, xcb_atom_t message, std::int32_t wParam,
                             std::int32_t lParam) {
    sendClientMessage(m_connection, window, message, {wParam, lParam, 0, 0, 0});
    dropEvents();
}

std::optional<std::pair<int, int>> XScreen::pointer() {
    const auto reply =
        replyOf(xcb_query_pointer_reply, m_connection, xcb_query_pointer(m_connection, m_root));
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return std::pair<int, int>{reply->root_x, reply->root_y};
}

std::optional<GrayImage> XScreen::grab(const ScreenRect& wanted) {
    const int left = std::max(wanted.x, m_bounds.x);
    const int top = std::max(wanted.y, m_bounds.y);
    const int right = std::min(wanted.x + wanted.width, m_bounds.x + m_bounds.width);
    const int bottom = std::min(wanted.y + wanted.height, m_bounds.y + m_bounds.height);
    if (!m_readable || wanted.x != left || wanted.y != top || wanted.x + wanted.width != right ||
        wanted.y + wanted.height != bottom || left >= right || top >= bottom)
        return std::nullopt;
    const auto reply =
        replyOf(xcb_get_image_reply, m_connection,
                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
                              static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                              static_cast<std::uint16_t>(right - left),
                              static_cast<std::uint16_t>(bottom - top), ~0u));
    GrayImage image(right - left, bottom - top);
    const std::size_t count = image.pixels.size();
    if (!reply || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < count * 4)
        return std::nullopt;
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = data + i * 4;
        const std::uint32_t pixel =
            m_msbFirst ? (std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | p[2] << 8 | p[3])
                       : (std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | p[1] << 8 | p[0]);
        // The eye's weights of red, green and blue, in 256ths.
        image.pixels[i] = static_cast<std::uint8_t>((channel(pixel, m_redMask) * 77 +
                                                     channel(pixel, m_greenMask) * 150 +
                                                     channel(pixel, m_blueMask) * 29) >>
                                                    8);
    }
    return image;
}

std::vector<ScreenRect> XScreen::windowsOf(std::uint32_t pid) {
    std::vector<ScreenRect> found;
    const auto tree =
        replyOf(xcb_query_tree_reply, m_connection, xcb_query_tree(m_connection, m_root));
    if (!tree)
        return found;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
        const auto attributes = replyOf(xcb_get_window_attributes_reply, m_connection,
                                        xcb_get_window_attributes(m_connection, children[i]));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        // The frame a window manager puts around a window carries no process id; the window
        // inside it does.
        std::uint32_t owner = cardinal(children[i], m_wmPid);
        if (owner == 0) {
            const auto inner = replyOf(xcb_query_tree_reply, m_connection,
                                       xcb_query_tree(m_connection, children[i]));
            const int innerCount = inner ? xcb_query_tree_children_length(inner.get()) : 0;
            for (int j = 0; j < innerCount && owner == 0; ++j)
                owner = cardinal(xcb_query_tree_children(inner.get())[j], m_wmPid);
        }
        if (owner == pid)
            if (const auto rect = rectOf(children[i]))
                found.push_back(*rect);
    }
    dropEvents();
    return found;
}

xcb_window_t XScreen::childAt(xcb_window_t parent, int x, int y) {
    const auto reply = replyOf(xcb_translate_coordinates_reply, m_connection,
                               xcb_translate_coordinates(m_connection, m_root, parent,
                                                         static_cast<std::int16_t>(x),
                                                         static_cast<std::int16_t>(y)));
    return reply ? reply->child : xcb_window_t{XCB_WINDOW_NONE};
}

bool XScreen::hasProperty(xcb_window_t window, xcb_atom_t property) {
    const auto reply =
        replyOf(xcb_get_property_reply, m_connection,
                xcb_get_property(m_connection, 0, window, property, XCB_ATOM_ANY, 0, 0));
    return reply && reply->type != XCB_ATOM_NONE;
}

std::uint32_t XScreen::cardinal(xcb_window_t window, xcb_atom_t property) {
    const auto reply =
        replyOf(xcb_get_property_reply, m_connection,
                xcb_get_property(m_connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 1));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    std::uint32_t value = 0;
    std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
    return value;
}

std::optional<ScreenRect> XScreen::rectOf(xcb_window_t window) {
    const auto geometryCookie = xcb_get_geometry(m_connection, window);
    const auto originCookie = xcb_translate_coordinates(m_connection, window, m_root, 0, 0);
    const auto geometry = replyOf(xcb_get_geometry_reply, m_connection, geometryCookie);
    const auto origin = replyOf(xcb_translate_coordinates_reply, m_connection, originCookie);
    if (!geometry || !origin)
        return std::nullopt;
    return ScreenRect{origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

// Errors of requests sent without waiting for a reply (a message to a window that has gone)
// queue up as events; nobody else reads this connection.
void XScreen::dropEvents() {
    while (XcbPtr<xcb_generic_event_t>{xcb_poll_for_event(m_connection)}) {
    }
}

} // namespace quillon::outside
