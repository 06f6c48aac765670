// Address rules every download obeys on every platform: where one may start and where it may end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dc {

/// The parts of an absolute web address that the download rules compare.
struct HttpAddress {
  std::string scheme;  ///< lower case, "http" or "https"
  std::string host;    ///< lower case; an IPv6 literal keeps its brackets
  std::string port;    ///< decimal, the scheme's default when the address names none
};

/// Parses an absolute http or https address of printable ASCII; nullopt for anything else (other
/// schemes, no host, a bad port, spaces or control characters). User names before '@' are
/// skipped, so "https://a.com@b.com/" is on host b.com, as a browser reads it.
std::optional<HttpAddress> ParseHttpAddress(std::string_view url);

/// True for the hosts plain http may reach when the settings allow it: 127.0.0.1, ::1, localhost.
bool IsLoopbackHost(std::string_view host);

/// Empty when a download may start at `url`: https, or plain http to a loopback host when
/// `allowLoopbackHttp`. Otherwise the reason, for the log line.
std::string CheckDownloadStart(std::string_view url, bool allowLoopbackHttp);

/// Empty when a download that started at `first` may hand back the body it found at `final`,
/// the address the answer came from after redirects: the same scheme, host and port as `first`, or
/// https on its host and port. Otherwise the reason, for the log line.
std::string CheckFinalAddress(std::string_view first, std::string_view final);

}  // namespace dc
