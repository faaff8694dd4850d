// Peer-session latency: the round trip of a 9-byte program message (an empty text)
// over loopback. This process hosts a game through the multiplay commands
// (HostNetGame, CreateNetPlayer, SendNetMsg, RecvNetMsg) and a child process joins it
// through the session layer and sends every message straight back. The child is
// member, the parent is hub, so each trip crosses the hub's checks once each way.
// Figures: median, 99th percentile and mean, in microseconds, reliable and not.
// Target: a median under 1 ms.
#include <signal.h>
#include <sys/wait.h>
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
#include "net/session.h"

namespace {

constexpr int kTrips = 3000;
constexpr int kWarmUp = 200;
using Clock = std::chrono::steady_clock;

// Every text passed is empty, which a null string is: the session's name, the player's
// and the messages'.
struct Commands {
  int (*host)(void*);
  int (*createPlayer)(void*);
  int (*send)(int, void*, int, int, int);
  int (*receive)();
  int (*type)();
  int (*from)();
} commands;

// The child: joins, makes a player and answers every program message to its sender.
[[noreturn]] void echo(const std::string& address) {
  std::unique_ptr<qd::net::Session> session;
  for (int tries = 0; !session && tries < 100; ++tries)
    session = qd::net::Session::join(address, [](const qd::net::SessionListing&) { return true; }, 1000);
  if (!session) _exit(1);
  const uint32_t me = session->createPlayer("echo");
  for (;;) {
    qd::net::SessionEvent ev;
    if (!session->receive(ev)) continue;
    if (ev.kind == qd::net::SessionEvent::SessionLost) _exit(0);
    if (ev.kind != qd::net::SessionEvent::Program) continue;
    std::vector<uint8_t> back(ev.bytes);
    std::copy(back.begin(), back.begin() + 4, back.begin() + 4);  // to the sender
    for (int i = 0; i < 4; ++i) back[size_t(i)] = uint8_t(me >> (8 * i));
    session->send(back.data(), back.size(), ev.bytes[8] == 1);
  }
}

std::vector<double> trips[2];
bool answered = true;

void program() {
  if (commands.host(nullptr) != 2) {
    answered = false;
    return;
  }
  const int me = commands.createPlayer(nullptr);
  int other = 0;
  const auto start = Clock::now();
  while (other == 0 && Clock::now() - start < std::chrono::seconds(20))
    if (commands.receive() && commands.type() == 100) other = commands.from();
  if (other == 0) {
    answered = false;
    return;
  }
  for (int reliable = 1; reliable >= 0; --reliable) {
    const int type = reliable ? 1 : 2;
    for (int trip = 0; trip < kWarmUp + kTrips && answered; ++trip) {
      const auto sent = Clock::now();
      commands.send(type, nullptr, me, other, reliable);
      for (;;) {
        if (commands.receive() && commands.type() == type) break;
        if (Clock::now() - sent > std::chrono::seconds(2)) break;  // a lost unreliable message
      }
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
      if (us > 2e6 && reliable) answered = false;
      if (trip >= kWarmUp) trips[reliable].push_back(us);
    }
  }
}

void report(const char* name, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  double sum = 0;
  for (double x : v) sum += x;
  const double median = v[v.size() / 2];
  std::printf("%-24s %10.0f %10.0f %10.0f %8s%s\n", name, median, v[v.size() * 99 / 100], sum / double(v.size()), "1000",
              median < 1000 ? "" : "  (over)");
}

}  // namespace

int main() {
  const int port = qd::net::Session::defaultPort();
  const pid_t child = fork();
  if (child == 0) echo("127.0.0.1:" + std::to_string(port));

  RuntimeService* service = runtimeGetRuntime();
  const qd::bench::CommandTable table(*service);
  table.bind(commands.host, "%HostNetGame$game_name");
  table.bind(commands.createPlayer, "%CreateNetPlayer$name");
  table.bind(commands.send, "%SendNetMsg%type$msg%from_player%to_player=0%reliable=1");
  table.bind(commands.receive, "%RecvNetMsg");
  table.bind(commands.type, "%NetMsgType");
  table.bind(commands.from, "%NetMsgFrom");

  QuietDebugger debugger;
  service->execute(program, "", &debugger);
  service->shutdown();
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  if (!answered || trips[1].empty()) {
    std::fprintf(stderr, "peer_latency: the echo did not answer\n");
    return 1;
  }
  std::printf("peer_latency: round trip of a 9-byte message over loopback, %d trips (microseconds)\n", kTrips);
  std::printf("%-24s %10s %10s %10s %8s\n", "", "median", "p99", "mean", "target");
  report("reliable", trips[1]);
  report("unreliable", trips[0]);
  return 0;
}
