#pragma once
// The program's message boxes, each with an OK button only.

#include <QString>

class QWidget;

namespace quillon {

// The caption of error boxes: the program's title.
inline constexpr const char* ProgramTitle = "Quillon";

// An error box with the stop icon and the error's message, captioned with the program's title.
void showErrorBox(const QString& message, QWidget* owner = nullptr);

// A plain box with the given caption and no icon.
void showMessageBox(const QString& message, const QString& caption, QWidget* owner = nullptr);

// A box with the warning icon.
void showWarningBox(const QString& message, const QString& caption, QWidget* owner = nullptr);

} // namespace quillon
