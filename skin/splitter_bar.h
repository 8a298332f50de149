#pragma once
// A thin bar between two side-by-side areas; dragging it changes the width of the area on its
// left, whose neighbour on the right takes what remains.

#include <QWidget>

namespace quillon::skin {

class SplitterBar : public QWidget {
public:
    SplitterBar(unsigned bgrColor, QWidget* parent);
    void setColor(unsigned bgrColor);
    // The area the bar resizes (laid out with a fixed width) and the one that takes the rest.
    void setAreas(QWidget* left, QWidget* right) {
        m_area = left;
        m_neighbour = right;
    }

    // Neither side gets narrower than this while dragging.
    static constexpr int MinimumSide = 30;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* m_area = nullptr;
    QWidget* m_neighbour = nullptr;
    int m_startX = 0;
    int m_startWidth = 0;
    int m_shared = 0; // the widths of both areas together
    bool m_dragging = false;
};

} // namespace quillon::skin
