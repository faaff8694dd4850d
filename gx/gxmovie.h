// gxMovie: a video file played into canvases. A thread of its own reads and decodes the
// file (FFmpeg) a few frames ahead; draw() only picks the frame due at the time it is
// given and copies it, so a program drawing a movie every frame pays for a copy, not for
// decoding.
//
// Times are milliseconds of the run's clock since the movie opened: under the fixed
// clock the frame due follows the presented frames, so a captured run shows the same
// frames every time. The file is untrusted: any read or decode failure ends playback
// with the frames decoded so far.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class gxCanvas;
struct gxMovieDecoder;

class gxMovie {
 public:
  // Opens the file (a path already resolved) and starts decoding, with startMillis as
  // the movie's time 0; null when the file has no video FFmpeg can decode.
  static std::unique_ptr<gxMovie> open(const std::string& path, int64_t startMillis);
  ~gxMovie();
  gxMovie(const gxMovie&) = delete;
  gxMovie& operator=(const gxMovie&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // 1 while frames are due; 0 once the last frame has had its time.
  bool playing() const { return playing_; }

  // Copies the frame due at nowMillis onto target at (x, y), stretched to w x h (origin
  // and viewport play no part; the canvas's bounds clip). Waits for the decoder when it
  // has not yet reached that time. False, drawing nothing, once playback has ended.
  bool draw(gxCanvas& target, int x, int y, int w, int h, int64_t nowMillis);

 private:
  struct Frame {
    int64_t pts = 0;  // milliseconds from the movie's start
    std::vector<uint32_t> pixels;  // ARGB, width x height
  };

  gxMovie(std::unique_ptr<gxMovieDecoder> decoder, int width, int height, int64_t frameMillis, int64_t start);
  void decodeLoop();
  bool push(Frame frame);  // false when the movie is closing
  void advance(int64_t t);

  std::unique_ptr<gxMovieDecoder> decoder_;
  const int width_, height_;
  const int64_t frameMillis_, start_;
  bool playing_ = true;
  Frame current_;
  bool hasCurrent_ = false;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Frame> ahead_;  // decoded frames not yet due, in time order
  bool finished_ = false, closing_ = false;
  std::thread thread_;
  int track_ = 0;  // the sound track's id in gxAudio, 0 for none
};
