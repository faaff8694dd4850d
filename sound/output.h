// The engine's own output backends. Each pulls blocks from the mixer through a render
// function. Private to sound/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sound/sink.h"

namespace snd {
// Consumes the mix in real time and discards it.
std::unique_ptr<OutputSink> openNullSink(int rate, RenderFn render);
// Mixes as many frames as `clock` (milliseconds) has advanced since the start and
// writes them to `path` as 16-bit stereo WAV, or discards them when `path` is empty;
// null when the file cannot be created.
std::unique_ptr<OutputSink> openClockedSink(const std::string& path, int rate, std::function<int64_t()> clock,
                                            RenderFn render);

}  // namespace snd
