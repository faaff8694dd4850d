// The system's audio device as the sound engine's output, through SDL2.
#pragma once

#include "sound/sink.h"

// Opens the device (SDL converts to its format); null when there is none.
std::unique_ptr<snd::OutputSink> gxOpenAudioDevice(int rate, int frames, snd::RenderFn render);
