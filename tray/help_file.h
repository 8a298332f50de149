#pragma once
// The help entry: the help file beside the program, opened by the desktop's viewer for it, or,
// on a desktop without a viewer for help files, the same pages in the desktop's browser.

#include <QString>

#include <functional>

namespace quillon::tray {

inline constexpr const char* HelpFileName = "Help.chm";

// Hands a file to whatever opens it on the desktop.
using DocumentOpener = std::function<void(const QString& path)>;
// Whether the desktop has a viewer for help files.
using ViewerProbe = std::function<bool()>;

// The desktop's opener (xdg-open), started on its own: the program neither waits for it nor
// looks at how it went, and shows nothing of its own when the file is missing.
void openWithDesktop(const QString& path);

// Whether the desktop knows an application for CHM files (xdg-mime).
bool desktopHasChmViewer();

// The first page of the help as plain pages, for a program in `folder` (ending in "/"): in
// its folder "help/", or installed (the program in lib/quillon/) under
// "../../share/quillon/help/". Empty when there is none.
QString plainHelpPage(const QString& folder);

// Opens the help of the program file `programFile`: its Help.chm when the desktop has a viewer
// for it (or there is no plain copy), else the plain pages. Does nothing when that path has no
// folder part.
void openHelpFile(const QString& programFile, const DocumentOpener& open,
                  const ViewerProbe& hasChmViewer = desktopHasChmViewer);

} // namespace quillon::tray
