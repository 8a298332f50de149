#pragma once
// The help entry: the help file beside the program, opened by the desktop's viewer for it.

#include <QString>

#include <functional>

namespace quillon::tray {

inline constexpr const char* HelpFileName = "Help.chm";

// Hands a file to whatever opens it on the desktop.
using DocumentOpener = std::function<void(const QString& path)>;

// The desktop's opener (xdg-open), started on its own: the program neither waits for it nor
// looks at how it went, and shows nothing of its own when the file is missing.
void openWithDesktop(const QString& path);

// Opens the help file in the folder of `programFile`; does nothing when that path has no
// folder part.
void openHelpFile(const QString& programFile, const DocumentOpener& open);

} // namespace quillon::tray
