#pragma once
// TMainForm: the program's main window, a borderless always-on-top bar 524 pixels wide that
// holds the input box and grows downwards to show the meanings of an abbreviation. The
// look-up itself lives in the dictionary core; the window reads its controls, calls the core
// and shows what the core decided.

#include "app/main_form_controls.h"
#include "dictionary/lookup.h"
#include "dictionary/lookup_window.h"
#include "tray/help_file.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QKeyEvent;

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quillon {

class CaptureControl;
class CapturePlatform;
class CaptureScreen;
class TFForm;
struct MainFormCapture;
struct MainFormTray;

class TMainForm : public QWidget, public LookupWindow {
    Q_OBJECT
public:
    static constexpr int FormWidth = 524;

    explicit TMainForm(const DictionaryDatabase& database);
    ~TMainForm() override;

    const MainFormControls& controls() const { return m_ui; }
    Lookup& lookup() { return m_lookup; }

    // Start-up and shutdown, run by the program in their order.
    void FormCreate();
    void FormDestroy();

    // The message table: runs the handler of a window message and returns its result.
    std::intptr_t dispatchMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam);

    // Message handlers.
    std::intptr_t DragByClientArea(std::intptr_t lParam); // WM_NCHITTEST
    void PerformCommand();                                // WM_COMMAND
    void WMNotifyIcon(std::intptr_t wParam, std::intptr_t lParam);
    void CallInstance();
    void GetWordFromBuffer();
    // A word selected in another application, under Wayland: looked up as a captured one.
    void GetWordFromSelection(const std::string& gbk);
    void CMMouseEnter();
    void CMMouseLeave();

    // The window's own handlers.
    void FormResize();
    void FormShow();
    void FormHide();
    void showHideWinMnuClick();
    void suiImageButton1Click();
    void btnexitClick();
    void exitMnuClick();
    void mainMnuBtnClick();
    void iconPopupMnuPopup();
    void A1Click();
    void aboutMnuClick();
    void mouseTra_CheckClick(QObject* sender);
    void mouseTraMnuClick();
    void Delay_TimerTimer();

    // The notification-area icon's picture (0 to 3: shown/capture on, shown/off, hidden/on,
    // hidden/off).
    void setTrayPicture(int index);

    // Where the menu button opens the program menu, in screen coordinates.
    QPoint mainMenuPosition() const;

    // The notification-area icon and the pictures of the icon and the menus
    // (main_form_tray.cpp); the help entry hands the help file to `open` from now on.
    const MainFormTray& notificationArea() const;
    void setDocumentOpener(tray::DocumentOpener open);
    void setChmViewerProbe(tray::ViewerProbe probe);

    // Look-up handlers: they call the core and show a look-up's error in an error box.
    void queryBtnClick();
    void Input_CmBoxKeyDown(int key);
    void Input_CmBoxChange();
    void DBGridMouseUp();
    void Explains_ListViewClick();
    void N1Click();
    void N2Click();
    void navigatorClick(int button);

    // The floating window, once the program has one: FormShow keeps the bar above it.
    void setFloatingWindow(QWidget* window) { m_floatingWindow = window; }

    // Word capture (main_form_capture.cpp). The program gives the platform the capture bridge
    // works through before FormCreate; without one, capture is unavailable.
    void setCapturePlatform(CapturePlatform* platform) { m_capturePlatform = platform; }
    CaptureControl& captureControl();
    const CaptureScreen& captureScreen() const;
    // The floating window FForm, created after the main window: capture fills, shows and
    // hides it from now on.
    void attachFloatingWindow(TFForm& floating);

    // LookupWindow: what the look-up reads and sets.
    std::string inputText() const override;
    void setInputText(const std::string& gbk) override;
    bool fuzzyChecked() const override;
    bool isVisible() const override { return QWidget::isVisible(); }
    void setHeight(int height) override;
    void setBottomStripVisible(bool visible) override;
    void setCaption(const std::string& gbk) override;
    void setReferencePanelVisible(bool visible) override;
    bool referencePanelVisible() const override;
    void focusInput() override;
    void focusGrid() override;
    void showMessage(const std::string& gbk) override;
    void explanationsChanged() override;
    void historyChanged() override;
    void resultChanged() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void setMenuPictures();
    void connectControls();
    void connectResultArea();

    // Places filled by the tray icon and the capture bridge.
    void addTrayIcon();
    void removeTrayIcon();
    void updateTrayPicture();
    bool initCaptureBridge();
    void captureUnavailable();
    void shutDownCaptureBridge();

    void syncCopyBuffer();
    void syncGridPosition();
    void fitExplanationColumn();
    void popUpListMenu(const QPoint& globalPos);
    bool typeIntoInputBox(QKeyEvent* key);
    bool onBareSurface(const QPoint& pos) const;
    // Runs a look-up (typed or captured) and shows its error, if any, in an error box.
    void reportErrors(const std::function<void()>& lookUp);

    MainFormControls m_ui;
    QList<QPixmap> m_tabPictures; // Explains_ImageList
    Lookup m_lookup;
    QWidget* m_floatingWindow = nullptr;
    CapturePlatform* m_capturePlatform = nullptr;
    std::unique_ptr<MainFormCapture> m_capture;
    std::unique_ptr<MainFormTray> m_tray;

    // Where the window stood when it was last hidden.
    std::optional<QPoint> m_placeWhenShown;
    // A drag by the bare surface that the window manager could not take over.
    bool m_movingByHand = false;
    QPoint m_moveOffset;
};

} // namespace quillon
