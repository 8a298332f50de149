#pragma once
// What capture needs of the main window: its place on the screen, the capture switch in its two
// forms (the check box mouseTra_Check and the tray menu entry mouseTraMnu), the tray picture,
// the keyboard focus and its warning box.

#include "capture/capture_geometry.h"

#include <string>

namespace quillon {

class CaptureMainWindow {
public:
    virtual ~CaptureMainWindow() = default;

    virtual bool isVisible() const = 0;
    virtual ScreenRect bounds() const = 0; // screen coordinates

    // mouseTra_Check: the only record of whether capture is on.
    virtual bool captureChecked() const = 0;
    // Changes the check box without raising its click.
    virtual void setCaptureChecked(bool checked) = 0;
    virtual void setCaptureEnabled(bool enabled) = 0;

    // mouseTraMnu, the second entry of the tray menu.
    virtual void setCaptureMenuChecked(bool checked) = 0;
    virtual void setCaptureMenuEnabled(bool enabled) = 0;

    // Puts picture `index` of ImageList_TrayIcons into the tray icon and updates the icon.
    virtual void setTrayPicture(int index) = 0;
    // Back on top of other windows, without moving, resizing or activating.
    virtual void makeTopmost() = 0;
    virtual void focusQueryButton() = 0;

    // A message box owned by the application window, OK button and warning icon; texts GBK.
    virtual void showWarning(const std::string& gbkText, const std::string& gbkCaption) = 0;
};

} // namespace quillon
