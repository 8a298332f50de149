#include "capture/qt/linked_mouse_hook.h"

#include "outside/mhook/mhook.h"

namespace quillon {

void LinkedMouseHook::installhook(WindowHandle window, int flags) {
    ::installhook(window, flags);
}

void LinkedMouseHook::uninstallhook() {
    ::uninstallhook();
}

} // namespace quillon
