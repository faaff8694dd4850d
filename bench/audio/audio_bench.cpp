// Mixer cost and latency. Prints the CPU time the engine spends (mixing, decoding and
// synthesis, all threads) per second of audio for three loads and all of them together:
// 64 looping channels placed in 3D (the listener moving), one MIDI song, and one Ogg
// Vorbis stream; then the time from play to the first frame leaving the mixer on the
// real-time (null) output.
//   build-audio/bin/audio_bench [FIXTURE_FOLDER]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "sound/engine.h"

namespace {

std::string folder = AUDIO_FIXTURES;

double processSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Load {
  bool channels3D, midi, ogg;
};

// CPU seconds per second of audio, rendering `seconds` in device-sized blocks.
double costOf(const Load& load, double seconds) {
  snd::Options options;
  options.output = snd::Output::Pull;
  auto engine = snd::createEngine(options);
  std::vector<int> voices;
  if (load.channels3D) {
    snd::Sample* sample = engine->loadSample(folder + "/sine_short.wav", snd::kModeForceMono);
    engine->setLoopMode(sample, 2);
    for (int i = 0; i < 64; ++i) {
      int channel = engine->play(sample);
      float angle = float(i) * 0.1f;
      engine->set3D(channel, {10 * std::cos(angle), 0, 10 * std::sin(angle)}, {1, 0, 0});
      engine->setFrequency(channel, 30000 + 300 * i);  // every voice resamples
      voices.push_back(channel);
    }
  }
  if (load.midi) engine->playSong(engine->loadSong(folder + "/tone.mid"));
  if (load.ogg) {
    snd::Stream* stream = engine->openStream(folder + "/long.ogg", 0);
    if (!stream) {
      std::fprintf(stderr, "no %s/long.ogg\n", folder.c_str());
      std::exit(1);
    }
    engine->playStream(stream);
  }
  const int block = 512, blocks = int(seconds * engine->rate() / block);
  std::vector<float> out(2 * block);
  const double start = processSeconds();
  for (int b = 0; b < blocks; ++b) {
    if (load.channels3D && b % 4 == 0) {  // a 3D update every 46 ms, as a game's frames do
      float t = float(b) * 0.01f;
      engine->setListener({std::sin(t), 0, std::cos(t)}, {1, 0, 0}, {std::cos(t), 0, std::sin(t)}, {0, 1, 0});
      engine->update3D();
    }
    engine->render(out.data(), block);
  }
  return (processSeconds() - start) / (double(blocks) * block / engine->rate());
}

// Milliseconds from play to the first mixed frame, on the real-time null output.
std::vector<double> latencies(int plays) {
  snd::Options options;
  options.output = snd::Output::Null;
  auto engine = snd::createEngine(options);
  snd::Sample* sample = engine->loadSample(folder + "/sine_short.wav", snd::kMode2D);
  std::vector<double> ms;
  for (int i = 0; i < plays; ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(3217 * (i % 7)));  // land anywhere in a block
    const auto before = std::chrono::steady_clock::now();
    int channel = engine->play(sample);
    while (!engine->firstMixed(channel)) std::this_thread::sleep_for(std::chrono::microseconds(100));
    const int64_t startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(before.time_since_epoch()).count();
    ms.push_back(double(engine->firstMixed(channel) - startNs) / 1e6);
    engine->stop(channel);
  }
  std::sort(ms.begin(), ms.end());
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) folder = argv[1];
  const double seconds = 20;
  const struct {
    const char* name;
    Load load;
  } loads[] = {
      {"64 channels in 3D", {true, false, false}},
      {"one MIDI song", {false, true, false}},
      {"one Ogg stream", {false, false, true}},
      {"all three together", {true, true, true}},
  };
  std::printf("CPU time per second of audio (%g s rendered each, 44,100 Hz stereo):\n", seconds);
  double together = 0;
  for (const auto& l : loads) {
    const double cost = costOf(l.load, seconds);
    std::printf("  %-20s %7.3f ms/s  = %5.2f%% of one core\n", l.name, cost * 1000, cost * 100);
    together = cost;
  }
  std::printf("  target: under 5%% of one core together; ratio to target %.2f\n", together * 100 / 5.0);
  const auto ms = latencies(40);
  const double median = ms[ms.size() / 2], worst = ms.back();
  std::printf("PlaySound to first mixed frame (null output, 512-frame blocks = %.1f ms):\n", 512 * 1000.0 / 44100);
  std::printf("  median %.2f ms, worst %.2f ms; target under 30 ms; ratio to target %.2f\n", median, worst, worst / 30.0);
  std::printf("  (a device adds its own buffer: 512 frames, %.1f ms, with SDL at the default settings)\n", 512 * 1000.0 / 44100);
  return 0;
}
