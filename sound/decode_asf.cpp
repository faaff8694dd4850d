// Audio in containers through FFmpeg (libavformat and libavcodec), reading from a
// ByteSource: WMA in ASF (only the ASF demuxer is offered the data), and the sound track
// of a movie (any container FFmpeg recognises, its best audio stream).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

#include "sound/decoders.h"

namespace snd {
namespace {

// AVIO read callback; the opaque pointer is the ByteSource, and a read of zero bytes is reported
// as AVERROR_EOF rather than 0.
int readPacket(void* source, uint8_t* out, int count) {
  size_t got = static_cast<ByteSource*>(source)->read(out, size_t(count));
  return got ? int(got) : AVERROR_EOF;
}

// AVIO seek callback: AVSEEK_SIZE only asks for the size; otherwise the offset is made absolute,
// e.g. SEEK_END with -16 on a 1000-byte source seeks to 984, and the new position or -1 is
// returned.
int64_t seekBytes(void* source, int64_t offset, int whence) {
  auto* bytes = static_cast<ByteSource*>(source);
  if (whence & AVSEEK_SIZE) return bytes->size();
  whence &= ~AVSEEK_FORCE;
  int64_t base = whence == SEEK_CUR ? bytes->tell() : whence == SEEK_END ? bytes->size() : 0;
  return bytes->seek(base + offset) ? bytes->tell() : -1;
}

// One sample of any of FFmpeg's sample formats, as a float.
float sampleAt(const AVFrame* frame, int channel, int index, int channels) {
  const auto format = AVSampleFormat(frame->format);
  const bool planar = av_sample_fmt_is_planar(format);
  // Planar formats keep one plane per channel indexed by sample; packed formats interleave them,
  // sample index times channels plus channel.
  const uint8_t* base = planar ? frame->extended_data[channel] : frame->extended_data[0];
  const int at = planar ? index : index * channels + channel;
  // The planar format maps to its packed equivalent, so one switch serves both layouts.
  switch (av_get_packed_sample_fmt(format)) {
    // Unsigned 8-bit is centred on 128: 0 gives -1.0, 128 gives 0, 255 gives about 0.992.
    case AV_SAMPLE_FMT_U8: return float(int(base[at]) - 128) / 128.0f;
    case AV_SAMPLE_FMT_S16: return float(reinterpret_cast<const int16_t*>(base)[at]) / 32768.0f;
    case AV_SAMPLE_FMT_S32: return float(double(reinterpret_cast<const int32_t*>(base)[at]) / 2147483648.0);
    case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(base)[at];
    case AV_SAMPLE_FMT_DBL: return float(reinterpret_cast<const double*>(base)[at]);
    // Any other sample format is read as silence.
    default: return 0.0f;
  }
}

// Owns the ByteSource and the FFmpeg objects that read it; open must succeed before read or rewind
// is used.
class ContainerSource final : public Source {
 public:
  // container: the one demuxer to use, or null to let FFmpeg recognise the data.
  ContainerSource(std::unique_ptr<ByteSource> bytes, const char* container)
      : bytes_(std::move(bytes)), container_(container) {}
  // FFmpeg's free functions accept null members, so a source whose open failed part-way is torn
  // down the same way; the AVIO buffer freed is the one the context holds now.
  ~ContainerSource() override {
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    if (io_) av_free(io_->buffer);
    avio_context_free(&io_);
  }

  bool open() {
    static std::once_flag quiet;
    // Silences FFmpeg's logging once for the whole process.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    const AVInputFormat* demuxer = container_ ? av_find_input_format(container_) : nullptr;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBuffer));
    // A named demuxer missing from this FFmpeg build fails the open.
    if ((container_ && !demuxer) || !buffer) {
      av_free(buffer);
      return false;
    }
    // Read-only context (write flag 0, no write callback) whose opaque pointer is the ByteSource.
    io_ = avio_alloc_context(buffer, kIoBuffer, 0, bytes_.get(), readPacket, nullptr, seekBytes);
    format_ = avformat_alloc_context();
    if (!io_ || !format_) {
      // Once io_ exists it holds the buffer, and the destructor frees it.
      if (!io_) av_free(buffer);
      return false;
    }
    format_->pb = io_;
    // A null demuxer lets FFmpeg probe the data.
    if (avformat_open_input(&format_, nullptr, demuxer, nullptr) < 0) return false;  // frees format_
    if (avformat_find_stream_info(format_, nullptr) < 0) return false;
    const AVCodec* decoder = nullptr;
    // Sets decoder for the chosen stream and returns its index, negative when no audio stream
    // exists.
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) return false;
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) < 0) return false;
    if (avcodec_open2(codec_, decoder, nullptr) < 0) return false;
    const int channels = codec_->ch_layout.nb_channels;
    // Up to 8 channels, the size of the per-sample buffer in read.
    if (codec_->sample_rate < 1 || codec_->sample_rate > 768000 || channels < 1 || channels > 8) return false;
    rate_ = codec_->sample_rate;
    channels_ = foldedChannels(channels);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    return frame_ && packet_;
  }

  // Copies samples out of the current decoded frame, pulling the next frame when it runs out;
  // returns fewer frames than asked at the end or after a failure.
  long read(float* out, long frames) override {
    long done = 0;
    while (done < frames) {
      if (framePos_ < frameSamples_) {
        // Capped at 8 so the channels fit the wide buffer.
        const int ch = std::min(frame_->ch_layout.nb_channels, 8);
        for (; framePos_ < frameSamples_ && done < frames; ++framePos_, ++done) {
          float wide[8];
          for (int c = 0; c < ch; ++c) wide[c] = sampleAt(frame_, c, framePos_, frame_->ch_layout.nb_channels);
          // Mono output takes the first channel; mono input is copied to both sides.
          if (channels_ == 1) out[done] = wide[0];
          else if (ch == 1) out[2 * done] = out[2 * done + 1] = wide[0];
          else foldChannels(wide, ch, out + 2 * done, 1);
        }
        // Loops back so a frame that just ran out is replaced by nextFrame.
        continue;
      }
      if (!nextFrame()) break;
    }
    return done;
  }

  bool rewind() override {
    // Seeks the chosen stream to timestamp 0, taking the nearest keyframe at or before it.
    if (av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Flushing drops frames still buffered from the old position, and clearing draining_ lets the
    // end be reached again.
    avcodec_flush_buffers(codec_);
    framePos_ = frameSamples_ = 0;
    draining_ = false;
    return true;
  }

 private:
  // Offers a decoded frame first; when the decoder wants input it reads the next packet, and once
  // packets run out sends null to drain it, ending at AVERROR_EOF.
  bool nextFrame() {
    for (;;) {
      int result = avcodec_receive_frame(codec_, frame_);
      if (result == 0) {
        framePos_ = 0;
        // A frame with no channels counts as empty, so read skips it.
        frameSamples_ = frame_->ch_layout.nb_channels >= 1 ? frame_->nb_samples : 0;
        return true;
      }
      if (result == AVERROR_EOF) return false;
      if (result != AVERROR(EAGAIN)) {
        failed_ = true;
        return false;
      }
      // Draining and still asking for input means nothing more will come.
      if (draining_) return false;
      result = av_read_frame(format_, packet_);
      if (result < 0) {
        draining_ = true;
        avcodec_send_packet(codec_, nullptr);
        continue;
      }
      // Packets of other streams are skipped; every packet is unreferenced so packet_ can be
      // reused.
      if (packet_->stream_index == stream_ && avcodec_send_packet(codec_, packet_) < 0) {
        av_packet_unref(packet_);
        failed_ = true;
        return false;
      }
      av_packet_unref(packet_);
    }
  }

  static constexpr int kIoBuffer = 32768;
  std::unique_ptr<ByteSource> bytes_;
  const char* container_;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  int stream_ = -1;
  // framePos_ is the next sample of frame_ to copy, frameSamples_ how many it holds.
  int framePos_ = 0, frameSamples_ = 0;
  bool draining_ = false;
};

}  // namespace

namespace {

// Null when opening fails; the half-built source is destroyed with its resources.
std::unique_ptr<Source> openContainer(std::unique_ptr<ByteSource> bytes, const char* container) {
  auto source = std::make_unique<ContainerSource>(std::move(bytes), container);
  if (!source->open()) return nullptr;
  return source;
}

}  // namespace

// Only the ASF demuxer is tried.
std::unique_ptr<Source> openAsf(std::unique_ptr<ByteSource> bytes) { return openContainer(std::move(bytes), "asf"); }

// A null container lets FFmpeg recognise the format.
std::unique_ptr<Source> openMovieTrack(std::unique_ptr<ByteSource> bytes) {
  return openContainer(std::move(bytes), nullptr);
}

}  // namespace snd
