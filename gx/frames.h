// The count of frames the display has presented: the time base of scripted input.
#pragma once

#include <cstdint>

namespace qd {

uint64_t presentedFrames();
// Called by the display each time it presents a frame.
void framePresented();

}  // namespace qd
