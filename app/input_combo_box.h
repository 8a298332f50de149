#pragma once
// Input_CmBox: an editable combo box whose drop-down list is the search history. It reports
// the Enter key instead of acting on it, and completes typed text from the history inline, the
// completed remainder selected so that the next character replaces it.

#include <QComboBox>

#include <functional>
#include <optional>

namespace quillon {

class InputComboBox : public QComboBox {
    Q_OBJECT
public:
    // The history entry that completes a typed text, if any.
    using Completion = std::function<std::optional<QString>(const QString& typed)>;

    explicit InputComboBox(QWidget* parent);

    void setCompletion(Completion completion) { m_completion = std::move(completion); }
    // Replaces the drop-down list, leaving the text being edited as it is.
    void setHistory(const QStringList& entries);

signals:
    void keyDown(int key); // the Enter key, as key code 13

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void complete(const QString& typed);

    Completion m_completion;
    bool m_deleting = false; // the last key removed text: no completion for it
};

} // namespace quillon
