#include "capture/qt/floating_form.h"

#include "capture/floating_geometry.h"
#include "capture/floating_window_look.h"
#include "capture/qt/pin_pictures.h"
#include "platform/desktop_session.h"
#include "platform/messages.h"
#include "platform/qt/qt_text.h"
#include "platform/x11/windows.h"
#include "skin/colors.h"
#include "skin/fonts.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <functional>

namespace quillon {
namespace {

constexpr int PinRightGap = 4;
constexpr int PinTop = 2;
constexpr int FrameRadius = 3;

QColor color(int bgr) {
    return skin::colorOf(static_cast<unsigned>(bgr));
}

} // namespace

// FormFrame_GB: the light-yellow frame filling the window, in the DeepBlue look: a fine rounded
// border with a light inner edge. A press anywhere on it (the lines let presses through) starts
// a drag, which the mouse hook's pointer messages then carry out; the release reports where the
// pointer let go.
class TFForm::Frame : public QWidget {
public:
    Frame(QWidget* parent, std::function<void()> down, std::function<void(QPoint)> up)
        : QWidget(parent), m_down(std::move(down)), m_up(std::move(up)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), color(FloatingBackground));
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(255, 255, 255, 190), 1));
        p.drawRoundedRect(outer.adjusted(1, 1, -1, -1), FrameRadius - 1, FrameRadius - 1);
        p.setPen(QPen(color(FloatingFrameBorder), 1));
        p.drawRoundedRect(outer, FrameRadius, FrameRadius);
    }
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        m_down();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        m_up(event->globalPosition().toPoint());
    }

private:
    std::function<void()> m_down;
    std::function<void(QPoint)> m_up;
};

// Explains_ListBox: owner-drawn lines of 16 pixels on the light-yellow ground, the first red and
// every other teal. Disabled, it shows no selection or focus and lets presses reach the frame.
class TFForm::Lines : public QWidget {
public:
    explicit Lines(QWidget* parent) : QWidget(parent) {
        setFont(skin::pixelFont("Microsoft Sans Serif", 12));
        setEnabled(false);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void clear() {
        m_lines.clear();
        changed();
    }
    void append(const QString& line) {
        m_lines.append(line);
        changed();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), color(FloatingBackground));
        p.setFont(font());
        for (int i = 0; i < m_lines.size(); ++i) {
            const QRect item(0, i * ItemHeight, width(), ItemHeight);
            p.setPen(color(lineColor(i)));
            p.drawText(item.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       m_lines[i]);
        }
    }

private:
    // Drawn lines are invisible to screen readers; the list's name reads them out.
    void changed() {
        setAccessibleName(m_lines.join(QLatin1Char('\n')));
        update();
    }

    QStringList m_lines;
};

// bAlawayShow: a transparent 16 x 16 button showing one picture of Res_ImageList.
class TFForm::PinButton : public QAbstractButton {
public:
    explicit PinButton(QWidget* parent) : QAbstractButton(parent), m_pictures(pinPictures()) {
        setFixedSize(PinPictureSize, PinPictureSize);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }
    void showPicture(int index) {
        m_index = index;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_index >= 0 && m_index < m_pictures.size())
            QPainter(this).drawPixmap(0, 0, m_pictures[m_index]);
    }

private:
    QList<QPixmap> m_pictures;
    int m_index = 0;
};

namespace {

// A Wayland compositor hands the keyboard to every window it maps, whatever the window asks:
// there the window is one it leaves alone, as it does menus and tips, so that the application
// the user reads in keeps the keyboard.
Qt::WindowFlags floatingWindowFlags() {
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                            Qt::WindowDoesNotAcceptFocus;
    if (waylandSession())
        flags |= Qt::BypassWindowManagerHint;
    return flags;
}

} // namespace

TFForm::TFForm(const CaptureScreen& screen, MouseHook& hook, CaptureControl& control)
    : QWidget(nullptr, floatingWindowFlags()), m_logic(*this, screen, hook, control) {
    // It shows next to the pointer over another application, which keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(skin::pixelFont(skin::DefaultFamily, 11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color(FloatingBackground));
    setPalette(palette);
    setAutoFillBackground(true);

    m_frame = new Frame(
        this, [this] { m_logic.FormFrame_GBMouseDown(); },
        [this](QPoint releasedAt) {
            // The hook's last pointer message may come after the release: the window catches
            // up with the pointer first, so that it ends where the pointer let go.
            if (m_logic.Dragging())
                m_logic.DealMouseMove(releasedAt.x(), releasedAt.y());
            m_logic.FormFrame_GBMouseUp();
        });
    m_list = new Lines(m_frame);
    // The designed size; the design's placeholder line is left out, so the window never
    // shows it when it is shown before a word has filled it.
    m_list->setGeometry(ListLeft, ListTop, 453, 49);
    m_pin = new PinButton(m_frame);
    QObject::connect(m_pin, &QAbstractButton::clicked, m_pin,
                     [this] { m_logic.bAlawayShowClick(); });

    setFixedSize(DesignedWidth, DesignedHeight);
    layOut();
}

TFForm::~TFForm() = default;

std::intptr_t TFForm::dispatchMessage(unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    switch (message) {
    case msg::WM_HOOKMOUSEMOVE:
        // Screen coordinates as signed 32-bit values: left of or above the primary screen
        // they are negative.
        m_logic.DealMouseMove(static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam));
        return 0;
    case msg::WM_HOOKMOUSEHWND:
        m_logic.DealMouseHwnd();
        return 0;
    case msg::WM_HOOKMOUSELBUP:
        m_logic.DealMouseLBUp();
        return 0;
    default:
        return 0;
    }
}

QWidget* TFForm::FormFrame_GB() const {
    return m_frame;
}

QWidget* TFForm::Explains_ListBox() const {
    return m_list;
}

QAbstractButton* TFForm::bAlawayShow() const {
    return m_pin;
}

WindowHandle TFForm::handle() const {
    return static_cast<WindowHandle>(winId());
}

ScreenRect TFForm::bounds() const {
    const QRect g = geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

// The window has the size its logic gives it and no other: a window manager that tiles its
// windows (sway) leaves one of fixed size floating where it was put.
void TFForm::setBounds(const ScreenRect& bounds) {
    setFixedSize(bounds.width, bounds.height);
    move(bounds.left, bounds.top);
}

void TFForm::setListSize(int width, int height) {
    m_list->setGeometry(ListLeft, ListTop, width, height);
}

void TFForm::placeNotTopmost(ScreenPoint topLeft) {
    // The window stays in the always-on-top band: painting its lines puts it back there at
    // once, and leaving it for that instant would mean creating the window anew.
    move(topLeft.x, topLeft.y);
}

void TFForm::makeTopmost() {
    // The always-on-top state is the window's from its creation; lift it within the band.
    if (isVisible())
        raise();
}

void TFForm::showEvent(QShowEvent* event) {
    // However it is shown: the window manager drops the state while the window is hidden.
    if (!event->spontaneous())
        x11::setSkipTaskbar(static_cast<std::uint32_t>(winId()));
    QWidget::showEvent(event);
}

void TFForm::clearLines() {
    m_list->clear();
}

void TFForm::appendLine(const std::string& gbk) {
    m_list->append(fromGbk(gbk));
}

int TFForm::textWidth(const std::string& gbk) const {
    return QFontMetrics(m_list->font()).horizontalAdvance(fromGbk(gbk));
}

void TFForm::setPinPicture(int index) {
    m_pinPicture = index;
    m_pin->showPicture(index);
}

void TFForm::closeEvent(QCloseEvent* event) {
    // Closing asks FormCloseQuery (which ends the mouse hook) and then only hides the window,
    // through the logic so that FormHide runs.
    event->ignore();
    m_logic.Close();
}

void TFForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void TFForm::layOut() {
    m_frame->setGeometry(rect());
    // The pin keeps its distance from the right edge.
    m_pin->move(width() - PinPictureSize - PinRightGap, PinTop);
}

} // namespace quillon
