#pragma once
// Capture by selection, for Wayland sessions: there the compositor reports no pointer moves
// over other applications' windows, so the word under the pointer cannot be asked for. What it
// does share is the primary selection: a word the user newly selects anywhere is handed over as
// captured text, the way the capture library hands over the word under the pointer.
//
// The selection is followed on the Wayland side with wl-paste (wl-clipboard), which the
// compositors that implement the data-control protocol (sway and other wlroots compositors,
// KDE) answer whichever window has the focus; they let X11 clients read it only while one of
// their windows has the focus. Without wl-paste, or where the compositor refuses it, the X11
// primary selection that the compositor mirrors is followed instead.

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QProcess;

namespace quillon {

class SelectionWatch : public QObject {
public:
    // `captured` gets the selected text in GBK. `wlPaste` is the wl-paste program to follow the
    // Wayland side with (empty: the X11 side only).
    explicit SelectionWatch(std::function<void(const std::string& gbk)> captured,
                            QString wlPaste = QStringLiteral("wl-paste"));
    ~SelectionWatch() override;

    // Only a selection made while on counts: the one standing when it goes on does not.
    void setActive(bool active);
    bool active() const { return m_active; }

private:
    void startWaylandWatch();
    void stopWaylandWatch();
    void waylandOutput();
    bool followingWayland() const;
    void x11SelectionChanged();
    void hand(const QString& text);

    std::function<void(const std::string&)> m_captured;
    QString m_wlPaste;
    bool m_active = false;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_pending;  // wl-paste's output not yet ended by its record mark
    QElapsedTimer m_since; // since the Wayland side was asked
};

} // namespace quillon
