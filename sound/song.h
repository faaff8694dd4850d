// Module songs: tracker modules (libxmp) and Standard MIDI files (libfluidsynth with a
// General MIDI soundfont), rendered as looping stereo sources. Private to sound/.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sound/source.h"

namespace snd {

// True when the bytes are a structurally sound Standard MIDI file: header, track
// chunks within the data, and well-formed events (lengths, running status, meta and
// system-exclusive sizes) in every track.
bool validMidi(const uint8_t* data, size_t size);

// A song renderer over the file's bytes, which it keeps, at `rate`; null when the
// data is no song we can play. Songs loop: rewind() starts them over.
std::unique_ptr<Source> openSong(std::shared_ptr<const std::vector<uint8_t>> bytes, int rate);

}  // namespace snd
