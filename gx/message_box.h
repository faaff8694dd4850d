// Messages shown to the user: always on standard error, and in a box when a display exists.
#pragma once

namespace qd {

void showMessageBox(const char* title, const char* text);
// True when a real display server is reachable (not the offscreen driver).
bool displayAvailable();

}  // namespace qd
