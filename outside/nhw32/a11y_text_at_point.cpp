#include "outside/nhw32/a11y_text_at_point.h"

#include "outside/nhw32/a11y_reply.h"
#include "outside/nhw32/a11y_text_object.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace quillon::outside {

namespace {

const A11yObject kDesktop{"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"};

constexpr unsigned kStateShowing = 25; // ATSPI_STATE_SHOWING

// Widgets nest deeply, but not this deeply; the limit only guards against a loop.
constexpr int kMaxDepth = 64;
// A Qt text widget answers with its viewport, one level below the object with the text.
constexpr int kMaxStepsUpToText = 3;
// Without a process to match, an accessible window must lie where the X window is; toolkits
// differ by their shadows and borders.
constexpr int kMaxFrameDistance = 64;

std::vector<A11yObject> childrenOf(A11yBus& bus, const A11yObject& object) {
    return reply::objects(
        bus.call(object, kA11yAccessible, "GetChildren", DBUS_TYPE_INVALID).get());
}

std::optional<ScreenRect> extentsOf(A11yBus& bus, const A11yObject& object) {
    return reply::rectStruct(bus.call(object, kA11yComponent, "GetExtents", DBUS_TYPE_UINT32,
                                      &kA11yScreenCoordinates, DBUS_TYPE_INVALID)
                                 .get());
}

bool isShowing(A11yBus& bus, const A11yObject& object) {
    return reply::hasState(bus.call(object, kA11yAccessible, "GetState", DBUS_TYPE_INVALID).get(),
                           kStateShowing);
}

} // namespace

std::optional<TextAround> A11yTextAtPoint::find(A11yBus& bus, const ScreenWindow& window, int x,
                                                int y, const StillWanted& wanted) {
    const A11yObject top = windowAccessible(bus, window, x, y, wanted);
    if (top.isNull() || !wanted())
        return std::nullopt;
    return textAt(bus, deepestAt(bus, top, x, y, wanted), x, y, wanted);
}

// The accessible window of the application that owns the X window on top at the point: the
// accessibility bus knows nothing of stacking, so the X server decides which one is seen.
A11yObject A11yTextAtPoint::windowAccessible(A11yBus& bus, const ScreenWindow& window, int x, int y,
                                             const StillWanted& wanted) {
    std::vector<A11yObject> applications = childrenOf(bus, kDesktop);
    std::vector<A11yObject> sameProcess;
    if (window.pid != 0)
        for (const A11yObject& application : applications)
            if (processOf(bus, application.bus) == window.pid)
                sameProcess.push_back(application);
    // An application in a sandbox shows another process id; then only the place can tell.
    const bool byPlaceOnly = sameProcess.empty();
    if (!byPlaceOnly)
        applications = std::move(sameProcess);

    A11yObject best;
    int bestDistance = std::numeric_limits<int>::max();
    for (const A11yObject& application : applications) {
        for (const A11yObject& candidate : childrenOf(bus, application)) {
            if (!wanted() || bus.stalled())
                return {};
            const auto extents = extentsOf(bus, candidate);
            if (!extents || !extents->contains(x, y))
                continue;
            const int distance = extents->distanceTo(window.rect);
            if ((byPlaceOnly && distance > kMaxFrameDistance) || distance >= bestDistance)
                continue;
            if (!isShowing(bus, candidate))
                continue;
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

A11yObject A11yTextAtPoint::deepestAt(A11yBus& bus, A11yObject object, int x, int y,
                                      const StillWanted& wanted) {
    const dbus_int32_t px = x;
    const dbus_int32_t py = y;
    for (int depth = 0; depth < kMaxDepth && wanted(); ++depth) {
        const auto child =
            reply::object(bus.call(object, kA11yComponent, "GetAccessibleAtPoint", DBUS_TYPE_INT32,
                                   &px, DBUS_TYPE_INT32, &py, DBUS_TYPE_UINT32,
                                   &kA11yScreenCoordinates, DBUS_TYPE_INVALID)
                              .get());
        if (!child || child->isNull() || *child == object)
            break;
        object = *child;
    }
    return object;
}

std::optional<TextAround> A11yTextAtPoint::textAt(A11yBus& bus, A11yObject object, int x, int y,
                                                  const StillWanted& wanted) {
    for (int step = 0; step < kMaxStepsUpToText && !object.isNull() && wanted(); ++step) {
        // Asked first: GTK complains on its console about text calls to objects without text.
        if (hasTextInterface(bus, object)) {
            const auto offset = characterAt(bus, object, x, y, wanted);
            if (!offset || !wanted())
                return std::nullopt;
            return textAround(bus, object, *offset);
        }
        const auto parent = reply::object(bus.property(object, kA11yAccessible, "Parent").get());
        object = parent ? *parent : A11yObject{};
    }
    return std::nullopt;
}

std::uint32_t A11yTextAtPoint::processOf(A11yBus& bus, const std::string& busName) {
    if (const auto known = m_processes.find(busName); known != m_processes.end())
        return known->second;
    const std::uint32_t pid = bus.processOf(busName);
    if (pid == 0)
        return 0;
    if (m_processes.size() > 512) // applications come and go; start afresh now and then
        m_processes.clear();
    m_processes.emplace(busName, pid);
    return pid;
}

} // namespace quillon::outside
