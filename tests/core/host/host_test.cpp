// An outside host steering a run from another thread: pause, resume and end requests.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "abi/host_link.h"
#include "os/files.h"

namespace {

// Records every debugger call in order, and lets the steering thread wait for one.
class RecordingDebugger final : public Debugger {
 public:
  // Only resume, pause, log and message calls are recorded. Statement, enter and leave calls are
  // ignored so the event list stays short and checkable.
  void onResume() override { record("resume"); }
  void onPause() override { record("pause"); }
  void onStatement(int, int) override {}
  void onEnter(int, int, int) override {}
  void onLeave() override {}
  void onLog(const char* text) override { record(std::string("log ") + text); }
  void onMessage(const char* text, bool serious) override { record(std::string(serious ? "error " : "message ") + text); }

  // Waits up to 20 seconds for the event to appear anywhere in the list. On a timeout it returns
  // false, so the host thread stops steering instead of blocking.
  bool waitFor(const std::string& event) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] {
      for (const auto& e : events_) if (e == event) return true;
      return false;
    });
  }
  size_t count(const std::string& event) {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const auto& e : events_) n += e == event;
    return n;
  }
  std::vector<std::string> events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }

 private:
  // The notification is sent while the lock is held, waking any waitFor so it can rescan the list.
  void record(std::string event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
    changed_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

TEST(Host, PausesResumesAndEndsTheProgram) {
  RuntimeService* service = runtimeGetRuntime();
  std::string image;
  ASSERT_TRUE(qd::readWholeFile(STOP_LOOP_MODULE, image));
  qd::LinkResult linked = qd::linkImage(image, *service);
  ASSERT_EQ(linked.status, qd::LinkResult::Status::Ok);

  RecordingDebugger debugger;
  // The steering thread runs while execute blocks this thread. Each request is sent only after the
  // event that the previous step produced has been recorded.
  std::thread host([&] {
    // Stop pauses; only the host's resume lets it return.
    if (!debugger.waitFor("pause")) return;
    service->requestResume();
    if (!debugger.waitFor("log resumed from Stop")) return;
    service->requestPause();
    while (debugger.count("pause") < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    service->requestResume();
    while (debugger.count("resume") < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    service->requestEnd();
  });
  // Runs the linked program on this thread and returns once the host's end request stops it.
  service->execute(reinterpret_cast<RuntimeService::Entry>(linked.entry), "", &debugger);
  host.join();

  // The end request adds no event, so the list ends at the second resume.
  const std::vector<std::string> expected = {"log started", "pause", "resume", "log resumed from Stop", "pause", "resume"};
  EXPECT_EQ(debugger.events(), expected);
}

}  // namespace
