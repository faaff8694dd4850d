/*
 * One counter, advanced by the display and read as the time base of scripted input.
 */
#include "frames.h"

namespace qd {
namespace {
uint64_t frames = 0;
}

uint64_t presentedFrames() { return frames; }
void framePresented() { ++frames; }

}  // namespace qd
