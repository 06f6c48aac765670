// The download address rules: where a download may start, and where the browser may end one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/HttpAddress.h"

namespace dc {
namespace {

// Each row is parsed on its own and compared part by part. A refused row gives just the URL and
// false, so its expected parts keep their empty defaults and are not looked at.
TEST(HttpAddress, ParsesWhatABrowserWouldAndRefusesTheRest) {
  struct Case {
    const char* url;
    bool ok;
    const char* scheme = "";
    const char* host = "";
    const char* port = "";
  };
  const std::vector<Case> cases = {
      {"https://promo.example.com/list.txt", true, "https", "promo.example.com", "443"},
      {"HTTPS://Promo.Example.COM:8443/x", true, "https", "promo.example.com", "8443"},
      {"http://127.0.0.1:5000", true, "http", "127.0.0.1", "5000"},
      {"http://localhost/", true, "http", "localhost", "80"},
      {"https://[::1]:9000/a?b#c", true, "https", "[::1]", "9000"},
      {"https://host:/x", true, "https", "host", "443"},
      // The part before '@' is a user name; the browser goes to the host after it.
      {"https://promo.example.com@evil.test/x", true, "https", "evil.test", "443"},
      // A backslash ends the host for the browser, so it does here.
      {"https://evil.test\\@promo.example.com/", true, "https", "evil.test", "443"},
      {"ftp://example.com/x", false},
      {"https:/example.com", false},
      {"https://", false},
      {"https://:443/", false},
      {"https://exa mple.com/", false},
      {"https://example.com/\n", false},
      {"https://ex%61mple.com/", false},
      {"https://example.com:0/", false},
      {"https://example.com:65536/", false},
      {"https://example.com:443x/", false},
      {"https://[::1/", false},
      {"https://[zz]/", false},
      {"https://b\xc3\xa4r.example/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::optional<HttpAddress> got = ParseHttpAddress(c.url);
    // An assertion rather than an expectation, because the lines below dereference the optional,
    // which is undefined when it is empty. A mismatch ends the whole test, so later rows do not
    // run.
    ASSERT_EQ(got.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(got->scheme, c.scheme);
    EXPECT_EQ(got->host, c.host);
    EXPECT_EQ(got->port, c.port);
  }
}

TEST(HttpAddress, DownloadsStartOnHttpsOrOnAllowedLoopbackHttp) {
  struct Case {
    const char* url;
    bool allowLoopback;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"https://promo.example.com/a", false, true},
      {"http://promo.example.com/a", false, false},
      {"http://promo.example.com/a", true, false},
      {"http://127.0.0.1:8080/a", false, false},
      {"http://127.0.0.1:8080/a", true, true},
      {"http://[::1]:8080/a", true, true},
      {"http://localhost/a", true, true},
      {"http://127.0.0.2/a", true, false},
      {"javascript:alert(1)", true, false},
      {"", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url) + (c.allowLoopback ? " (loopback allowed)" : ""));
    // An empty result means the address is accepted; otherwise the result is not empty.
    EXPECT_EQ(CheckDownloadStart(c.url, c.allowLoopback).empty(), c.ok);
  }
}

// The browser follows redirects itself; the body is kept only when it came from where the
// desktop's own redirect rule would have let it: https on the starting host and port.
TEST(HttpAddress, TheFinalAddressStaysOnTheStartingHostAndPort) {
  struct Case {
    const char* first;
    const char* final;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"https://promo.example.com/a", "https://promo.example.com/a", true},
      {"https://promo.example.com", "https://promo.example.com/", true},
      {"https://Promo.Example.com:443/a", "https://promo.example.com/b", true},
      {"https://promo.example.com/a", "https://promo.example.com/moved/b?x=1", true},
      {"http://127.0.0.1:5000/a", "http://127.0.0.1:5000/b", true},
      {"http://127.0.0.1:5000/a", "https://127.0.0.1:5000/b", true},
      {"https://promo.example.com/a", "http://promo.example.com/a", false},
      {"https://promo.example.com/a", "https://other.example.com/a", false},
      {"https://promo.example.com/a", "https://promo.example.com:8443/a", false},
      {"https://promo.example.com/a", "https://evil.test/promo.example.com/a", false},
      {"https://promo.example.com/a", "https://promo.example.com.evil.test/a", false},
      {"http://127.0.0.1:5000/a", "http://localhost:5000/a", false},
      {"https://promo.example.com/a", "", false},
      {"https://promo.example.com/a", "not an address", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " -> " + c.final);
    // Kept in a variable so that a wrongly refused row prints the reason.
    const std::string why = CheckFinalAddress(c.first, c.final);
    EXPECT_EQ(why.empty(), c.ok) << why;
  }
}

}  // namespace
}  // namespace dc
