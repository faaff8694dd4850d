// Movies: opened on the display, which owns them (a change of display closes them all),
// drawn into the current buffer. A handle that is not a live movie raises
// "Movie does not exist".
#include <string>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "gx/clock.h"
#include "graphics_module.h"

namespace qd::commands::graphics {
namespace {

gxMovie* movieArg(int handle) { return handles().get<gxMovie>(handle, HandleKind::Movie, "Movie does not exist"); }

int OpenMovie(qdStr* file) {
  gxMovie* movie = display()->openMovie(strTake(file));
  if (!movie) return 0;
  const int handle = handles().add(HandleKind::Movie, movie);
  state().movies.insert(handle);
  return handle;
}

// Negative sizes are the movie's own.
int DrawMovie(int handle, int x, int y, int w, int h) {
  gxMovie* movie = movieArg(handle);
  if (w < 0) w = movie->width();
  if (h < 0) h = movie->height();
  const bool drawn = movie->draw(*state().buffer, x, y, w, h, runClockMillis());
  processEvents();
  return drawn;
}

int MovieWidth(int handle) { return movieArg(handle)->width(); }
int MovieHeight(int handle) { return movieArg(handle)->height(); }
int MoviePlaying(int handle) { return movieArg(handle)->playing(); }

void CloseMovie(int handle) {
  gxMovie* movie = movieArg(handle);
  handles().remove(handle);
  state().movies.erase(handle);
  display()->closeMovie(movie);
}

const SymbolEntry kMovieSymbols[] = {
    {"%OpenMovie$file", QD_COMMAND(OpenMovie)},
    {"%DrawMovie%movie%x=0%y=0%w=-1%h=-1", QD_COMMAND(DrawMovie)},
    {"%MovieWidth%movie", QD_COMMAND(MovieWidth)},
    {"%MovieHeight%movie", QD_COMMAND(MovieHeight)},
    {"%MoviePlaying%movie", QD_COMMAND(MoviePlaying)},
    {"CloseMovie%movie", QD_COMMAND(CloseMovie)},
};

}  // namespace

std::span<const SymbolEntry> movieSymbols() { return kMovieSymbols; }

}  // namespace qd::commands::graphics
