#pragma once
// The record of a notification-area icon, as the main window keeps it for the whole run: who
// receives its mouse messages and under which message number, its picture and its tip.

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

namespace quillon::tray {

// Which of the record's fields are valid.
inline constexpr unsigned NIF_MESSAGE = 1;
inline constexpr unsigned NIF_ICON = 2;
inline constexpr unsigned NIF_TIP = 4;

// What to do with the icon.
enum class NotifyIconAction { Add = 0, Modify = 1, Delete = 2 };

// Receives the icon's callback: the message number, the icon's identifier as wParam and the
// mouse message in lParam.
using NotifyIconOwner =
    std::function<void(unsigned message, std::intptr_t wParam, std::intptr_t lParam)>;

struct NotifyIconData {
    std::uint32_t size = 88;
    NotifyIconOwner owner;
    unsigned id = 0;
    unsigned flags = 0;
    unsigned callbackMessage = 0;
    QImage icon;
    QString tip; // at most 63 bytes of the system's code page
};

} // namespace quillon::tray
