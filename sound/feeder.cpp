// The decoding thread and the feeds it fills.
#include "sound/feeder.h"

#include <algorithm>
#include <chrono>

namespace snd {
namespace {
constexpr size_t kRingFrames = 32768;  // about 0.7 s at 44.1 kHz
constexpr size_t kChunk = 2048;
constexpr size_t kFirstFrames = 4096;

// Decodes one chunk of the source into the ring as stereo (a mono source on both sides,
// more channels reduced to the first and the last); finishes the ring at the source's end.
void decodeChunk(Source& source, Ring& ring) {
  float stereo[2 * kChunk];
  float decoded[2 * kChunk];
  long got = source.read(decoded, long(kChunk));
  for (long f = 0; f < got; ++f) {
    const float* frame = decoded + f * source.channels();
    stereo[2 * f] = frame[0];
    stereo[2 * f + 1] = frame[source.channels() - 1];
  }
  ring.write(stereo, size_t(got));
  if (got < long(kChunk)) ring.finish();
}
}  // namespace

std::shared_ptr<Ring> Feed::restart() {
  std::lock_guard guard(lock);
  ring = std::make_shared<Ring>(kRingFrames);
  if (!source->rewind()) ring->finish();
  active = true;
  for (size_t done = 0; done < kFirstFrames && !ring->finished(); done += kChunk) decodeChunk(*source, *ring);
  return ring;
}

void Feed::deactivate() {
  std::lock_guard guard(lock);
  active = false;
  ring.reset();
}

void Feed::fill() {
  std::lock_guard guard(lock);
  if (!active || !ring) return;
  while (!ring->finished() && ring->writable() >= kChunk) decodeChunk(*source, *ring);
}

Feeder::Feeder() : thread_([this] { run(); }) {}

Feeder::~Feeder() {
  {
    std::lock_guard guard(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void Feeder::add(Feed* feed) {
  std::lock_guard guard(mutex_);
  feeds_.push_back(feed);
}

void Feeder::remove(Feed* feed) {
  std::lock_guard guard(mutex_);  // the thread holds it for a whole pass
  feeds_.erase(std::remove(feeds_.begin(), feeds_.end(), feed), feeds_.end());
}

void Feeder::wake() {
  {
    std::lock_guard guard(mutex_);
    woken_ = true;
  }
  wake_.notify_all();
}

void Feeder::run() {
  std::unique_lock guard(mutex_);
  while (!quit_) {
    for (Feed* feed : feeds_) feed->fill();
    wake_.wait_for(guard, std::chrono::milliseconds(5), [this] { return quit_ || woken_; });
    woken_ = false;
  }
}

}  // namespace snd
