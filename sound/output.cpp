// The output backends of the engine itself: the null sink and the WAV file.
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

class WavFileSink final : public OutputSink {
 public:
  WavFileSink(std::FILE* file, int rate, std::function<int64_t()> clock, RenderFn render)
      : file_(file), rate_(rate), clock_(std::move(clock)), render_(std::move(render)), start_(clock_()) {
    writeHeader();
    thread_.start(std::chrono::milliseconds(5), [this] { sync(); });
  }
  ~WavFileSink() override {
    thread_.stop();
    sync();
    writeHeader();
    std::fclose(file_);
  }
  const char* name() const override { return "wav file"; }

  void sync() override {
    std::lock_guard lock(mutex_);
    const int64_t target = (clock_() - start_) * rate_ / 1000;
    while (written_ < target) {
      const int frames = int(std::min<int64_t>(kBlock, target - written_));
      render_(mix_, frames);
      for (int i = 0; i < 2 * frames; ++i) pcm_[i] = int16_t(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f);
      std::fwrite(pcm_, sizeof(int16_t), size_t(2 * frames), file_);
      written_ += frames;
    }
  }

 private:
  void writeHeader() {
    uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0};
    const uint32_t dataBytes = uint32_t(std::min<int64_t>(written_ * 4, 0xFFFFFFF0));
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
  std::FILE* file_;
  int rate_;
  std::function<int64_t()> clock_;
  RenderFn render_;
  int64_t start_;
  int64_t written_ = 0;
  std::mutex mutex_;
  float mix_[2 * kBlock];
  int16_t pcm_[2 * kBlock];
  PacedThread thread_;
};

}  // namespace

std::unique_ptr<OutputSink> openNullSink(int rate, RenderFn render) { return std::make_unique<NullSink>(rate, std::move(render)); }

std::unique_ptr<OutputSink> openWavFile(const std::string& path, int rate, std::function<int64_t()> clock, RenderFn render) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return nullptr;
  return std::make_unique<WavFileSink>(file, rate, std::move(clock), std::move(render));
}

}  // namespace snd
