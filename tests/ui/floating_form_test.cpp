// The floating window TFForm as a window: how it is made, how its lines look and size it, the
// pin button, dragging by the frame with the mouse hook's messages, and closing.

#include "capture/qt/floating_form.h"
#include "capture/qt/pin_pictures.h"
#include "platform/messages.h"
#include "skin/fonts.h"
#include "tests/unit/capture_fakes.h"
#include "tests/unit/dictionary_fixture.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

using namespace quillon;
using namespace quillon::testing;

namespace {

// The floating window with the capture control it reports to, over a fake screen (1024 x 768,
// a 30-pixel taskbar, the pointer at 500, 400) and a fake mouse hook.
struct FloatingWindow {
    FakeMainWindow main;
    FakeTimer timer;
    FakeScreen screen;
    std::vector<ScreenPoint> requests;
    CaptureControl control{main, timer, screen,
                           [this](ScreenPoint pointer) { requests.push_back(pointer); }};
    FakeMouseHook hook;
    TFForm form{screen, hook, control};

    FloatingWindow() {
        control.setFloatingWindow(&form.logic());
        form.FormCreate();
    }

    // Fills and shows the window as a captured word does.
    void showLines(const std::vector<std::string>& utf8Lines) {
        form.logic().clearList();
        for (const auto& line : utf8Lines)
            form.logic().AddStrToListBox(gbk(line));
        form.logic().AdjustListBox();
        form.logic().Show();
    }

    void hookMove(int x, int y) {
        form.dispatchMessage(msg::WM_HOOKMOUSEMOVE,
                             static_cast<std::uintptr_t>(static_cast<std::intptr_t>(x)), y);
    }
};

bool isRed(QRgb c) {
    return qRed(c) > 180 && qGreen(c) < 110 && qBlue(c) < 110;
}
bool isTeal(QRgb c) {
    return qRed(c) < 90 && qGreen(c) > 70 && qBlue(c) > 70 && qAbs(qGreen(c) - qBlue(c)) < 40;
}

// How many pixels of the band of list line `line` have the colour.
int pixelsInLine(const QImage& image, int line, bool (*colour)(QRgb)) {
    int count = 0;
    for (int y = 16 + 16 * line; y < 32 + 16 * line; ++y)
        for (int x = 4; x < image.width() - 25; ++x)
            count += colour(image.pixel(x, y)) ? 1 : 0;
    return count;
}

} // namespace

class FloatingFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { skin::installFontSubstitutions(); }

    void madeHiddenUnpinnedWithTheHookForItself() {
        FloatingWindow f;
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.hook.calls,
                 std::vector<std::string>{"installhook(" + std::to_string(f.form.winId()) + ",0)"});
        QCOMPARE(f.form.pinPicture(), 0);
        QVERIFY(!f.form.logic().AlwaysShow());
        const Qt::WindowFlags flags = f.form.windowFlags();
        QVERIFY(flags & Qt::FramelessWindowHint);
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(flags & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(f.form.testAttribute(Qt::WA_ShowWithoutActivating));
        // The list takes no input, so presses fall through to the frame.
        QVERIFY(!f.form.Explains_ListBox()->isEnabled());
        QCOMPARE(QFontInfo(f.form.Explains_ListBox()->font()).family(),
                 QStringLiteral("Noto Sans CJK SC"));
        QCOMPARE(f.form.Explains_ListBox()->font().pixelSize(), 12);
    }

    void sizesItselfToItsLinesInTheListFont() {
        FloatingWindow f;
        const std::vector<std::string> lines = {"【 CD 】", " ① compact disc", "      光盘",
                                                "--------------------------------------",
                                                " ② certificate of deposit"};
        f.showLines(lines);
        const QFontMetrics metrics(f.form.Explains_ListBox()->font());
        int widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
        QVERIFY(widest > 100);
        QCOMPARE(f.form.Explains_ListBox()->geometry(), QRect(4, 16, widest + 4, 5 * 16 + 3));
        QCOMPARE(f.form.size(), QSize(widest + 29, 16 + 5 * 16 + 3 + 5));
        // Next to the pointer, and the pin 4 pixels from the right edge whatever the width.
        QCOMPARE(f.form.pos(), QPoint(510, 420));
        QCOMPARE(f.form.bAlawayShow()->geometry(), QRect(f.form.width() - 20, 2, 16, 16));
        f.showLines({"ok"});
        QCOMPARE(f.form.size(), QSize(129, 40)); // never narrower than 100 pixels of text
        QCOMPARE(f.form.bAlawayShow()->geometry(), QRect(109, 2, 16, 16));
        // Screen readers read the owner-drawn lines from the list's name.
        QCOMPARE(f.form.Explains_ListBox()->accessibleName(), QStringLiteral("ok"));
    }

    void drawsTheFirstLineRedAndTheOthersTealOnLightYellow() {
        FloatingWindow f;
        f.showLines({"【 CPU 】", " ① central processing unit", "      中央处理器"});
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        const QImage image = f.form.grab().toImage();
        QCOMPARE(image.pixel(8, 8), qRgb(255, 255, 224));                  // the frame
        QCOMPARE(image.pixel(8, image.height() - 3), qRgb(255, 255, 224)); // below the lines
        QCOMPARE(image.pixel(0, image.height() / 2), qRgb(104, 104, 104)); // its border
        QVERIFY(pixelsInLine(image, 0, isRed) > 20);
        QCOMPARE(pixelsInLine(image, 0, isTeal), 0);
        for (int line : {1, 2}) {
            QVERIFY(pixelsInLine(image, line, isTeal) > 20);
            QCOMPARE(pixelsInLine(image, line, isRed), 0);
        }
    }

    void pinButtonPinsAndShowsItsOtherPicture() {
        FloatingWindow f;
        f.showLines({"【 CD 】"});
        QAbstractButton* pin = f.form.bAlawayShow();
        const QImage unpinned = pin->grab().toImage();
        QTest::mouseClick(pin, Qt::LeftButton);
        QVERIFY(f.form.logic().AlwaysShow());
        QCOMPARE(f.form.pinPicture(), 1);
        const QImage pinned = pin->grab().toImage();
        QVERIFY(pinned != unpinned);
        // The two pictures of Res_ImageList, each a 16 x 16 picture of its own.
        const QList<QPixmap> pictures = pinPictures();
        QCOMPARE(pictures.size(), 2);
        QCOMPARE(pictures[0].size(), QSize(16, 16));
        QVERIFY(pictures[0].toImage() != pictures[1].toImage());

        QTest::mouseClick(pin, Qt::LeftButton);
        QVERIFY(!f.form.logic().AlwaysShow());
        QCOMPARE(f.form.pinPicture(), 0);
        QCOMPARE(pin->grab().toImage(), unpinned);
    }

    void dragByTheFrameFollowsTheHookAndEndsWhereThePointerLetGo() {
        FloatingWindow f;
        f.screen.cursor = ScreenPoint{90, 80};
        f.showLines({"【 CD 】", " ① compact disc"});
        QCOMPARE(f.form.pos(), QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));

        // A press on the lines reaches the frame beneath them; the drag starts at the pointer.
        QTest::mousePress(f.form.Explains_ListBox(), Qt::LeftButton, {}, {20, 5});
        QVERIFY(f.form.logic().Dragging());
        // The hook's coordinates are signed: the pointer left of and above the screen.
        f.hookMove(-10, -20);
        QCOMPARE(f.form.pos(), QPoint(0, 0));
        const int timerChanges = f.timer.starts + f.timer.stops;
        f.hookMove(-5, -20);
        QCOMPARE(f.form.pos(), QPoint(5, 0));
        QVERIFY(f.form.isVisible()); // a drag never hides the window
        QCOMPARE(f.timer.starts + f.timer.stops, timerChanges);

        // Released where the hook has not reported yet: the window catches up with the pointer.
        const QPoint releasedAt = f.form.pos() + QPoint(30, 10);
        QTest::mouseRelease(f.form.FormFrame_GB(), Qt::LeftButton, {}, {30, 10});
        QVERIFY(!f.form.logic().Dragging());
        QCOMPARE(f.form.pos(), QPoint(5, 0) + (releasedAt - QPoint(-5, -20)));
    }

    void closingEndsTheHookAndOnlyHides() {
        FloatingWindow f;
        f.main.capture = true;
        f.showLines({"【 CD 】"});
        QVERIFY(f.form.isVisible());
        QVERIFY(f.form.close() == false); // the window stays, hidden
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.hook.calls.back(), std::string("uninstallhook"));
        QVERIFY(f.control.Delay_Timer().enabled()); // FormHide: the timer follows the switch
        // Still there to be shown by the next captured word.
        f.showLines({"【 CPU 】"});
        QVERIFY(f.form.isVisible());
    }
};

QTEST_MAIN(FloatingFormTest)
#include "floating_form_test.moc"
