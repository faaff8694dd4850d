// The cost of input handling per frame: the event pump and the device updates of a
// program that reads keys, mouse and a joystick every frame, while a script feeds 1,000
// events a second (at 60 frames a second). Prints the median CPU time per frame.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gx/frames.h"
#include "gx/gxinput.h"
#include "gx/gxruntime.h"
#include "bench/support/timing.h"

namespace {

using qd::bench::cpuMillis;

constexpr int kFrames = 1200;
constexpr int kEventsPerFrame = 17;  // about 1,000 a second at 60 frames a second
constexpr double kTargetMs = 0.1;

// Keys pressed and released, mouse moves and wheel notches, and a joystick's axis.
std::string writeScript() {
  std::string path = "/tmp/quendel_input_bench_" + std::to_string(getpid()) + ".input";
  FILE* f = std::fopen(path.c_str(), "w");
  std::fprintf(f, "0 joy 0 attach gamepad\n");
  for (int frame = 0; frame < kFrames; ++frame)
    for (int i = 0; i < kEventsPerFrame; ++i) {
      int n = frame * kEventsPerFrame + i;
      switch (n % 5) {
        case 0: std::fprintf(f, "%d key down %d\n", frame, 16 + n % 10); break;
        case 1: std::fprintf(f, "%d key up %d\n", frame, 16 + (n - 1) % 10); break;
        case 2: std::fprintf(f, "%d mouse move %d %d\n", frame, n % 400, n % 300); break;
        case 3: std::fprintf(f, "%d joy 0 axis 0 %.2f\n", frame, (n % 200) / 100.0 - 1.0); break;
        default: std::fprintf(f, "%d mouse wheel 1\n", frame); break;
      }
    }
  std::fclose(f);
  return path;
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string script = writeScript();
  setenv("QUENDEL_INPUT", script.c_str(), 1);
  QuietDebugger debugger;
  gxRuntime* rt = gxRuntime::create("", &debugger);
  if (!rt) return 1;
  std::unique_ptr<gxInput> input = gxInput::open();
  if (!input) return 1;
  rt->setInput(input.get());

  std::vector<double> times;
  int sink = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    double start = cpuMillis();
    rt->idle();
    for (int key = 16; key < 26; ++key) sink += input->keyboard().keyDown(key) + input->keyboard().keyHit(key);
    sink += int(input->mouse().axis(0) + input->mouse().axis(2));
    if (gxDevice* joy = input->joystick(0)) sink += int(joy->axis(0) * 10);
    times.push_back(cpuMillis() - start);
    qd::framePresented();
  }
  rt->setInput(nullptr);
  input.reset();
  rt->close();
  std::remove(script.c_str());

  std::sort(times.begin(), times.end());
  double median = times[times.size() / 2], p99 = times[times.size() * 99 / 100];
  std::printf("input: %d frames, %d scripted events a frame, %d queries a frame (checksum %d)\n", kFrames,
              kEventsPerFrame, 23, sink % 7);
  std::printf("input: median %.4f ms of CPU time a frame, 99th percentile %.4f ms (target %.1f ms, ratio %.2f)\n",
              median, p99, kTargetMs, median / kTargetMs);
  return 0;
}
