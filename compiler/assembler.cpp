// Either the built-in assembler, or `as` run in a private temporary folder with its
// object converted to a module image.
#include "assembler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "abi/elf_module.h"
#include "os/files.h"
#include "x86_assembler.h"

// The process environment, handed unchanged to `as` so that it is looked up and run with the
// compiler's own PATH and settings.
extern char** environ;

namespace qbc {
namespace {

namespace fs = std::filesystem;

// Truncates or creates the file; the stream state after the write reports a failure to open as
// well as a short write.
bool writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), std::streamsize(text.size()));
  return bool(out);
}

// The result of readWholeFile is not looked at: a file that cannot be read gives whatever text it
// left, and the callers treat an empty text as nothing there.
std::string readFile(const fs::path& path) {
  std::string text;
  qd::readWholeFile(path.string(), text);
  return text;
}

// Runs `as` with its diagnostics in `log`; true when it succeeded.
bool runAssembler(const fs::path& source, const fs::path& object, const fs::path& log) {
  std::string src = source.string(), obj = object.string(), logPath = log.string();
  // `--64` asks for 64-bit output; posix_spawnp takes a non-const argument array, hence the
  // const_cast at the call.
  const char* argv[] = {"as", "--64", "-o", obj.c_str(), src.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only descriptor 2 is redirected, so the log holds what `as` writes to stderr, created with
  // owner-only permissions; stdout stays the compiler's.
  posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid;
  int rc = posix_spawnp(&pid, "as", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The spawn itself failed, for instance with no `as` on PATH; nothing ran, so there is no child
  // to wait for.
  if (rc != 0) return false;
  int status = 0;
  // Retries when a signal interrupts the wait, so the status is not read before the child has
  // ended.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal, or one exiting with any nonzero code, counts as a failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string assembleWithGnuAs(const std::string& assembly, std::string* error) {
  // mkdtemp replaces the trailing XXXXXX in place, so after the call `pattern` names the new
  // folder, which it creates readable only by its owner.
  std::string pattern = (fs::temp_directory_path() / "qbc.XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    *error = "cannot create a temporary folder";
    return {};
  }
  fs::path dir(pattern);
  std::string image;
  if (!writeFile(dir / "module.s", assembly)) {
    *error = "cannot write the assembly to " + dir.string();
  } else if (!runAssembler(dir / "module.s", dir / "module.o", dir / "as.log")) {
    std::string log = readFile(dir / "as.log");
    *error = "the assembler failed" + (log.empty() ? std::string(" (is 'as' installed?)") : ":\n" + log.substr(0, 2000));
  } else {
    image = qd::moduleFromElf(readFile(dir / "module.o"), error);
    // moduleFromElf can return an empty image without a message; this makes sure a failure always
    // comes with one.
    if (image.empty() && error->empty()) *error = "the object cannot be made into a module";
  }
  std::error_code ignored;
  // Runs on every path, success or not; a failure to remove the folder is ignored so it cannot
  // hide the assembly's own result.
  fs::remove_all(dir, ignored);
  return image;
}

}  // namespace

std::string assembleModule(const std::string& assembly, AssemblerKind kind, std::string* error) {
  return kind == AssemblerKind::Gnu ? assembleWithGnuAs(assembly, error) : assembleBuiltIn(assembly, error);
}

// The built-in assembler on its own thread, fed through a queue of pieces; each piece is
// freed once read, so that the next ones can reuse its memory.
struct AssemblyPipe::Worker {
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::string> pieces;
  bool closed = false;
  TextAssembler assembler;
  // Declared after every other member, so the thread starts only once the mutex, queue, flag and
  // assembler are built, since members are initialized in declaration order.
  std::thread thread{[this] { run(); }};

  void run() {
    for (;;) {
      std::string next;
      {
        std::unique_lock<std::mutex> lock(mutex);
        ready.wait(lock, [&] { return !pieces.empty() || closed; });
        // Reached only after close and with the queue empty, so every piece added before close is
        // assembled before the thread ends.
        if (pieces.empty()) return;
        next = std::move(pieces.front());
        pieces.pop_front();
      }
      // Assembles outside the lock, so add can queue more pieces meanwhile; `next` is freed at the
      // end of the iteration.
      assembler.add(next);
    }
  }

  void add(std::string piece) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      pieces.push_back(std::move(piece));
    }
    ready.notify_one();
  }

  void close() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      closed = true;
    }
    ready.notify_one();
    // The joinable check lets close run twice, as finish and then the destructor both call it.
    if (thread.joinable()) thread.join();
  }
};

AssemblyPipe::AssemblyPipe(AssemblerKind kind) : kind_(kind) {
  // GNU as gets no worker; its pieces collect in whole_ until finish.
  if (kind_ == AssemblerKind::BuiltIn) worker_ = std::make_unique<Worker>();
}

AssemblyPipe::~AssemblyPipe() {
  if (worker_) worker_->close();
}

void AssemblyPipe::add(std::string piece) {
  if (worker_) worker_->add(std::move(piece));
  else whole_ += piece;
}

std::string AssemblyPipe::finish(std::string* error) {
  if (!worker_) return assembleModule(whole_, kind_, error);
  worker_->close();
  // close has joined the thread, so the assembler is read here with no other thread still using
  // it.
  return worker_->assembler.finish(error);
}

}  // namespace qbc
