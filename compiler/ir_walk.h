// Visiting every node of an expression without recursion: a chain of binary operators
// nests as deep as it is long, tens of thousands of levels in generated programs.
#pragma once

#include <vector>

#include "ir.h"

namespace qbc::ir {

// Calls visit(node) for `root` and each node below it, parents before their operands.
template <typename Visit>
void forEachNode(const Expr& root, Visit visit) {
  std::vector<const Expr*> pending{&root};
  while (!pending.empty()) {
    const Expr* e = pending.back();
    pending.pop_back();
    visit(*e);
    for (const auto& a : e->args) pending.push_back(&*a);
  }
}

}  // namespace qbc::ir
