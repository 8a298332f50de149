#pragma once
// Tfrmabout: the About window. Borderless, 425 x 260, centred on the desktop and above
// ordinary windows: the About picture with the product's name and version, the maker's name
// and address in two read-only edits, and a close button. Each window frees itself when it
// closes, so any number can be open at once.

#include <QWidget>

class QLabel;
class QLineEdit;

namespace quillon {

namespace skin {
class MacButton;
}

struct AboutFormControls {
    QLabel* Image1 = nullptr;
    skin::MacButton* suiButton1 = nullptr;
    QLineEdit* Edit1 = nullptr; // the maker's name
    QLineEdit* Edit2 = nullptr; // the maker's address
};

class Tfrmabout : public QWidget {
    Q_OBJECT
public:
    static constexpr int FormWidth = 425;
    static constexpr int FormHeight = 260;

    explicit Tfrmabout(QWidget* owner);

    const AboutFormControls& controls() const { return m_ui; }

    void suiButton1Click();
    // Every way of closing frees the window.
    void FormClose(QCloseEvent* event);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    AboutFormControls m_ui;
};

} // namespace quillon
