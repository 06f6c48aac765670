// Address rules every download obeys on every platform: where one may start and where it may end.
#include "engine/services/HttpAddress.h"

#include <cctype>

namespace dc {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// Addresses from the network go into log lines: keep them on one printable line.
std::string Shown(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > 200) out += "...";
  return out;
}

}  // namespace

std::optional<HttpAddress> ParseHttpAddress(std::string_view url) {
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) return std::nullopt;
  }
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  HttpAddress out;
  out.scheme = Lower(url.substr(0, colon));
  if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
  std::string_view rest = url.substr(colon + 3);
  // A browser ends the authority at a backslash too, so this reads the host as it does.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);
  std::string_view portText;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos || close < 3) return std::nullopt;
    for (char c : authority.substr(1, close - 1))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
        return std::nullopt;
    out.host = Lower(authority.substr(0, close + 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
    }
  } else {
    const std::size_t portColon = authority.find(':');
    std::string_view host = authority.substr(0, portColon);
    if (host.empty()) return std::nullopt;
    for (char c : host)
      if (!IsHostChar(c)) return std::nullopt;
    out.host = Lower(host);
    if (portColon != std::string_view::npos) portText = authority.substr(portColon + 1);
  }
  if (portText.empty()) {
    // "https://host:/" is the default port, as it is for the browser.
    out.port = out.scheme == "https" ? "443" : "80";
    return out;
  }
  if (portText.size() > 5) return std::nullopt;
  unsigned port = 0;
  for (char c : portText) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    port = port * 10 + static_cast<unsigned>(c - '0');
  }
  if (port == 0 || port > 65535) return std::nullopt;
  out.port = std::to_string(port);
  return out;
}

bool IsLoopbackHost(std::string_view host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::string CheckDownloadStart(std::string_view url, bool allowLoopbackHttp) {
  const std::optional<HttpAddress> address = ParseHttpAddress(url);
  if (!address) return "not a valid address";
  if (address->scheme == "https") return {};
  if (allowLoopbackHttp && IsLoopbackHost(address->host)) return {};
  return "only https addresses are downloaded";
}

std::string CheckFinalAddress(std::string_view first, std::string_view final) {
  const std::optional<HttpAddress> from = ParseHttpAddress(first);
  const std::optional<HttpAddress> to = ParseHttpAddress(final);
  // The browser hands back its normalised form of the address, so the parts are compared: the
  // same origin (no redirect, or one that stayed put), or https on the same host and port.
  if (!from || !to || to->host != from->host || to->port != from->port ||
      (to->scheme != "https" && to->scheme != from->scheme))
    return "refused a redirect to " + Shown(final);
  return {};
}

}  // namespace dc
