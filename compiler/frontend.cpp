// Front end: include splicing and the order of the stages.
#include "frontend.h"

#include <filesystem>
#include <set>

#include "checker.h"
#include "parser.h"
#include "library_decls.h"

namespace qbc {
namespace {

namespace fs = std::filesystem;

// One Includer serves a whole program: seen_ persists across the recursive addFile calls, so each
// normalized path is parsed at most once even when several files include it.
class Includer {
 public:
  Includer(const SourceLoader& load, Diagnostics& diags, Arena& nodes) : load_(load), diags_(diags), nodes_(nodes) {}

  // Parses `path` and appends its statements to `out`, each Include replaced by the
  // statements of the included file. A file already included is not included again.
  void addFile(const std::string& path, SourcePos from, ast::Block& out) {
    // lexically_normal makes "a/./b" and "a/x/../b" one key, but a relative and an absolute
    // spelling of the same file stay distinct.
    std::string key = fs::path(path).lexically_normal().string();
    // The path is marked before it is read, so a cycle of includes stops here instead of
    // recursing, and a file that fails to read is not tried again.
    if (!seen_.insert(key).second) return;
    std::optional<std::string> text = load_ ? load_(path) : std::nullopt;
    if (!text) {
      diags_.error(from, "cannot read the file '" + path + "'");
      return;
    }
    // The file is registered before parsing so that the parser's positions can carry its index.
    int32_t file = diags_.addFile(path, std::move(*text));
    ast::Block parsed = parse(file, diags_, nodes_);
    fs::path dir = fs::path(path).parent_path();
    for (ast::Stmt& s : parsed) {
      if (s.kind != ast::StmtKind::Include) {
        out.push_back(std::move(s));
        continue;
      }
      fs::path target(s.name);
      // Relative include paths resolve against the including file's folder, not the working
      // directory.
      if (target.is_relative()) target = dir / target;
      // The recursive call appends in place, so the included statements land where the Include
      // stood; a read error points at the Include's position.
      addFile(target.string(), s.pos, out);
    }
  }

 private:
  const SourceLoader& load_;
  Diagnostics& diags_;
  Arena& nodes_;
  std::set<std::string> seen_;
};

}  // namespace

ir::Program runFrontEnd(const FrontEndInput& input, Diagnostics& diags) {
  std::vector<LibraryDecl> libraries;
  for (const std::string& path : input.declarationFiles) {
    std::optional<std::string> text = input.load ? input.load(path) : std::nullopt;
    if (!text) {
      // File -1 ties the error to no file, so it is printed without a source line.
      diags.error(SourcePos{-1, 0, 0}, "cannot read the declarations file '" + path + "'");
      continue;
    }
    for (LibraryDecl& lib : parseDeclarations(diags.addFile(path, std::move(*text)), diags)) libraries.push_back(std::move(lib));
  }
  Arena nodes;
  ast::Block program;
  // The parsed statements are allocated in `nodes`, which lives until check has returned.
  // Declaration files were registered first, so the main file gets the next file number after
  // them.
  Includer(input.load, diags, nodes).addFile(input.mainPath, SourcePos{-1, 0, 0}, program);
  // When no table is given, the checker receives an empty table instead of a null pointer.
  static const CommandTable kNoCommands;
  return check(program, input.commands ? *input.commands : kNoCommands, libraries, diags);
}

}  // namespace qbc
