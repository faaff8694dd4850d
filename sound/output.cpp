// The output backends of the engine itself: the null sink and the clocked sink (the
// WAV file, or the mix discarded at the pace of a replay clock).
#include "sound/output.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

namespace snd {
namespace {

// A thread that renders blocks on a schedule until stopped.
class PacedThread {
 public:
  template <class Step>
  void start(std::chrono::microseconds period, Step step) {
    thread_ = std::thread([this, period, step] {
      std::unique_lock lock(mutex_);
      auto next = std::chrono::steady_clock::now();
      while (!quit_) {
        lock.unlock();
        step();
        lock.lock();
        next += period;
        auto now = std::chrono::steady_clock::now();
        if (next < now - std::chrono::milliseconds(100)) next = now;  // no burst after a stall
        wake_.wait_until(lock, next, [this] { return quit_; });
      }
    });
  }
  void stop() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool quit_ = false;
};

class NullSink final : public OutputSink {
 public:
  NullSink(int rate, RenderFn render) : render_(std::move(render)), block_(kFrames * 2) {
    thread_.start(std::chrono::microseconds(int64_t(kFrames) * 1000000 / rate), [this] { render_(block_.data(), kFrames); });
  }
  ~NullSink() override { thread_.stop(); }
  const char* name() const override { return "null"; }

 private:
  static constexpr int kFrames = 512;
  RenderFn render_;
  std::vector<float> block_;
  PacedThread thread_;
};

void putU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// Mixes as the clock advances: every change to the mix first brings it up to the
// present, and a thread keeps it near the present between changes. Without a deadline
// it can wait for the decoder, and it cuts the mix only at whole blocks of the output
// and at the program's own calls, so that under the fixed clock the result does not
// depend on when that thread happens to run.
class ClockedSink final : public OutputSink {
 public:
  ClockedSink(std::FILE* file, int rate, std::function<int64_t()> clock, RenderFn render)
      : file_(file), rate_(rate), clock_(std::move(clock)), render_(std::move(render)), start_(clock_()) {
    if (file_) writeHeader();
    thread_.start(std::chrono::milliseconds(5), [this] { mixUpTo(target() / kBlock * kBlock); });
  }
  ~ClockedSink() override {
    thread_.stop();
    sync();
    if (!file_) return;
    writeHeader();
    std::fclose(file_);
  }
  const char* name() const override { return file_ ? "wav file" : "clock"; }
  bool realtime() const override { return false; }

  void sync() override {
    const int64_t frames = target();
    if (frames > mixed_.load(std::memory_order_acquire)) mixUpTo(frames);
  }

 private:
  int64_t target() const { return (clock_() - start_) * rate_ / 1000; }

  void mixUpTo(int64_t frames) {
    std::lock_guard lock(mutex_);
    int64_t done = mixed_.load(std::memory_order_relaxed);
    while (done < frames) {
      const int n = int(std::min<int64_t>(kBlock - done % kBlock, frames - done));
      render_(mix_, n);
      if (file_) {
        for (int i = 0; i < 2 * n; ++i) pcm_[i] = int16_t(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f);
        std::fwrite(pcm_, sizeof(int16_t), size_t(2 * n), file_);
      }
      done += n;
      mixed_.store(done, std::memory_order_release);
    }
  }

  void writeHeader() {
    uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0};
    const uint32_t dataBytes = uint32_t(std::min<int64_t>(mixed_ * 4, 0xFFFFFFF0));
    putU32(h + 4, 36 + dataBytes);
    putU32(h + 24, uint32_t(rate_));
    putU32(h + 28, uint32_t(rate_ * 4));
    h[32] = 4;   // block align
    h[34] = 16;  // bits
    std::memcpy(h + 36, "data", 4);
    putU32(h + 40, dataBytes);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file_);
    std::fseek(file_, 0, SEEK_END);
  }

  static constexpr int kBlock = 1024;
  std::FILE* file_;  // null: the mix is discarded
  int rate_;
  std::function<int64_t()> clock_;
  RenderFn render_;
  int64_t start_;
  std::atomic<int64_t> mixed_{0};  // frames mixed since the start
  std::mutex mutex_;
  float mix_[2 * kBlock];
  int16_t pcm_[2 * kBlock];
  PacedThread thread_;
};

}  // namespace

std::unique_ptr<OutputSink> openNullSink(int rate, RenderFn render) { return std::make_unique<NullSink>(rate, std::move(render)); }

std::unique_ptr<OutputSink> openClockedSink(const std::string& path, int rate, std::function<int64_t()> clock,
                                            RenderFn render) {
  std::FILE* file = nullptr;
  if (!path.empty() && !(file = std::fopen(path.c_str(), "wb"))) return nullptr;
  return std::make_unique<ClockedSink>(file, rate, std::move(clock), std::move(render));
}

}  // namespace snd
