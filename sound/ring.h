// A single-producer single-consumer ring of stereo float frames: the engine thread
// writes decoded audio, the mixer reads it. Private to sound/.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace snd {

class Ring {
 public:
  // Capacity rounded up to a power of two frames.
  explicit Ring(size_t frames) {
    size_t capacity = 1;
    while (capacity < frames) capacity <<= 1;
    data_.resize(capacity * 2);
    mask_ = capacity - 1;
  }

  size_t readable() const { return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_relaxed); }
  size_t writable() const { return mask_ + 1 - (head_.load(std::memory_order_relaxed) - tail_.load(std::memory_order_acquire)); }

  // Producer: appends up to `frames` frames.
  size_t write(const float* stereo, size_t frames) {
    frames = std::min(frames, writable());
    size_t head = head_.load(std::memory_order_relaxed);
    for (size_t i = 0; i < frames; ++i) {
      size_t at = ((head + i) & mask_) * 2;
      data_[at] = stereo[2 * i];
      data_[at + 1] = stereo[2 * i + 1];
    }
    head_.store(head + frames, std::memory_order_release);
    return frames;
  }
  void finish() { finished_.store(true, std::memory_order_release); }

  // Consumer: copies up to `frames` frames without taking them.
  size_t peek(float* stereo, size_t frames) const {
    frames = std::min(frames, readable());
    size_t tail = tail_.load(std::memory_order_relaxed);
    for (size_t i = 0; i < frames; ++i) {
      size_t at = ((tail + i) & mask_) * 2;
      stereo[2 * i] = data_[at];
      stereo[2 * i + 1] = data_[at + 1];
    }
    return frames;
  }
  void consume(size_t frames) { tail_.store(tail_.load(std::memory_order_relaxed) + std::min(frames, readable()), std::memory_order_release); }
  // True once the producer has written its last frame.
  bool finished() const { return finished_.load(std::memory_order_acquire); }

 private:
  std::vector<float> data_;
  size_t mask_;
  std::atomic<size_t> head_{0}, tail_{0};
  std::atomic<bool> finished_{false};
};

}  // namespace snd
