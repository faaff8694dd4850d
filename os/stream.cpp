// The abstract stream; see stream.h.
#include "os/stream.h"

namespace qd {

namespace {
// Constant-initialised, so it is in place before any constructor that sets it runs.
StreamHandles streamHandles = {nullptr, nullptr};
}  // namespace

void setStreamHandles(StreamHandles handles) { streamHandles = handles; }

Stream::Stream() : handle_(streamHandles.issue ? streamHandles.issue(this) : 0) {}

Stream::~Stream() {
  if (handle_ && streamHandles.withdraw) streamHandles.withdraw(handle_);
}

void Stream::readLine(std::string& line) {
  char c;
  while (read(&c, 1) == 1 && c != '\n')
    if (c != '\r') line += c;
}

}  // namespace qd
