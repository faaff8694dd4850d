// The engine's decoding thread: keeps the ring of every active stream and song
// filled, so that the mixer never decodes. Private to sound/.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/ring.h"
#include "sound/source.h"

namespace snd {

// A source and the ring it currently fills. `lock` guards everything here.
struct Feed {
  std::mutex lock;
  std::unique_ptr<Source> source;
  std::shared_ptr<Ring> ring;
  bool active = false;

  // Starts over into a fresh ring (rewinding the source) and decodes its first frames
  // at once, so that playing starts without a gap. Returns the ring.
  std::shared_ptr<Ring> restart();
  void deactivate();
  // Decodes into the ring until it is full or the source has ended.
  void fill();
};

class Feeder {
 public:
  Feeder();
  ~Feeder();
  void add(Feed* feed);
  void remove(Feed* feed);  // returns once the thread no longer touches it
  void wake();

 private:
  void run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Feed*> feeds_;
  bool quit_ = false;
  bool woken_ = false;
  std::thread thread_;
};

}  // namespace snd
