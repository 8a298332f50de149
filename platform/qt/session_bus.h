#pragma once
// Whether the desktop's session bus is there to reach. Asking Qt for the session bus when there
// is none would have D-Bus start one on the program's behalf; the program never does that.

namespace quillon {

bool sessionBusThere();

} // namespace quillon
