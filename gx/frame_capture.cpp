/*
 * Reads the capture options from the environment once, at construction, and makes the capture
 * folder and its parents. After that, each call to presented counts one frame, saves it as a PNG
 * when the count is a multiple of the step, and tells the caller whether the frame limit still
 * allows another frame.
 */
#include "frame_capture.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "canvas_files.h"

namespace {

// Unset, empty, non-numeric, zero or negative values, and values with trailing text, give the
// fallback; for example "5x" or "0" both give it.
int64_t positiveOption(const char* name, int64_t fallback) {
  const char* value = std::getenv(name);
  if (!value || !*value) return fallback;
  char* end = nullptr;
  long long n = std::strtoll(value, &end, 10);
  return *end == '\0' && n > 0 ? n : fallback;
}

// Makes each prefix that ends at a slash, then the whole path, so "a/b/c" makes "a", "a/b" and
// "a/b/c". Starting at 1 skips the empty prefix of an absolute path. Failures such as an existing
// folder are ignored.
void makeFolders(const std::string& dir) {
  for (size_t i = 1; i <= dir.size(); ++i)
    if (i == dir.size() || dir[i] == '/') mkdir(dir.substr(0, i).c_str(), 0755);
}

}  // namespace

gxFrameCapture::gxFrameCapture() {
  if (const char* dir = std::getenv("QUENDEL_CAPTURE")) dir_ = dir;
  every_ = positiveOption("QUENDEL_CAPTURE_EVERY", 1);
  maxFrames_ = positiveOption("QUENDEL_MAX_FRAMES", 0);
  if (!dir_.empty()) makeFolders(dir_);
}

bool gxFrameCapture::presented(const gxSurface& frame, const uint16_t* const* gamma) {
  ++frames_;
  if (!dir_.empty() && frames_ % every_ == 0) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06lld.png", static_cast<long long>(frames_));
    if (!gxSavePNG(frame, gamma, dir_ + name)) std::fprintf(stderr, "Unable to save the frame %s%s\n", dir_.c_str(), name);
  }
  // With a limit of 3, frames 1 and 2 return true and frame 3 returns false; a limit of 0 never
  // ends the run.
  return maxFrames_ == 0 || frames_ < maxFrames_;
}
