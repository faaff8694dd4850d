// gxMovie: decoding on a thread of its own, drawing the frame due; see gxmovie.h.
#include "gxmovie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <mutex>

#include "gxaudio.h"
#include "gxcanvas.h"

namespace {

// Decoded frames kept ahead of the one shown: enough to ride out a slow frame, few
// enough that a large video costs little memory.
constexpr size_t kFramesAhead = 4;
// A video larger than this on either side is refused rather than allocated.
constexpr int kMaxSide = 8192;

}  // namespace

// The FFmpeg state of one movie, used only by the decoding thread once it runs.
struct gxMovieDecoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scale = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  AVRational timeBase{1, 1000};
  int64_t startPts = 0;

  ~gxMovieDecoder() {
    sws_freeContext(scale);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }
};

std::unique_ptr<gxMovie> gxMovie::open(const std::string& path, int64_t startMillis) {
  // A damaged file is an ordinary event here, not a message for the program's user.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
  auto d = std::make_unique<gxMovieDecoder>();
  if (avformat_open_input(&d->format, path.c_str(), nullptr, nullptr) < 0) return nullptr;
  if (avformat_find_stream_info(d->format, nullptr) < 0) return nullptr;
  const AVCodec* codec = nullptr;
  d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (d->stream < 0 || !codec) return nullptr;
  AVStream* stream = d->format->streams[d->stream];
  d->codec = avcodec_alloc_context3(codec);
  if (!d->codec || avcodec_parameters_to_context(d->codec, stream->codecpar) < 0) return nullptr;
  d->codec->thread_count = 1;  // the movie already has its own thread
  if (avcodec_open2(d->codec, codec, nullptr) < 0) return nullptr;
  const int width = d->codec->width, height = d->codec->height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  d->packet = av_packet_alloc();
  d->frame = av_frame_alloc();
  if (!d->packet || !d->frame) return nullptr;
  d->timeBase = stream->time_base;
  if (d->timeBase.num <= 0 || d->timeBase.den <= 0) d->timeBase = {1, 1000};
  d->startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
  AVRational rate = av_guess_frame_rate(d->format, stream, nullptr);
  int64_t frameMillis = rate.num > 0 && rate.den > 0 ? av_rescale(1000, rate.den, rate.num) : 40;
  frameMillis = std::clamp<int64_t>(frameMillis, 1, 1000);
  auto movie = std::unique_ptr<gxMovie>(new gxMovie(std::move(d), width, height, frameMillis, startMillis));
  if (gxAudio* audio = gxAudio::instance()) movie->track_ = audio->playMovieTrack(path);
  return movie;
}

gxMovie::gxMovie(std::unique_ptr<gxMovieDecoder> decoder, int width, int height, int64_t frameMillis, int64_t start)
    : decoder_(std::move(decoder)), width_(width), height_(height), frameMillis_(frameMillis), start_(start) {
  current_.pixels.assign(size_t(width) * size_t(height), 0xFF000000);
  thread_ = std::thread(&gxMovie::decodeLoop, this);
}

gxMovie::~gxMovie() {
  if (gxAudio* audio = gxAudio::instance(); audio && track_) audio->closeMovieTrack(track_);
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool gxMovie::push(Frame frame) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return closing_ || ahead_.size() < kFramesAhead; });
  if (closing_) return false;
  ahead_.push_back(std::move(frame));
  changed_.notify_all();
  return true;
}

void gxMovie::decodeLoop() {
  gxMovieDecoder& d = *decoder_;
  int64_t lastPts = -1;
  bool draining = false;
  for (;;) {
    if (!draining) {
      const int read = av_read_frame(d.format, d.packet);
      if (read < 0) {
        // The end of the file, or a file cut short or damaged: what is buffered in the
        // decoder still plays.
        draining = true;
        avcodec_send_packet(d.codec, nullptr);
      } else {
        const bool ours = d.packet->stream_index == d.stream;
        if (ours) avcodec_send_packet(d.codec, d.packet);  // a damaged packet is skipped
        av_packet_unref(d.packet);
        if (!ours) continue;
      }
    }
    int received;
    while ((received = avcodec_receive_frame(d.codec, d.frame)) == 0) {
      const AVFrame& f = *d.frame;
      Frame out;
      const int64_t ts = f.best_effort_timestamp;
      out.pts = ts == AV_NOPTS_VALUE ? lastPts + frameMillis_
                                      : av_rescale_q(ts - d.startPts, d.timeBase, AVRational{1, 1000});
      out.pts = std::max(out.pts, lastPts + 1);  // never back in time, whatever the file says
      lastPts = out.pts;
      // A damaged stream may change the picture's size: every frame is scaled to the
      // movie's own size.
      if (f.width > 0 && f.height > 0 && f.width <= kMaxSide && f.height <= kMaxSide) {
        d.scale = sws_getCachedContext(d.scale, f.width, f.height, AVPixelFormat(f.format), width_, height_,
                                       AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
      }
      if (d.scale && f.width > 0 && f.height > 0 && f.width <= kMaxSide && f.height <= kMaxSide) {
        out.pixels.resize(size_t(width_) * size_t(height_));
        uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(out.pixels.data()), nullptr, nullptr, nullptr};
        int strides[4] = {width_ * 4, 0, 0, 0};
        sws_scale(d.scale, f.data, f.linesize, 0, f.height, planes, strides);
        for (uint32_t& p : out.pixels) p |= 0xFF000000;
      }
      av_frame_unref(d.frame);
      if (!out.pixels.empty() && !push(std::move(out))) return;
    }
    if (draining || received == AVERROR_EOF) break;
    std::lock_guard lock(mutex_);
    if (closing_) return;
  }
  std::lock_guard lock(mutex_);
  finished_ = true;
  changed_.notify_all();
}

// Takes every decoded frame due by t; waits until the decoder has shown that no later
// frame is due (a frame after t is decoded, or the file has ended).
void gxMovie::advance(int64_t t) {
  std::unique_lock lock(mutex_);
  for (;;) {
    while (!ahead_.empty() && ahead_.front().pts <= t) {
      current_ = std::move(ahead_.front());
      ahead_.pop_front();
      hasCurrent_ = true;
      changed_.notify_all();
    }
    if (finished_ || !ahead_.empty()) break;
    changed_.wait(lock);
  }
  if (finished_ && ahead_.empty() && (!hasCurrent_ || t >= current_.pts + frameMillis_)) playing_ = false;
}

bool gxMovie::draw(gxCanvas& target, int x, int y, int w, int h, int64_t nowMillis) {
  if (!playing_) return false;
  advance(nowMillis - start_);
  if (!playing_) return false;
  if (w <= 0 || h <= 0) return true;
  gxSurface& s = target.surface();
  const gxRect r{std::max(x, 0), std::max(y, 0), int(std::min<int64_t>(int64_t(x) + w, s.width)),
                 int(std::min<int64_t>(int64_t(y) + h, s.height))};
  if (r.empty()) return true;
  // Nearest source column of every destination column, then row by row.
  std::vector<int> columns(size_t(r.right - r.left));
  for (int dx = r.left; dx < r.right; ++dx) columns[size_t(dx - r.left)] = int(int64_t(dx - x) * width_ / w);
  const PixelFormat& f = s.format;
  const int bytes = f.bytesPerPixel();
  for (int dy = r.top; dy < r.bottom; ++dy) {
    const uint32_t* row = current_.pixels.data() + size_t(int64_t(dy - y) * height_ / h) * size_t(width_);
    uint8_t* out = s.at(r.left, dy);
    for (int column : columns) {
      f.writeARGB(out, row[column]);
      out += bytes;
    }
  }
  target.changed(r);
  return true;
}
