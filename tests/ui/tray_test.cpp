// The notification-area icon, the program and list menus, help and the About window, on the
// offscreen platform: the icon's record and pictures, its callback, the menus' entries and look,
// the help entry's hand-over to the desktop, and About windows that free themselves.

#include "app/main_form_tray.h"
#include "platform/messages.h"
#include "skin/colors.h"
#include "skin/fonts.h"
#include "skin/mac_button.h"
#include "tests/ui/ui_fixture.h"
#include "tray/about_form.h"
#include "tray/help_file.h"
#include "tray/mouse_messages.h"
#include "tray/tray_pictures.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>

using namespace quillon;
using namespace quillon::testing;

namespace {

bool samePicture(const QIcon& icon, const QPixmap& picture) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32) ==
           picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

QList<Tfrmabout*> aboutWindows() {
    QList<Tfrmabout*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<Tfrmabout*>(widget); about && about->isVisible())
            windows.append(about);
    return windows;
}

// Whether a colour of the system's numbering is found in a row of the picture between x0 and
// x1.
bool rowHas(const QImage& image, int y, int x0, int x1, unsigned bgr) {
    for (int x = x0; x <= x1; ++x)
        if (image.pixel(x, y) == skin::rgbOf(bgr))
            return true;
    return false;
}

} // namespace

class TrayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { skin::installFontSubstitutions(); }

    void pictures() {
        const QList<QImage> tray = tray::trayIconPictures();
        QCOMPARE(tray.size(), 4);
        for (const QImage& picture : tray) {
            QCOMPARE(picture.size(), QSize(16, 16));
            QVERIFY(!picture.hasAlphaChannel()); // no mask: the black background shows
            QCOMPARE(picture.pixel(0, 0), qRgb(0, 0, 0));
        }
        QVERIFY(tray[0] != tray[1] && tray[1] != tray[2] && tray[0] != tray[2]);
        QCOMPARE(tray[2], tray[3]);
        auto blue = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 120; };
        auto red = [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80; };
        auto yellow = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 170 && qBlue(c) < 90; };
        QVERIFY(blue(tray[0].pixel(8, 2))); // the letter A ...
        QVERIFY(red(tray[0].pixel(8, 14))); // ... above a red bar
        QVERIFY(red(tray[2].pixel(8, 8)));  // crossed by the prohibition sign
        QVERIFY(!red(tray[1].pixel(8, 8)));

        const QList<QPixmap> menu = tray::menuPictures();
        QCOMPARE(menu.size(), 7);
        for (const QPixmap& picture : menu) {
            QCOMPARE(picture.size(), QSize(16, 16));
            QCOMPARE(qAlpha(picture.toImage().pixel(0, 15)), 0);
        }
        QVERIFY(yellow(menu[tray::AboutPicture].toImage().pixel(4, 12)));
        QVERIFY(red(menu[tray::ExitPicture].toImage().pixel(8, 8)));
        QVERIFY(blue(menu[tray::HelpPicture].toImage().pixel(3, 8)));
        QVERIFY(red(menu[tray::HideWindowPicture].toImage().pixel(13, 3))); // the red mark
        QVERIFY(menu[tray::ShowWindowPicture].toImage() != menu[tray::HideWindowPicture].toImage());
    }

    void iconIsAddedWithItsRecordAndFollowsTheWindowAndCapture() {
        ShownForm f;
        const MainFormTray& area = f.form->notificationArea();
        const tray::NotifyIconData& data = area.TrayIconData;
        QVERIFY(area.icon.added());
        QCOMPARE(data.size, 88u);
        QCOMPARE(data.id, 0u);
        QCOMPARE(data.flags, 7u);
        QCOMPARE(data.callbackMessage, 2024u);
        QCOMPARE(data.tip, QStringLiteral("Quillonex"));
        QCOMPARE(area.icon.data().icon, area.ImageList_TrayIcons[1]); // shown, capture off

        // The toggle's rule: shown and on 0, shown and off 1, hidden and on 2, hidden and off 3.
        for (const bool capture : {false, true}) {
            f.ui().mouseTra_Check->setChecked(capture);
            f.form->showHideWinMnuClick();
            QVERIFY(!f.form->isVisible());
            QCOMPARE(area.icon.data().icon, area.ImageList_TrayIcons[capture ? 2 : 3]);
            f.form->showHideWinMnuClick();
            QVERIFY(f.form->isVisible());
            QCOMPARE(area.icon.data().icon, area.ImageList_TrayIcons[capture ? 0 : 1]);
        }
        // The capture switch sets the picture by the same table.
        f.ui().mouseTra_Check->setChecked(false);
        QTest::mouseClick(f.ui().mouseTra_Check, Qt::LeftButton);
        QVERIFY(f.ui().mouseTra_Check->isChecked());
        QCOMPARE(area.icon.data().icon, area.ImageList_TrayIcons[0]);
        QCOMPARE(area.icon.data().tip, QStringLiteral("Quillonex")); // never changes

        // Both ways out remove it (FormDestroy runs after either).
        f.form->FormDestroy();
        QVERIFY(!area.icon.added());
    }

    void iconCallbackActsOnPressesOnly() {
        ShownForm f;
        QMenu* menu = f.ui().iconPopupMnu;
        const MainFormTray& area = f.form->notificationArea();

        // Through the owner the icon reports to: the main window's message table.
        area.TrayIconData.owner(msg::WM_NOTIFYICON, 0, msg::WM_LBUTTONDOWN);
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.form->dispatchMessage(msg::WM_NOTIFYICON, 0, msg::WM_LBUTTONDOWN), 0);
        QVERIFY(f.form->isVisible());

        // Releases, moves, double clicks and the middle button change nothing.
        for (const unsigned ignored :
             {msg::WM_MOUSEMOVE, msg::WM_LBUTTONUP, msg::WM_LBUTTONDBLCLK, msg::WM_RBUTTONUP,
              msg::WM_RBUTTONDBLCLK, msg::WM_MBUTTONDOWN, msg::WM_MBUTTONUP, msg::WM_MBUTTONDBLCLK,
              0u}) {
            f.form->dispatchMessage(msg::WM_NOTIFYICON, 0, ignored);
            QVERIFY2(f.form->isVisible(), qPrintable(QString::number(ignored)));
            QVERIFY(!menu->isVisible());
        }

        // The right button opens the program menu at the pointer, its first entry offering
        // what the toggle would do.
        struct Case {
            bool shown;
            QPoint pointer;
            const char* entry;
            int picture;
        };
        for (const Case& c : {Case{true, {300, 200}, "隐藏窗口 (&H)", tray::HideWindowPicture},
                              Case{false, {120, 340}, "显示窗口 (&S)", tray::ShowWindowPicture}}) {
            if (f.form->isVisible() != c.shown)
                f.form->dispatchMessage(msg::WM_NOTIFYICON, 0, msg::WM_LBUTTONDOWN);
            QCursor::setPos(c.pointer);
            f.form->dispatchMessage(msg::WM_NOTIFYICON, 0, msg::WM_RBUTTONDOWN);
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(menu->pos(), c.pointer);
            QCOMPARE(f.ui().showHideWinMnu->text(), QString::fromUtf8(c.entry));
            QVERIFY(samePicture(f.ui().showHideWinMnu->icon(), area.ImageList_MnuPics[c.picture]));
            QCOMPARE(f.form->isVisible(), c.shown);
            menu->close();
        }

        // The menu's first entry is the toggle.
        f.ui().showHideWinMnu->trigger();
        QVERIFY(f.form->isVisible());
    }

    void eitherMenuRelabelsTheFirstEntryBeforeItOpens() {
        ShownForm f;
        const QList<QPixmap>& pictures = f.form->notificationArea().ImageList_MnuPics;
        f.ui().showHideWinMnu->setText(QStringLiteral("stale"));
        f.ui().PopMenu_list->popup(f.form->mapToGlobal(QPoint(100, 20)));
        QTRY_VERIFY(f.ui().PopMenu_list->isVisible());
        QCOMPARE(f.ui().showHideWinMnu->text(), QStringLiteral("隐藏窗口 (&H)"));
        QVERIFY(samePicture(f.ui().showHideWinMnu->icon(), pictures[tray::HideWindowPicture]));
        f.ui().PopMenu_list->close();

        f.form->showHideWinMnuClick();
        f.ui().PopMenu_list->popup(QPoint(100, 20));
        QTRY_VERIFY(f.ui().PopMenu_list->isVisible());
        QCOMPARE(f.ui().showHideWinMnu->text(), QStringLiteral("显示窗口 (&S)"));
        QVERIFY(samePicture(f.ui().showHideWinMnu->icon(), pictures[tray::ShowWindowPicture]));
        f.ui().PopMenu_list->close();
    }

    void menusHaveTheirPicturesStatesAndLook() {
        ShownForm f;
        const QList<QPixmap>& pictures = f.form->notificationArea().ImageList_MnuPics;
        const MainFormControls& ui = f.ui();
        struct Entry {
            QAction* action;
            int picture; // -1: none
        };
        for (const Entry& e :
             {Entry{ui.A1, tray::HelpPicture}, Entry{ui.aboutMnu, tray::AboutPicture},
              Entry{ui.exitMnu, tray::ExitPicture}, Entry{ui.N1, tray::CopyPicture},
              Entry{ui.N2, tray::CollapsePicture}, Entry{ui.mouseTraMnu, -1}}) {
            if (e.picture < 0)
                QVERIFY(e.action->icon().isNull());
            else
                QVERIFY2(samePicture(e.action->icon(), pictures[e.picture]),
                         qPrintable(e.action->text()));
        }
        QVERIFY(ui.mouseTraMnu->isEnabled() && ui.mouseTraMnu->isCheckable());
        QVERIFY(!ui.mouseTraMnu->isChecked());
        for (QAction* action : {ui.showHideWinMnu, ui.A1, ui.aboutMnu, ui.exitMnu})
            QVERIFY(action->isEnabled());

        // The flat look, for both menus with their own bar colours: 21-pixel entries, 5-pixel
        // separators, the picture bar 26 wide, white behind the text, the border, the
        // separator line, and a selected entry framed and filled.
        struct Look {
            QMenu* menu;
            QAction* plain;    // an entry without a picture
            QAction* selected; // an enabled entry to select
            unsigned bar;
        };
        for (const Look& look :
             {Look{ui.iconPopupMnu, ui.mouseTraMnu, ui.A1, skin::ProgramMenuBarColor},
              Look{ui.PopMenu_list, ui.N1, ui.N2, skin::ListMenuBarColor}}) {
            QMenu* menu = look.menu;
            menu->adjustSize();
            for (QAction* action : menu->actions())
                QCOMPARE(menu->actionGeometry(action).height(), action->isSeparator() ? 5 : 21);
            menu->setActiveAction(look.selected);
            const QImage image = menu->grab().toImage();
            const QRect plain = menu->actionGeometry(look.plain);
            const int y = plain.center().y();
            QCOMPARE(image.pixel(plain.left() + 2, y), skin::rgbOf(look.bar));
            QCOMPARE(image.pixel(plain.left() + 24, y), skin::rgbOf(look.bar));
            QCOMPARE(image.pixel(plain.left() + 27, y), qRgb(255, 255, 255));
            QCOMPARE(image.pixel(plain.right() - 3, y), qRgb(255, 255, 255));
            QCOMPARE(image.pixel(0, y), skin::rgbOf(skin::MenuBorderColor));
            QCOMPARE(image.pixel(image.width() - 1, y), skin::rgbOf(skin::MenuBorderColor));
            const QRect selected = menu->actionGeometry(look.selected);
            QCOMPARE(image.pixel(selected.right() - 8, selected.center().y()),
                     skin::rgbOf(skin::MenuSelectedFillColor));
            QVERIFY(rowHas(image, selected.center().y(), selected.right() - 4, selected.right(),
                           skin::MenuSelectedBorderColor));
            for (QAction* action : menu->actions())
                if (action->isSeparator()) {
                    const QRect line = menu->actionGeometry(action);
                    QVERIFY(rowHas(image, line.center().y(), 40, 60, skin::MenuSeparatorColor));
                }
            menu->setActiveAction(nullptr);
        }
    }

    void aboutWindowsOpenOneMoreEachTimeAndFreeThemselves() {
        ShownForm f;
        f.ui().aboutMnu->trigger();
        f.ui().aboutMnu->trigger();
        QList<Tfrmabout*> windows = aboutWindows();
        QCOMPARE(windows.size(), 2);

        const QRect desktop = QGuiApplication::primaryScreen()->geometry();
        for (Tfrmabout* about : windows) {
            QVERIFY(QTest::qWaitForWindowExposed(about));
            QCOMPARE(about->size(), QSize(425, 260));
            QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
            QVERIFY(about->windowFlags() & Qt::WindowStaysOnTopHint);
            QCOMPARE(about->geometry().center(), desktop.center());
            QVERIFY(!about->isModal());

            const AboutFormControls& ui = about->controls();
            QCOMPARE(ui.Image1->geometry(), QRect(0, 0, 425, 260));
            const QImage picture = ui.Image1->pixmap().toImage();
            QCOMPARE(picture.size(), QSize(425, 260));
            const QRgb frame = picture.pixel(6, 130); // light blue
            QVERIFY(qBlue(frame) > 220 && qGreen(frame) > 190 && qRed(frame) < qBlue(frame));

            QCOMPARE(ui.suiButton1->geometry(), QRect(282, 190, 83, 36));
            QCOMPARE(ui.suiButton1->text(), QStringLiteral(" 关 闭"));
            QCOMPARE(ui.suiButton1->picture().size(), QSize(16, 16));
            const QRgb grey = ui.suiButton1->disabledPicture().toImage().pixel(8, 1);
            QVERIFY(qAlpha(grey) > 0 && qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey));

            struct Edit {
                QLineEdit* edit;
                QRect geometry;
                const char* family;
                const char* text;
            };
            for (const Edit& e :
                 {Edit{ui.Edit1, {58, 185, 169, 23}, "黑体", "Quillon 开发组"},
                  Edit{ui.Edit2, {58, 209, 169, 23}, "宋体", "quillon@example.org"}}) {
                QCOMPARE(e.edit->geometry(), e.geometry);
                QVERIFY(e.edit->isReadOnly());
                QVERIFY(!e.edit->hasFrame());
                QCOMPARE(e.edit->text(), QString::fromUtf8(e.text));
                QCOMPARE(e.edit->font().family(), QString::fromUtf8(e.family));
                QCOMPARE(e.edit->font().pixelSize(), 16);
                QCOMPARE(e.edit->palette().color(QPalette::Text), QColor(0, 128, 0));
            }
        }

        // The first closes by its button, the second by any other way; each is freed, and the
        // other stays open meanwhile.
        QPointer<Tfrmabout> first = windows[0];
        QPointer<Tfrmabout> second = windows[1];
        QTest::mouseClick(first->controls().suiButton1, Qt::LeftButton);
        QTRY_VERIFY(first.isNull());
        QVERIFY(second && second->isVisible());
        second->close();
        QTRY_VERIFY(second.isNull());
        QVERIFY(f.form->isVisible());
    }

    void helpHandsTheHelpFileBesideTheProgramToTheDesktop() {
        // The folder of the program file, whether the file is there or not; no folder, nothing.
        // Without a viewer for help files, the plain pages beside the program or in its shared
        // data open instead, when they and the help file are there.
        QTemporaryDir empty, built, installed;
        QDir(built.path()).mkpath(QStringLiteral("help"));
        QDir(installed.path()).mkpath(QStringLiteral("lib/quillon"));
        QDir(installed.path()).mkpath(QStringLiteral("share/quillon/help"));
        for (const QString& file : {built.path() + "/Help.chm", built.path() + "/help/index.html",
                                    installed.path() + "/lib/quillon/Help.chm",
                                    installed.path() + "/share/quillon/help/index.html"}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        struct Case {
            QString program;
            bool viewer;
            QStringList opened;
        };
        for (const Case& c :
             {Case{"/opt/quillon/bin/quillon", true, {"/opt/quillon/bin/Help.chm"}},
              Case{"/opt/quillon/bin/quillon", false, {"/opt/quillon/bin/Help.chm"}},
              Case{empty.path() + "/quillon", false, {empty.path() + "/Help.chm"}},
              Case{built.path() + "/quillon", true, {built.path() + "/Help.chm"}},
              Case{built.path() + "/quillon", false, {built.path() + "/help/index.html"}},
              Case{installed.path() + "/lib/quillon/quillon",
                   false,
                   {installed.path() + "/share/quillon/help/index.html"}},
              Case{"/quillon", true, {"/Help.chm"}}, Case{"quillon", true, {}},
              Case{"", true, {}}}) {
            QStringList opened;
            tray::openHelpFile(
                c.program, [&](const QString& path) { opened.append(path); },
                [&] { return c.viewer; });
            QCOMPARE(opened, c.opened);
        }

        // The entry opens the file beside this program, shows nothing of its own, and does not
        // wait for the viewer.
        ShownForm f;
        MessageBoxCatcher boxes;
        QStringList opened;
        f.form->setDocumentOpener([&](const QString& path) { opened.append(path); });
        f.form->setChmViewerProbe([] { return true; });
        f.ui().A1->trigger();
        QCOMPARE(opened, QStringList{QCoreApplication::applicationDirPath() + "/Help.chm"});
        QTest::qWait(50);
        QCOMPARE(boxes.count, 0);
    }

    void desktopOpenerIsStartedWithTheFile() {
        // A stand-in for xdg-open on the PATH records what it was given.
        QTemporaryDir bin;
        const QString record = bin.path() + "/opened";
        QFile opener(bin.path() + "/xdg-open");
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$*\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                .arg(record)
                .toUtf8());
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ":" + path);
        tray::openWithDesktop(QStringLiteral("/somewhere/帮助 file/Help.chm"));
        qputenv("PATH", path);
        QTRY_VERIFY(QFile::exists(record));
        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(recorded.readAll()),
                 QStringLiteral("/somewhere/帮助 file/Help.chm"));
    }

    void pressesBecomeMouseMessages() {
        using tray::MouseButton;
        tray::MouseMessages mouse(400, 4);
        struct Press {
            MouseButton button;
            std::uint32_t time;
            int x, y;
            unsigned message;
        };
        const Press presses[] = {
            {MouseButton::Left, 1000, 10, 10, msg::WM_LBUTTONDOWN},
            {MouseButton::Left, 1300, 12, 9, msg::WM_LBUTTONDBLCLK}, // quick and close
            {MouseButton::Left, 1400, 12, 9, msg::WM_LBUTTONDOWN},   // after a double click
            {MouseButton::Left, 1900, 12, 9, msg::WM_LBUTTONDOWN},   // too slow
            {MouseButton::Left, 2000, 30, 9, msg::WM_LBUTTONDOWN},   // too far
            {MouseButton::Right, 2100, 30, 9, msg::WM_RBUTTONDOWN},  // another button
            {MouseButton::Right, 2200, 30, 9, msg::WM_RBUTTONDBLCLK},
            {MouseButton::Middle, 2300, 30, 9, msg::WM_MBUTTONDOWN},
            {MouseButton::Middle, 2400, 30, 9, msg::WM_MBUTTONDBLCLK},
            {MouseButton::Other, 2450, 30, 9, 0}, // the wheel
            {MouseButton::Left, 0xFFFFFF00u, 5, 5, msg::WM_LBUTTONDOWN},
            {MouseButton::Left, 0x40, 5, 5, msg::WM_LBUTTONDBLCLK}, // across the clock's wrap
        };
        for (const Press& p : presses)
            QCOMPARE(mouse.press(p.button, p.time, p.x, p.y), p.message);
        QCOMPARE(mouse.release(MouseButton::Left), msg::WM_LBUTTONUP);
        QCOMPARE(mouse.release(MouseButton::Right), msg::WM_RBUTTONUP);
        QCOMPARE(mouse.release(MouseButton::Middle), msg::WM_MBUTTONUP);
        QCOMPARE(tray::MouseMessages::move(), msg::WM_MOUSEMOVE);
    }
};

QTEST_MAIN(TrayTest)
#include "tray_test.moc"
