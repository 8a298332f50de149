#pragma once
// The look of the program's popup menus: a flat white menu with a coloured picture bar on the
// left, framed highlighted entries, 21-pixel entries and 5-pixel separators.

class QMenu;

namespace quillon::skin {

void applyMenuLook(QMenu* menu, unsigned barColor);

} // namespace quillon::skin
