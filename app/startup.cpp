#include "app/startup.h"

#include "app/main_form.h"
#include "app/main_form_texts.h"
#include "capture/qt/floating_form.h"
#include "capture/qt/linked_mouse_hook.h"
#include "capture/qt/x11_capture_platform.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/user_messages.h"
#include "platform/desktop_session.h"
#include "platform/instance_lock.h"
#include "platform/messages.h"
#include "platform/qt/instance_channel.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/translations.h"
#include "platform/qt/window_messages.h"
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
        installQtTranslations();
        showMessageBox(QString::fromUtf8(texts::AlreadyRunning),
                       QString::fromUtf8(texts::AlreadyRunningCaption));
    }
    return 0;
}

void initialiseApplication() {
    installQtTranslations();
    // The main window ends the program when it closes; a hidden main window with some other
    // window closing must not.
    QApplication::setQuitOnLastWindowClosed(false);
    // The skin is drawn for one style, whatever the desktop prefers.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    skin::installFontSubstitutions();
}

// The floating explanation window FForm, created hidden right after the main window; its
// creation installs the mouse hook, whose pointer messages reach it through its message table.
std::unique_ptr<TFForm> createFloatingWindow(TMainForm& MainForm, MouseHook& hook,
                                             WindowMessages& messages) {
    auto FForm =
        std::make_unique<TFForm>(MainForm.captureScreen(), hook, MainForm.captureControl());
    TFForm* form = FForm.get();
    messages.setTable(form->handle(),
                      [form](unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
                          return form->dispatchMessage(message, wParam, lParam);
                      });
    MainForm.attachFloatingWindow(*form);
    form->FormCreate();
    return FForm;
}

} // namespace

int runProgram(int argc, char** argv) {
    preferX11UnderWayland();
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
        showErrorBox(QString::fromUtf8(openingFailedMessage(error, DictionaryFileName)));
        return 1;
    }

    // Messages between the windows and from the outside libraries, and the capture bridge's
    // platform, which works through them.
    WindowMessages messages;
    X11CapturePlatform capturePlatform(messages);

    TMainForm MainForm(*dictionary);
    messages.setTable(MainForm.winId(), [&MainForm](unsigned message, std::uintptr_t wParam,
                                                    std::intptr_t lParam) {
        return MainForm.dispatchMessage(message, static_cast<std::intptr_t>(wParam), lParam);
    });
    MainForm.setCapturePlatform(&capturePlatform);
    MainForm.FormCreate();
    LinkedMouseHook mouseHook;
    const std::unique_ptr<TFForm> FForm = createFloatingWindow(MainForm, mouseHook, messages);

    // From the message loop on, second starts reach the main window's message table.
    InstanceChannel channel(lock, msg::WM_CALLINSTANCE,
                            [&MainForm](const InstanceMessage& message) {
                                return static_cast<std::int64_t>(MainForm.dispatchMessage(
                                    message.message, static_cast<std::intptr_t>(message.wParam),
                                    static_cast<std::intptr_t>(message.lParam)));
                            });

    MainForm.show();
    MainForm.activateWindow();
    const int status = QApplication::exec();
    MainForm.FormDestroy();
    return status;
}

} // namespace quillon
