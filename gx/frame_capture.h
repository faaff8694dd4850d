// Presented frames for headless runs: QUENDEL_CAPTURE=DIR saves every
// QUENDEL_CAPTURE_EVERY-th frame (default 1) as DIR/frame_NNNNNN.png, numbered from 1
// by presented frame; QUENDEL_MAX_FRAMES=N asks for the end after N frames.
#pragma once

#include <cstdint>
#include <string>

struct gxSurface;

class gxFrameCapture {
 public:
  gxFrameCapture();  // reads the environment
  // Counts a presented frame and saves it when due; false once the frame limit is reached.
  bool presented(const gxSurface& frame, const uint16_t* const* gamma);
  int64_t frames() const { return frames_; }

 private:
  std::string dir_;
  int64_t every_ = 1, maxFrames_ = 0, frames_ = 0;
};
