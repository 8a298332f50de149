#pragma once
// Windows under test: a main window over a small dictionary, shown on the offscreen screen,
// and a catcher for the message boxes it opens.

#include "app/input_combo_box.h"
#include "app/main_form.h"
#include "skin/image_button.h"
#include "skin/panel.h"
#include "skin/record_navigator.h"
#include "skin/splitter_bar.h"
#include "tests/unit/capture_fakes.h"
#include "tests/unit/dictionary_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace quillon::testing {

// Records with the shapes the window cares about: one to four meanings, several hits for a
// fuzzy search, and a meaning that cannot be deciphered.
inline std::vector<DictionaryRecord> windowRecords() {
    auto bad = record("BAD", {"first", "一", "a"});
    bad.meanings[1] = "ZZ01"; // not a cipher text
    return {
        record("CPU", {"central processing unit", "中央处理器", "计算机"}),
        record("CD",
               {"compact disc", "光盘", "计算机", "certificate of deposit", "存款单", "金融"}),
        record("CDN", {"content delivery network", "内容分发网络", "网络"}),
        record("ACD", {"automatic call distributor", "自动呼叫分配器", "通信"}),
        record("GAP", {"first", "一", "", "", "", "", "third", "三", "c3"}),
        record("FOUR", {"1", "一", "a", "2", "二", "b", "3", "三", "c", "4", "四", "d"}),
        bad,
    };
}

// A main window made as the program makes it: created, then shown. Its capture bridge works
// through a fake platform and capture library, which answer with no text until told otherwise.
struct ShownForm {
    explicit ShownForm(const std::vector<DictionaryRecord>& records = windowRecords())
        : database(records), form(std::make_unique<TMainForm>(database)) {
        form->setCapturePlatform(&capture.platform);
        form->FormCreate();
        form->show();
        form->activateWindow();
        exposed =
            QTest::qWaitForWindowExposed(form.get()) && QTest::qWaitForWindowActive(form.get());
    }

    const MainFormControls& ui() const { return form->controls(); }
    QString caption() const { return form->windowTitle(); }

    // Types into the input box and presses Enter, as the user does.
    void enter(const QString& text) {
        ui().Input_CmBox->setFocus();
        ui().Input_CmBox->clearEditText();
        QTest::keyClicks(ui().Input_CmBox, text);
        QTest::keyClick(ui().Input_CmBox, Qt::Key_Return);
    }

    DictionaryDatabase database;
    InstalledCaptureBridge capture;
    std::unique_ptr<TMainForm> form;
    bool exposed = false;
};

// Answers the next message box with OK and keeps its caption and text.
class MessageBoxCatcher : public QObject {
public:
    MessageBoxCatcher() {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                caption = box->windowTitle();
                text = box->text();
                icon = box->icon();
                ++count;
                box->accept();
            }
        });
        m_timer.start();
    }

    int count = 0;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

private:
    QTimer m_timer;
};

} // namespace quillon::testing
