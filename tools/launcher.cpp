// The launcher: runs the module image appended to its own file, or the image named by
// `--module FILE`, without a debugger.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "abi/command_line.h"
#include "gx/message_box.h"
#include "abi/host_link.h"
#include "abi/module_image.h"
#include "abi/statement_place.h"
#include "os/files.h"
#include "os/private_temp.h"

namespace {

// Tracks the statement that is running so that a serious runtime message can be shown in a message
// box, prefixed with its place in the source files. Messages that are not serious are dropped.
class PlaceDebugger final : public QuietDebugger {
 public:
  explicit PlaceDebugger(std::vector<std::string> files) : files_(std::move(files)) {}
  // The file is an index into files_, which StatementPlace uses when it builds the prefix.
  void onStatement(int file, int line) override { place_.statement(file, line); }
  void onEnter(int, int, int) override { place_.enter(); }
  void onLeave() override { place_.leave(); }
  void onMessage(const char* text, bool serious) override {
    if (serious) qd::showMessageBox("Error!", (place_.prefix(files_) + text).c_str());
  }

 private:
  std::vector<std::string> files_;
  qd::StatementPlace place_;
};

}  // namespace

int main(int argc, char** argv) {
  qd::setUpPrivateTempFolder();  // TEMP and TMP for the run, removed at exit
  RuntimeService* service = runtimeGetRuntime();
  service->setInstance(nullptr);

  std::vector<char*> args(argv, argv + argc);
  std::optional<std::string> image;
  // --module is read only as the first argument. Its two argv entries are removed so that the
  // program's own command line does not contain them.
  if (argc >= 3 && std::strcmp(argv[1], "--module") == 0) {
    if (std::string bytes; qd::readWholeFile(argv[2], bytes)) image = std::move(bytes);
    args.erase(args.begin() + 1, args.begin() + 3);
  } else if (std::string self; qd::readWholeFile("/proc/self/exe", self)) {
    if (auto appended = qd::findAppendedImage(self)) image = std::string(*appended);
  }

  // An image is linked only when one was found. Otherwise the switch sees the default LinkResult.
  qd::LinkResult linked = image ? qd::linkImage(*image, *service) : qd::LinkResult{};
  switch (linked.status) {
    case qd::LinkResult::Status::BadModule:
      qd::showMessageBox("", qd::kBadModuleMessage);
      // A bad module exits with -1, which the shell sees as 255. A missing symbol exits with 0.
      std::exit(-1);
    case qd::LinkResult::Status::MissingSymbol:
      qd::showMessageBox("", (qd::kMissingSymbolMessage + linked.missingSymbol).c_str());
      std::exit(0);
    case qd::LinkResult::Status::Ok:
      break;
  }

  std::string commandLine = qd::programArguments(qd::joinArguments(int(args.size()), args.data()));
  // With no debug file names in the image, execute gets no debugger, and serious messages get no
  // place prefix.
  std::vector<std::string> files = qd::debugFileNames(*image);
  PlaceDebugger debugger(files);
  service->execute(reinterpret_cast<RuntimeService::Entry>(linked.entry), commandLine.c_str(),
                   files.empty() ? nullptr : &debugger);
  // The runtime is shut down before exit, including when the program returns normally.
  service->shutdown();
  std::exit(0);
}
