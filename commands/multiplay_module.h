// The multiplay module's parts shared between its files, private to commands/multiplay*.cpp.
#pragma once

#include <memory>

#include "net/session.h"

namespace qd::commands::multiplay {

// Runs the set-up window over the display until the user joins a game (1), creates one
// (2) or cancels (0); the game opened is left in `session`.
int runStartDialog(std::unique_ptr<net::Session>& session);

}  // namespace qd::commands::multiplay
