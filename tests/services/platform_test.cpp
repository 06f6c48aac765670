/*
 * Covers the platform layer: clock, quit flag, platform kind, data folder and the opening of web
 * addresses. These are static settings that tests override, so the fixture restores them after
 * each test, and ScopedEnv does the same for environment variables. An address has to pass the
 * filter first and then goes to the opener, either the one a test installs or the xdg-open found
 * through PATH.
 */
#include "engine/services/Platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "support/TestSupport.h"

namespace dc {
namespace {

using namespace std::string_literals;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // Without a value the variable is removed; the old value is copied first because setenv may
  // invalidate the pointer from getenv.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // A variable that did not exist before is removed again rather than left empty, which is a
  // different state.
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class PlatformTest : public testing::Test {
 protected:
  void TearDown() override {
    Platform::SetUrlOpener({});
    Platform::ClearOpenedUrls();
    Platform::SetClock({});
    Platform::SetDataDir({});
    Platform::ClearQuitRequest();
    Platform::SetRuntimePlatform(RuntimePlatform::Other);
  }
};

TEST_F(PlatformTest, DefaultsAndOverrides) {
  EXPECT_EQ(Platform::GetRuntimePlatform(), RuntimePlatform::Other);
  EXPECT_EQ(Platform::ApplicationIdentifier(), "com.deltacroc.game");
  Platform::SetRuntimePlatform(RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(Platform::GetRuntimePlatform(), RuntimePlatform::IPhonePlayer);

  const auto before = std::chrono::system_clock::now();
  const std::int64_t real = Platform::UnixTime();
  // The clock is read twice, so the seconds may differ by one or so; 2 leaves room for that.
  EXPECT_NEAR(
      real, std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count(), 2);
  Platform::SetClock([] { return std::int64_t{86400}; });
  EXPECT_EQ(Platform::UnixTime(), 86400);

  EXPECT_FALSE(Platform::QuitRequested());
  Platform::Quit();  // only a flag: this process is still here to check it
  EXPECT_TRUE(Platform::QuitRequested());
}

struct UrlCase {
  std::string url;
  bool opens;
};

// Four schemes open, matched without regard to case. Refused are other schemes, addresses with
// nothing after the slashes or without the slashes, and those containing a space, a control
// character or a non-ASCII byte; a leading space or dash is enough.
const UrlCase kUrls[] = {
    {"https://example.com/privacy", true},
    {"http://example.com", true},
    {"HTTPS://Example.com/Path", true},
    {"itms-apps://itunes.apple.com/app/id123456", true},
    {"market://details?id=com.deltacroc.game", true},
    {"https://x.test/?q=a;b&c=$(id)|`id`'\"", true},  // handed over verbatim, never interpreted
    {"", false},
    {"javascript:alert(1)", false},
    {"file:///etc/passwd", false},
    {"ftp://example.com/", false},
    {"mailto:someone@example.com", false},
    {"intent://details#Intent;end", false},
    {"https:", false},
    {"https://", false},
    {"https:///etc/passwd", false},
    {"https:example.com", false},
    {"market:", false},
    {"-https://example.com", false},
    {" https://example.com", false},
    {"https://exa mple.com", false},
    {"https://example.com/\n", false},
    {"https://example.com/\tx", false},
    {"https://example.com/\r", false},
    {"https://example.com/\0evil"s, false},
    {"https://example.com/\x7F", false},
    {"https://ex\xC3\xA4mple.com", false},
};

TEST_F(PlatformTest, OpenURLHandsOnlyAllowedAddressesToTheOpener) {
  std::vector<std::string> handed;
  Platform::SetUrlOpener([&](std::string_view url) {
    handed.emplace_back(url);
    return true;
  });
  for (const auto& c : kUrls) {
    SCOPED_TRACE(testing::PrintToString(c.url));
    test::LogCapture log;
    handed.clear();
    EXPECT_EQ(Platform::OpenURL(c.url), c.opens);
    if (c.opens) {
      EXPECT_EQ(handed, std::vector<std::string>{c.url});
      EXPECT_TRUE(log.Warnings().empty());
    } else {
      EXPECT_TRUE(handed.empty());
      ASSERT_EQ(log.Warnings().size(), 1u);
      EXPECT_EQ(log.Warnings()[0].find('\n'), std::string::npos);  // the log line stays one line
    }
  }
  // Six of the cases open; the refused ones leave no entry.
  EXPECT_EQ(Platform::OpenedUrls().size(), 6u);
}

TEST_F(PlatformTest, OpenURLReportsTheOpenersFailure) {
  Platform::SetUrlOpener([](std::string_view) { return false; });
  EXPECT_FALSE(Platform::OpenURL("https://example.com"));
  // The address is recorded even though the opener failed, so the list tells what was handed over
  // and not what opened.
  EXPECT_EQ(Platform::OpenedUrls(), std::vector<std::string>{"https://example.com"});
}

TEST_F(PlatformTest, RealOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
  test::TempFolder bin;
  const auto fake = bin / "xdg-open";
  // Shell builtins only: PATH holds nothing but this folder.
  test::WriteFile(fake, "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"$0.args\"\n");
  ::chmod(fake.c_str(), 0755);
  // Makes the script the xdg-open that is found; it writes its argument count and first argument
  // to a file next to itself.
  ScopedEnv path("PATH", bin.Path().string());

  // A shell would split this at the semicolon and the bar and run the parts; the expected file
  // shows one argument with each character unchanged.
  const std::string url = "https://x.test/?q=a;touch${IFS}pwned&c=$(id)|`id`";
  ASSERT_TRUE(Platform::OpenURL(url));
  const std::string expected = "1|" + url + "\n";
  std::string got;
  // The opener runs as a separate process that may finish after OpenURL returns, so poll for up to
  // 500 x 10 ms = 5 seconds.
  for (int i = 0; i < 500 && got != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    got = test::ReadFile(bin / "xdg-open.args");
  }
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(std::filesystem::exists(bin / "pwned"));
}

TEST_F(PlatformTest, MissingOpenerLogsAndFails) {
  test::TempFolder empty;
  ScopedEnv path("PATH", empty.Path().string());
  test::LogCapture log;
  EXPECT_FALSE(Platform::OpenURL("https://example.com"));
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_NE(log.Warnings()[0].find("xdg-open"), std::string::npos);
}

TEST_F(PlatformTest, DataDirFollowsOverrideThenXdgThenHomeAndIsCreated) {
  test::TempFolder root;
  Platform::SetDataDir(root / "custom" / "dir");
  EXPECT_EQ(Platform::DataDir(), root / "custom" / "dir");
  EXPECT_TRUE(std::filesystem::is_directory(root / "custom" / "dir"));

  // An empty path clears the override, so that the environment decides again.
  Platform::SetDataDir({});
  {
    ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").string());
    EXPECT_EQ(Platform::DataDir(), root / "xdg" / "deltacroc");
    EXPECT_TRUE(std::filesystem::is_directory(root / "xdg" / "deltacroc"));
  }
  Platform::SetDataDir({});
  {
    // The XDG base directory rules call for absolute paths, so a relative value is passed over and
    // HOME decides.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    ScopedEnv home("HOME", (root / "home").string());
    EXPECT_EQ(Platform::DataDir(), root / "home" / ".local" / "share" / "deltacroc");
    EXPECT_TRUE(std::filesystem::is_directory(root / "home" / ".local" / "share" / "deltacroc"));
  }
}

}  // namespace
}  // namespace dc
