#include "tray/help_file.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace quillon::tray {

void openWithDesktop(const QString& path) {
    QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

bool desktopHasChmViewer() {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("application/vnd.ms-htmlhelp")});
    if (!query.waitForFinished(2000)) {
        query.kill();
        query.waitForFinished(500);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

QString plainHelpPage(const QString& folder) {
    for (const QString& candidate :
         {folder + QStringLiteral("help/index.html"),
          folder + QStringLiteral("../../share/quillon/help/index.html")}) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
    }
    return {};
}

void openHelpFile(const QString& programFile, const DocumentOpener& open,
                  const ViewerProbe& hasChmViewer) {
    const QString folder = programFile.left(programFile.lastIndexOf(QLatin1Char('/')) + 1);
    if (folder.isEmpty())
        return;
    const QString plain = plainHelpPage(folder);
    if (!plain.isEmpty() && QFileInfo::exists(folder + QString::fromUtf8(HelpFileName)) &&
        !hasChmViewer()) {
        open(plain);
        return;
    }
    open(folder + QString::fromUtf8(HelpFileName));
}

} // namespace quillon::tray
