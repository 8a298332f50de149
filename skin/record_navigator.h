#pragma once
// A record navigator: four buttons that move to the first, prior, next and last record. The
// owner moves the records and tells the navigator where it stands, which greys the buttons
// that cannot move.

#include <QWidget>

#include <array>

class QToolButton;

namespace quillon::skin {

class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last };

    explicit RecordNavigator(QWidget* parent);

    // The current record's index among `count` records (-1: none).
    void setPosition(int index, int count);
    QToolButton* button(Button which) const { return m_buttons[which]; }

signals:
    void clicked(quillon::skin::RecordNavigator::Button which);

private:
    std::array<QToolButton*, 4> m_buttons{};
};

} // namespace quillon::skin
