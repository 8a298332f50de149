#include "help_file.h"

#include <QProcess>

namespace quillon::tray {

void openWithDesktop(const QString& path) {
    QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

void openHelpFile(const QString& programFile, const DocumentOpener& open) {
    const QString folder = programFile.left(programFile.lastIndexOf(QLatin1Char('/')) + 1);
    if (folder.isEmpty())
        return;
    open(folder + QString::fromUtf8(HelpFileName));
}

} // namespace quillon::tray
