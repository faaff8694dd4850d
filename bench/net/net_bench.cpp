// TCP benchmark: 256 MB over loopback in 1 MB pieces, sent with WriteBytes and received
// with ReadBytes, against a plain C++ socket pair (send and recv of the same pieces).
//
// The other end of every transfer is a plain socket on a thread of its own, so the
// figures compare one side at a time: WriteBytes into a plain reader against a plain
// writer into the same reader, and a plain writer into ReadBytes against the same writer
// into a plain reader. Figures are throughput by the wall clock (both ends work at
// once), the best of alternating rounds. Target: within 1.2x of the plain pair.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "abi/host.h"
#include "bench/support/commands.h"

namespace {

constexpr int kPiece = 1 << 20;
constexpr int kPieces = 256;
constexpr int kRounds = 7;

struct Commands {
  int (*createServer)(int);
  void (*closeServer)(int);
  int (*accept)(int);
  void (*timeouts)(int, int);
  int (*createBank)(int);
  int (*writeBytes)(int, int, int, int);
  int (*readBytes)(int, int, int, int);
} commands;

int freePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(fd);
  return ntohs(a.sin_port);
}

// A plain connected pair: [0] connects, [1] is accepted.
void plainPair(int port, int fds[2]) {
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  const int on = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(port));
  ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(listener, 1);
  fds[0] = ::socket(AF_INET, SOCK_STREAM, 0);
  ::connect(fds[0], reinterpret_cast<sockaddr*>(&a), sizeof a);
  fds[1] = ::accept(listener, nullptr, nullptr);
  ::close(listener);
  for (int i = 0; i < 2; ++i) ::setsockopt(fds[i], IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

std::vector<char> plainBuffer(kPiece, 7);

void plainSend(int fd) {
  for (int p = 0; p < kPieces; ++p)
    for (int sent = 0; sent < kPiece;) {
      const ssize_t n = ::send(fd, plainBuffer.data() + sent, size_t(kPiece - sent), 0);
      if (n <= 0) return;
      sent += int(n);
    }
}

void plainReceive(int fd) {
  std::vector<char> buffer(kPiece);
  for (int p = 0; p < kPieces; ++p)
    for (int got = 0; got < kPiece;) {
      const ssize_t n = ::recv(fd, buffer.data() + got, size_t(kPiece - got), 0);
      if (n <= 0) return;
      got += int(n);
    }
}

double seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One round of each of the four transfers; the best time of each is kept.
double best[4] = {1e9, 1e9, 1e9, 1e9};
bool allArrived = true;

void program() {
  const int bank = commands.createBank(kPiece);
  commands.timeouts(10000, 10000);
  for (int round = 0; round < kRounds; ++round) {
    // Ours, with a plain socket at the other end.
    const int port = freePort();
    const int server = commands.createServer(port);
    int peer = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    ::connect(peer, reinterpret_cast<sockaddr*>(&a), sizeof a);
    const int stream = commands.accept(server);

    auto start = std::chrono::steady_clock::now();
    std::thread reader(plainReceive, peer);
    for (int p = 0; p < kPieces; ++p) allArrived &= commands.writeBytes(bank, stream, 0, kPiece) == kPiece;
    reader.join();
    best[0] = std::min(best[0], seconds(start));

    start = std::chrono::steady_clock::now();
    std::thread writer(plainSend, peer);
    for (int p = 0; p < kPieces; ++p) allArrived &= commands.readBytes(bank, stream, 0, kPiece) == kPiece;
    writer.join();
    best[1] = std::min(best[1], seconds(start));
    ::close(peer);
    commands.closeServer(server);

    // The plain pair.
    int fds[2];
    plainPair(freePort(), fds);
    start = std::chrono::steady_clock::now();
    std::thread plainReader(plainReceive, fds[1]);
    plainSend(fds[0]);
    plainReader.join();
    best[2] = std::min(best[2], seconds(start));
    start = std::chrono::steady_clock::now();
    std::thread plainWriter(plainSend, fds[0]);
    plainReceive(fds[1]);
    plainWriter.join();
    best[3] = std::min(best[3], seconds(start));
    ::close(fds[0]);
    ::close(fds[1]);
  }
}

}  // namespace

int main() {
  RuntimeService* service = runtimeGetRuntime();
  const qd::bench::CommandTable table(*service);
  table.bind(commands.createServer, "%CreateTCPServer%port");
  table.bind(commands.closeServer, "CloseTCPServer%tcp_server");
  table.bind(commands.accept, "%AcceptTCPStream%tcp_server");
  table.bind(commands.timeouts, "TCPTimeouts%read_millis%accept_millis");
  table.bind(commands.createBank, "%CreateBank%size=0");
  table.bind(commands.writeBytes, "%WriteBytes%bank%file%offset%count");
  table.bind(commands.readBytes, "%ReadBytes%bank%file%offset%count");

  QuietDebugger debugger;
  service->execute(program, "", &debugger);
  service->shutdown();
  if (!allArrived) {
    std::fprintf(stderr, "net_bench: a transfer came short\n");
    return 1;
  }

  const double megabytes = double(kPiece) * kPieces / (1 << 20);
  std::printf("net_bench: %.0f MB over loopback in 1 MB pieces (MB/s by the wall clock, best of %d)\n", megabytes,
              kRounds);
  std::printf("%-30s %10s %10s %8s %8s\n", "", "commands", "plain", "ratio", "target");
  const char* names[2] = {"WriteBytes vs send", "ReadBytes  vs recv"};
  bool met = true;
  for (int i = 0; i < 2; ++i) {
    const double ratio = best[i] / best[i + 2];
    met &= ratio <= 1.2;
    std::printf("%-30s %10.0f %10.0f %7.2fx %7.1fx%s\n", names[i], megabytes / best[i], megabytes / best[i + 2], ratio,
                1.2, ratio <= 1.2 ? "" : "  (over)");
  }
  std::printf("%s\n", met ? "all within target" : "some over target");
  return 0;
}
