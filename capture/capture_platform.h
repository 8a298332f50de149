#pragma once
// What the capture bridge needs of the platform: loading the capture library at run time, its
// message boxes, the capture window with its timer, the registered message, the window under a
// point, and posting to the main window. The program installs one implementation at start-up;
// tests install a fake.

#include "capture/capture_geometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillon {

using LibraryHandle = void*;
using CaptureTimerCallback = void (*)();

class CapturePlatform {
public:
    virtual ~CapturePlatform() = default;

    // Loads a library by its Windows file name ("nhw32.dll"), which the platform maps to its
    // own file; null when it cannot be loaded.
    virtual LibraryHandle loadLibrary(const std::string& name) = 0;
    // The address of an exported entry; null when absent.
    virtual void* resolve(LibraryHandle library, const std::string& entry) = 0;
    virtual void freeLibrary(LibraryHandle library) = 0;

    // A message box with no owner window. Texts are GBK; flags as MessageBoxA takes them (the
    // bridge passes 0x30: OK button, warning icon). Returns when the user has closed it.
    virtual void messageBox(const std::string& gbkText, const std::string& gbkCaption,
                            unsigned flags) = 0;

    // Registers the capture window's class under `instance`; a failure is not reported.
    virtual void registerWindowClass(const std::string& className, WindowHandle instance) = 0;
    // Creates the capture window: visible, 1 x 1 at (-1, -1), always on top, no taskbar entry,
    // never activated, even when moved. Its messages go to CaptureWindowProc. 0 on failure.
    virtual WindowHandle createCaptureWindow(const std::string& className, const std::string& title,
                                             WindowHandle instance) = 0;
    // Destroys a window; its timers end with it.
    virtual void destroyWindow(WindowHandle window) = 0;
    // The handling of a message that the window's own procedure leaves alone.
    virtual std::intptr_t defWindowProc(WindowHandle window, unsigned message,
                                        std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // The number of a registered message, the same for the same name for the whole run;
    // 0 on failure. The bridge keeps it in 16 bits, so it must lie in 0xC000..0xFFFF as on
    // Windows, clear of every numbered message of the program. On X11 the name's atom stands
    // behind it, and the platform's dispatch turns that atom back into this number.
    virtual unsigned registerWindowMessage(const std::string& name) = 0;

    // The window under a screen point, 0 for none.
    virtual WindowHandle windowFromPoint(ScreenPoint point) = 0;
    // A window's class name (on X11 the class part of WM_CLASS); nothing when it cannot be read.
    virtual std::optional<std::string> className(WindowHandle window) = 0;
    // A window's outer rectangle in screen coordinates; nothing when it cannot be read.
    virtual std::optional<ScreenRect> windowRect(WindowHandle window) = 0;

    // Puts the window on top of all others at `rect` without activating or redrawing it
    // (SetWindowPos with HWND_TOPMOST and 0x18).
    virtual void setWindowPos(WindowHandle window, const ScreenRect& rect) = 0;
    // Moves the window (MoveWindow); with `repaint`, what it uncovers is repainted.
    virtual void moveWindow(WindowHandle window, const ScreenRect& rect, bool repaint) = 0;

    // A timer of the window calling `callback` on the user-interface thread every
    // `milliseconds`. Setting an id that is running replaces it, and its count starts again.
    virtual void setTimer(WindowHandle window, unsigned id, unsigned milliseconds,
                          CaptureTimerCallback callback) = 0;
    virtual void killTimer(WindowHandle window, unsigned id) = 0;

    // Queues a message for the window's message table; it is handled later, never at once.
    virtual void postMessage(WindowHandle window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
};

// The platform the bridge uses from now on; null removes it. It must outlive its use.
void InstallCapturePlatform(CapturePlatform* platform);

} // namespace quillon
