#pragma once
// The controls of the main window, by the names the window's design gives them.

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QTableView;
class QTimer;
class QTreeWidget;
class QWidget;

namespace quillon {

class InputComboBox;
class ResultGridModel;
namespace skin {
class ImageButton;
class Panel;
class RecordNavigator;
class SplitterBar;
} // namespace skin

struct MainFormControls {
    // The input bar.
    QWidget* Image1 = nullptr;
    InputComboBox* Input_CmBox = nullptr;
    skin::ImageButton* queryBtn = nullptr;
    QCheckBox* mouseTra_Check = nullptr;
    QCheckBox* chkmh = nullptr;
    skin::ImageButton* mainMnuBtn = nullptr;
    skin::ImageButton* suiImageButton1 = nullptr;
    skin::ImageButton* btnexit = nullptr;

    // The result area.
    skin::Panel* Panel1 = nullptr;
    skin::Panel* Panel2 = nullptr;
    skin::Panel* Refrence_Panel = nullptr;
    QTableView* DBGrid = nullptr;
    ResultGridModel* DataSource_Explains = nullptr;
    skin::RecordNavigator* suiDBNavigator1 = nullptr;
    skin::SplitterBar* MainSplitter = nullptr;
    skin::Panel* Client_Panel = nullptr;
    QTreeWidget* Explains_ListView = nullptr;
    QLineEdit* edtcopy = nullptr;
    skin::Panel* Panel3 = nullptr;
    skin::Panel* Panel4 = nullptr;

    // The list menu.
    QMenu* PopMenu_list = nullptr;
    QAction* N1 = nullptr; // "复制"
    QAction* N2 = nullptr; // "隐藏"

    // The program menu, opened by the menu button (and by the tray icon).
    QMenu* iconPopupMnu = nullptr;
    QAction* showHideWinMnu = nullptr;
    QAction* mouseTraMnu = nullptr;
    QAction* A1 = nullptr;
    QAction* aboutMnu = nullptr;
    QAction* exitMnu = nullptr;

    QTimer* Delay_Timer = nullptr;
};

} // namespace quillon
