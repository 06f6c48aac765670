// The detached stand-ins that absorb calls through empty references, kept as made so a check can
// tell whether anything was written to one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace dc::detail {

/// Records a stand-in's bytes as made, under the type name `type` (mangled or not); call once,
/// right after making it.
void KeepStandIn(const void* at, std::size_t size, const char* type);
/// The stand-ins whose bytes differ from their kept ones (something wrote to them), by readable
/// type name, in the order they were made.
std::vector<std::string> WrittenStandIns();
/// Keeps every stand-in's bytes as they are now, so a later WrittenStandIns() sees only writes
/// from here on.
void KeepStandInsAsTheyAre();

}  // namespace dc::detail
