// Checker: resolves names, declarations and types of a parsed program, folds constants,
// fills in default arguments and reports every semantic error; the result is the IR.
#pragma once

#include <vector>

#include "ast.h"
#include "commands.h"
#include "diagnostics.h"
#include "ir.h"
#include "library_decls.h"

namespace qbc {

// Checks `program` (includes already spliced in) against the runtime's commands and the
// declared user libraries. The IR is complete only when diags has no errors afterwards.
ir::Program check(ast::Block& program, const CommandTable& commands, const std::vector<LibraryDecl>& libraries,
                  Diagnostics& diags);

}  // namespace qbc
