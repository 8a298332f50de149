#pragma once
// The mouse-hook library the program is linked with, libMHook_GetPos.so.

#include "capture/mouse_hook.h"

namespace quillon {

class LinkedMouseHook : public MouseHook {
public:
    void installhook(WindowHandle window, int flags) override;
    void uninstallhook() override;
};

} // namespace quillon
