// Movie benchmark: the CPU time of playing a 640x480, 30 frames-a-second video (the
// movie fixture vga.mp4, 10 seconds) drawn into a 640x480 canvas at 60 draws a second,
// as a share of one core: decoding and scaling on the movie's thread and the copies of
// DrawMovie, the whole process's CPU time. The clock is simulated, so the figure is the
// work itself, not waiting. Target: under 25% of a core.
//
//   movie_bench [VIDEO]   (default: the fixture in the build folder)
#include <time.h>

#include <cstdio>
#include <memory>
#include <string>

#include "gx/gxcanvas.h"
#include "gx/gxmovie.h"

namespace {

double processSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : MOVIE_FIXTURE;
  gxCanvas canvas(std::make_shared<gxSurface>(640, 480, PixelFormat::xrgb8888()), 0, nullptr);
  double best = 1e9;
  int draws = 0;
  double videoSeconds = 0;
  for (int round = 0; round < 3; ++round) {
    const double start = processSeconds();
    std::unique_ptr<gxMovie> movie = gxMovie::open(path, 0);
    if (!movie) {
      std::fprintf(stderr, "movie_bench: cannot open %s\n", path.c_str());
      return 2;
    }
    draws = 0;
    while (movie->draw(canvas, 0, 0, movie->width(), movie->height(), int64_t(draws) * 1000 / 60)) ++draws;
    movie.reset();
    best = std::min(best, processSeconds() - start);
    videoSeconds = draws / 60.0;
  }
  const double share = best / videoSeconds;
  std::printf("movie_bench: %s, %d draws (%.1f s of video) in %.3f s of CPU, best of 3\n", path.c_str(), draws,
              videoSeconds, best);
  std::printf("share of one core: %.1f%% (target under 25%%)%s\n", share * 100, share < 0.25 ? "" : "  (over)");
  return 0;
}
