#include "capture/qt/selection_watch.h"

#include "platform/qt/qt_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

namespace quillon {
namespace {

// wl-paste reports the selection standing when it starts at once; later ones are new.
constexpr qint64 StandingSelectionMs = 300;
// Each selection comes as its text and this mark.
constexpr char RecordMark = '\0';
// More of a selection than a word needs is dropped as it comes.
constexpr int MostKept = 4 * 1024;

} // namespace

SelectionWatch::SelectionWatch(std::function<void(const std::string&)> captured, QString wlPaste)
    : m_captured(std::move(captured)), m_wlPaste(std::move(wlPaste)) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection())
        connect(clipboard, &QClipboard::selectionChanged, this,
                &SelectionWatch::x11SelectionChanged);
}

SelectionWatch::~SelectionWatch() {
    stopWaylandWatch();
}

void SelectionWatch::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        startWaylandWatch();
    else
        stopWaylandWatch();
}

void SelectionWatch::startWaylandWatch() {
    if (m_wlPaste.isEmpty() || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    const QString program = QStandardPaths::findExecutable(m_wlPaste);
    if (program.isEmpty())
        return;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process.get(), &QProcess::readyReadStandardOutput, this,
            &SelectionWatch::waylandOutput);
    m_pending.clear();
    m_since.start();
    m_process->start(program,
                     {QStringLiteral("--primary"), QStringLiteral("--type"), QStringLiteral("text"),
                      QStringLiteral("--watch"), QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("cat; printf '\\0'")});
}

void SelectionWatch::stopWaylandWatch() {
    if (!m_process)
        return;
    m_process->disconnect(this);
    m_process->kill();
    m_process->waitForFinished(1000);
    m_process.reset();
}

// wl-paste ends at once where the compositor does not answer it.
bool SelectionWatch::followingWayland() const {
    return m_process && m_process->state() != QProcess::NotRunning;
}

void SelectionWatch::waylandOutput() {
    m_pending += m_process->readAllStandardOutput();
    for (qsizetype end = m_pending.indexOf(RecordMark); end >= 0;
         end = m_pending.indexOf(RecordMark)) {
        const QByteArray record = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (m_since.elapsed() >= StandingSelectionMs)
            hand(QString::fromUtf8(record));
    }
    if (m_pending.size() > MostKept)
        m_pending.truncate(MostKept);
}

// The X11 side: only while the Wayland side is not followed (no wl-paste, or a compositor that
// does not answer it); otherwise both would report the same selection.
void SelectionWatch::x11SelectionChanged() {
    if (!m_active || followingWayland())
        return;
    hand(QGuiApplication::clipboard()->text(QClipboard::Selection));
}

void SelectionWatch::hand(const QString& text) {
    // Text selected in the program's own windows is not a word to capture.
    if (!m_active || QGuiApplication::clipboard()->ownsSelection())
        return;
    const QString word = text.left(MostKept).trimmed();
    if (!word.isEmpty())
        m_captured(toGbk(word));
}

} // namespace quillon
