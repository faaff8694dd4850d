// velmar: the command-line tool that builds, lists, extracts and checks VLM archives.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "archive.h"
#include "files.h"
#include "os/files.h"
#include "os/path_resolve.h"
#include "names.h"

namespace velmar {
namespace {

// Exit status for runtime failures; 2 is kept for command-line mistakes.
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

const char kUsage[] =
    "usage: velmar add ARCHIVE FILE... [--key K] [--encrypt]\n"
    "       velmar list ARCHIVE\n"
    "       velmar extract ARCHIVE [NAME...] [-C DIR] [--key K]\n"
    "       velmar test ARCHIVE [--key K]\n";

// Filled by parse: key from --key, folder from -C, encrypt from --encrypt, and every other word
// after the archive goes into operands.
struct Arguments {
  std::string command, archive, key, folder;
  std::vector<std::string> operands;
  bool encrypt = false;
};

// Prints the problem and the usage text, and returns 2 so callers can return it as the exit
// status.
int usage(const char* problem) {
  std::fprintf(stderr, "velmar: %s\n%s", problem, kUsage);
  return kUsageError;
}

// Always returns 1, which lets callers write "return fail(...)", and extract turns it into a false
// flag.
int fail(const std::string& message) {
  std::fprintf(stderr, "velmar: %s\n", message.c_str());
  return kFailure;
}

// Options a command accepts, and whether each takes a value.
struct Option {
  const char* name;
  bool takesValue;
  // Member of Arguments that receives the option's value; --encrypt has none because it only sets
  // the flag.
  std::string Arguments::*value;
  // Space-separated command names; parse accepts the option only when the command name occurs in
  // this text.
  const char* commands;
};

const Option kOptions[] = {
    {"--key", true, &Arguments::key, "add extract test"},
    {"-C", true, &Arguments::folder, "extract"},
    {"--encrypt", false, nullptr, "add"},
};

bool parse(int argc, char** argv, Arguments& args, std::string& problem) {
  if (argc < 3) {
    problem = "missing command or archive";
    return false;
  }
  args.command = argv[1];
  args.archive = argv[2];
  // Options and operands may be mixed in any order after the archive.
  for (int i = 3; i < argc; ++i) {
    const std::string word = argv[i];
    const Option* option = nullptr;
    for (const Option& o : kOptions)
      if (word == o.name) option = &o;
    if (!option) {
      // A word starting with '-' that matches no option is rejected, so operands cannot begin with
      // '-'.
      if (!word.empty() && word[0] == '-') {
        problem = "unknown option " + word;
        return false;
      }
      args.operands.push_back(word);
      continue;
    }
    // For example, "list ARCHIVE --key K" fails because "list" is not part of "add extract test".
    if (!std::strstr(option->commands, args.command.c_str())) {
      problem = word + " does not apply to " + args.command;
      return false;
    }
    if (!option->takesValue) {
      // --encrypt is the only option without a value.
      args.encrypt = true;
    } else if (++i < argc) {
      args.*(option->value) = argv[i];
    } else {
      problem = word + " needs a value";
      return false;
    }
  }
  return true;
}

// Opens the archive and walks it; `visit` returns false to stop. Reports damage.
int walk(const std::string& path, const std::function<bool(ArchiveReader&, const Entry&)>& visit) {
  FileSource file;
  if (!file.open(qd::resolvePath(path))) return fail("cannot read " + path);
  // EXE or SCR names tell the reader that the archive is appended to a program file.
  ArchiveReader reader(file, isAppendedArchiveName(path));
  if (!reader.start() || !reader.hasVelmarLine()) return fail(path + " is not a velmar archive");
  Entry entry;
  while (reader.next(entry))
    if (!visit(reader, entry)) break;
  // Checked even when visit stopped the walk early, so damage seen up to that point is still
  // reported.
  if (!reader.problem().empty()) return fail(path + " is damaged: " + reader.problem());
  return 0;
}

int add(const Arguments& args) {
  if (args.operands.empty()) return usage("add needs at least one file");
  if (isAppendedArchiveName(args.archive)) return fail("cannot add to an archive inside a program file");
  std::vector<uint8_t> entries;
  std::vector<std::string> report;
  for (const std::string& file : args.operands) {
    std::vector<uint8_t> data;
    // Any failure returns before appendEntries runs, so the archive is changed only when every
    // file could be prepared.
    if (!qd::readWholeFile(qd::resolvePath(file), data)) return fail("cannot read " + file + "; nothing added");
    const std::string name = shortFilename(file);
    if (!isSafeEntryName(name) || !isStorableName(name)) return fail("cannot store the name of " + file);
    // Sizes must fit in 32 bits.
    if (data.size() > UINT32_MAX) return fail(file + " is too large for an archive");
    uint32_t compressedSize = 0;
    const std::vector<uint8_t> entry = buildEntry(name, data, args.key, args.encrypt, compressedSize);
    entries.insert(entries.end(), entry.begin(), entry.end());
    char line[512];
    std::snprintf(line, sizeof line, "added %s: %zu bytes, %s %u", name.c_str(), data.size(),
                  compressedSize ? "packed to" : "stored", compressedSize ? compressedSize : unsigned(data.size()));
    report.push_back(line);
  }
  // A non-null result is the error text, and the report lines are printed only after the append
  // succeeds.
  if (const char* problem = appendEntries(qd::resolvePath(args.archive), entries))
    return fail(args.archive + ": " + problem);
  for (const std::string& line : report) std::printf("%s\n", line.c_str());
  return 0;
}

int list(const Arguments& args) {
  if (!args.operands.empty()) return usage("list takes no names");
  std::printf("%-32s %12s %12s %6s %9s %6s\n", "name", "size", "stored", "packed", "encrypted", "ratio");
  return walk(args.archive, [](ArchiveReader&, const Entry& e) {
    // Stored size as a percentage of the original size: 50 stored of 200 gives 25.0%, and an empty
    // entry shows 100%.
    const double ratio = e.unpackedSize ? 100.0 * e.storedSize / e.unpackedSize : 100.0;
    std::printf("%-32s %12u %12u %6s %9s %5.1f%%\n", e.name.c_str(), e.unpackedSize, e.storedSize,
                e.packed ? "yes" : "no", e.encrypted ? "yes" : "no", ratio);
    return true;
  });
}

bool extractEntry(ArchiveReader& reader, const Entry& entry, const Arguments& args) {
  // The name comes from the archive file, so a name with a separator, ".." or NUL is refused
  // before anything is written.
  if (!isSafeEntryName(entry.name)) {
    fail("skipping \"" + entry.name + "\": its name would leave the destination folder");
    return false;
  }
  std::vector<uint8_t> data;
  if (const char* error = reader.load(entry, args.key, data)) {
    fail(entry.name + ": " + error);
    return false;
  }
  // Without -C, files go to the current directory.
  const std::string folder = args.folder.empty() ? "." : args.folder;
  const std::string output = qd::resolvePath(folder + "/" + entry.name);
  if (!replaceFile(output, data)) {
    fail("cannot write " + output);
    return false;
  }
  return true;
}

int extract(const Arguments& args) {
  std::vector<bool> found(args.operands.size());
  std::vector<std::string> done;
  bool ok = true;
  const int walked = walk(args.archive, [&](ArchiveReader& reader, const Entry& entry) {
    bool wanted = args.operands.empty();
    for (size_t i = 0; i < args.operands.size(); ++i) {
      // found[i] makes each requested name match only one entry.
      if (!found[i] && sameEntryName(args.operands[i], entry.name)) wanted = found[i] = true;
    }
    // Entries whose names differ only in case from one already extracted are skipped, so only the
    // first is written.
    for (const std::string& name : done) wanted = wanted && !sameEntryName(name, entry.name);  // first one wins
    if (wanted) {
      // Extraction comes before "&& ok", so later entries are still extracted after an earlier one
      // failed.
      ok = extractEntry(reader, entry, args) && ok;
      done.push_back(entry.name);
    }
    return true;
  });
  for (size_t i = 0; i < args.operands.size(); ++i)
    if (!found[i]) ok = fail(args.operands[i] + " is not in " + args.archive) == 0;
  // For example, an intact archive with one missing name exits with 1.
  return walked != 0 || !ok ? kFailure : 0;
}

int test(const Arguments& args) {
  if (!args.operands.empty()) return usage("test takes no names");
  size_t good = 0, bad = 0;
  const int walked = walk(args.archive, [&](ArchiveReader& reader, const Entry& entry) {
    std::vector<uint8_t> data;
    if (const char* error = reader.load(entry, args.key, data)) {
      fail(entry.name + ": " + error);
      ++bad;
    } else {
      ++good;
    }
    return true;
  });
  // Printed even when the walk reported damage, counting only the entries reached before it.
  std::printf("%zu entries good, %zu bad\n", good, bad);
  return walked != 0 || bad ? kFailure : 0;
}

struct Command {
  const char* name;
  int (*run)(const Arguments&);
};

const Command kCommands[] = {{"add", add}, {"list", list}, {"extract", extract}, {"test", test}};

}  // namespace
}  // namespace velmar

int main(int argc, char** argv) {
  using namespace velmar;
  Arguments args;
  std::string problem;
  if (!parse(argc, argv, args, problem)) return usage(problem.c_str());
  // Options were already checked against this name, so an unknown command can reach this point.
  for (const Command& command : kCommands)
    if (args.command == command.name) return command.run(args);
  return usage(("unknown command " + args.command).c_str());
}
