// The seam between the downloads' shared rules and each platform's transport (curl, browser fetch).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/services/Http.h"

namespace dc::http_detail {

/// One download as handed to a transport.
struct Transfer {
  std::string url;
  std::size_t maxBytes = 0;
  HttpSettings settings;
};

/// Starts `transfer` on this platform's transport and returns without waiting for the network.
/// `done` runs exactly once, on any thread, with the result; the caller logs failures, empties
/// failed bodies and hands the result to the main thread.
void StartTransfer(Transfer transfer, std::function<void(HttpResult)> done);

/// Addresses and reasons from the network go into log lines: one printable line of at most
/// `max` characters.
std::string Printable(std::string_view text, std::size_t max = 200);

}  // namespace dc::http_detail
