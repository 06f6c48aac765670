// Which detached stand-ins the run has made: each one means a call went through an empty
// reference or an unset instance of its type.
#pragma once

#include <string>
#include <vector>

namespace dc::detail {

/// Readable type names of every stand-in made so far, in the order they were made.
std::vector<std::string> MadeStandIns();

}  // namespace dc::detail
