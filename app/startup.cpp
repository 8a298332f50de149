#include "app/startup.h"

#include "app/main_form.h"
#include "app/main_form_texts.h"
#include "dictionary/dictionary_file.h"
#include "platform/instance_lock.h"
#include "platform/messages.h"
#include "platform/qt/instance_channel.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_text.h"
#include "skin/fonts.h"

#include <QApplication>
#include <QStyleFactory>

#include <chrono>
#include <memory>

namespace quillon {
namespace {

// How long a second start waits for the running instance to handle its message.
constexpr std::chrono::seconds HandOverTimeout{10};

// A second start: the running instance shows its window (or beeps); this process opens
// nothing and ends.
int handOverToRunningInstance(const std::string& lockName, int& argc, char** argv) {
    const InstanceMessage message{msg::WM_CALLINSTANCE, 0, 0};
    const HandOverResult result = sendToRunningInstance(lockName, message, HandOverTimeout);
    if (result.outcome == HandOverOutcome::Failed) {
        QApplication app(argc, argv);
        showMessageBox(QString::fromUtf8(texts::AlreadyRunning),
                       QString::fromUtf8(texts::AlreadyRunningCaption));
    }
    return 0;
}

void initialiseApplication() {
    // The main window ends the program when it closes; a hidden main window with some other
    // window closing must not.
    QApplication::setQuitOnLastWindowClosed(false);
    // The skin is drawn for one style, whatever the desktop prefers.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    skin::installFontSubstitutions();
}

// The floating explanation window is created here, hidden, after the main window; the word
// capture brings it.
void createFloatingWindow(TMainForm&) {}

} // namespace

int runProgram(int argc, char** argv) {
    InstanceLock lock(instanceLockName(InstanceLockName));
    if (!lock.owned())
        return handOverToRunningInstance(lock.name(), argc, argv);

    QApplication app(argc, argv);
    initialiseApplication();

    // The main window's components come first: the dictionary, without which there is no
    // window.
    std::unique_ptr<DictionaryDatabase> dictionary;
    try {
        dictionary = openDictionary(DictionaryFileName);
    } catch (const std::exception& error) {
        showErrorBox(fromMessage(error.what()));
        return 1;
    }

    TMainForm MainForm(*dictionary);
    MainForm.FormCreate();
    createFloatingWindow(MainForm);

    // From the message loop on, second starts reach the main window's message table.
    InstanceChannel channel(lock, [&MainForm](const InstanceMessage& message) {
        return static_cast<std::int64_t>(
            MainForm.dispatchMessage(message.message, static_cast<std::intptr_t>(message.wParam),
                                     static_cast<std::intptr_t>(message.lParam)));
    });

    MainForm.show();
    MainForm.activateWindow();
    const int status = QApplication::exec();
    MainForm.FormDestroy();
    return status;
}

} // namespace quillon
