// Parser: one source file to a syntax tree. Include statements stay in the tree; the
// front end (frontend.h) loads the named files and splices them in.
#pragma once

#include "ast.h"
#include "diagnostics.h"

namespace qbc {

// Lexes and parses the file `file` of diags, with the expressions in `nodes`. Reports
// every syntax error it finds and returns the statements it could make sense of; never
// fails on any input.
ast::Block parse(int32_t file, Diagnostics& diags, Arena& nodes);

}  // namespace qbc
