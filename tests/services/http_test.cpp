// Downloads against a loopback HTTPS server: the safe defaults, the caps, timeouts and redirects.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/services/Http.h"
#include "engine/ui/Image.h"
#include "support/DownloadTest.h"

#include "support/TestPng.h"

namespace dc {
namespace {

using test::Png;

// Adds a Get that waits for its result on top of DownloadTest, whose server, world and StepUntil
// the tests use. A download's callback runs during a stepped frame, so the tests start a request,
// step until the answer is in, and then look at the result and often at the log.
class HttpTest : public test::DownloadTest {
 protected:
  // Starts a GET and runs frames until its result is back; `frames` counts them.
  HttpResult Get(const std::string& url, size_t cap = Http::kListCap) {
    std::optional<HttpResult> got;
    Http::Get(url, cap, [&](HttpResult r) { got = std::move(r); });
    // A callback from inside Http::Get would already have filled got; even a request refused up
    // front has to wait.
    EXPECT_FALSE(got) << "the result must wait for a frame";
    frames = StepUntil([&] { return got.has_value(); });
    return got.value_or(HttpResult{});
  }
  int frames = 0;
};

TEST_F(HttpTest, TrustedServerAnswersAndAnUntrustedOneIsRefused) {
  server.Set("/a.txt", test::Route::Ok("hello"));
  HttpResult ok = Get(server.Url() + "/a.txt");
  EXPECT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(ok.body, "hello");
  EXPECT_EQ(ok.status, 200);

  // The same server without its certificate in the CA setting: the system's trust applies.
  HttpSettings plain = Http::Settings();
  // With caFile empty, nothing vouches for the loopback server's certificate any more, so the same
  // address that just worked must fail.
  plain.caFile.clear();
  Http::Configure(plain);
  test::LogCapture log;
  HttpResult refused = Get(server.Url() + "/a.txt");
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.body.empty());
  EXPECT_EQ(log.Count(), 1u);
}

TEST_F(HttpTest, RedirectsOnTheSameHostAreFollowedUpToThree) {
  server.Set("/r1", test::Route::Redirect("/r2"));
  server.Set("/r2", test::Route::Redirect(server.Url() + "/r3", 301));
  server.Set("/r3", test::Route::Redirect("/end", 307));
  server.Set("/end", test::Route::Ok("arrived"));
  // Takes exactly three redirects, /r1 to /r2 to /r3 to /end, with relative and absolute targets
  // and with codes 301 and 307 among them.
  HttpResult r = Get(server.Url() + "/r1");
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "arrived");
}

// Every fault ends in one log line and a failed, empty result, delivered on a later frame.
TEST_F(HttpTest, FaultsFailWithOneLogLine) {
  struct Case {
    const char* name;
    test::Route route;
    size_t cap;
    std::string url;  // empty: the server's /x
  };
  // 2048 bytes, enough to exceed kSettingsCap; the streamed case sends 70 x 1024 = 71680 bytes
  // against kListCap, where the reader has to count as it goes.
  const std::string big(2048, '7');
  const std::vector<Case> cases = {
      {"not found", test::Route::Status(404, "gone"), Http::kSettingsCap, ""},
      {"server error", test::Route::Status(500, "oops"), Http::kSettingsCap, ""},
      {"over its cap with a length", test::Route::Ok(big), Http::kSettingsCap, ""},
      {"over its cap while streaming", test::Route::Ok(std::string(70 * 1024, 'x')).Chunked(),
       Http::kListCap, ""},
      {"redirect to http",
       test::Route::Redirect("http://127.0.0.1:" + std::to_string(server.Port()) + "/x"),
       Http::kListCap, ""},
      {"redirect to another host",
       test::Route::Redirect("https://localhost:" + std::to_string(server.Port()) + "/x"),
       Http::kListCap, ""},
      {"redirect to another port", test::Route::Redirect("https://127.0.0.1:1/x"), Http::kListCap,
       ""},
      {"redirect loop", test::Route::Redirect("/x"), Http::kListCap, ""},
      {"plain http", test::Route::Ok("5"), Http::kListCap,
       "http://127.0.0.1:" + std::to_string(server.Port()) + "/x"},
      {"another scheme", test::Route::Ok("5"), Http::kListCap, "file:///etc/passwd"},
      {"not an address", test::Route::Ok("5"), Http::kListCap, "::nonsense::"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case replaces the route at /x. A redirect to /x itself then loops until the limit on
    // redirects ends it.
    server.Set("/x", c.route);
    test::LogCapture log;
    HttpResult r = Get(c.url.empty() ? server.Url() + "/x" : c.url, c.cap);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(log.Count(), 1u) << (log.Count() ? log.All().front() : "");
  }
}

TEST_F(HttpTest, PlainHttpOnlyToLoopbackAndOnlyWhenAllowed) {
  HttpSettings s = Http::Settings();
  s.allowLoopbackHttp = true;
  Http::Configure(s);
  // The test server speaks TLS, so a plain request reaches it but gets no answer it accepts;
  // what matters is that it was attempted rather than refused up front.
  test::LogCapture log;
  HttpResult loopback = Get("http://127.0.0.1:" + std::to_string(server.Port()) + "/x");
  EXPECT_FALSE(loopback.ok);
  // Has to be checked before the second request, since the one log capture collects the lines of
  // both.
  EXPECT_FALSE(log.Contains("only https"));
  // The .invalid domain is reserved and never resolves, so no real host can answer here.
  HttpResult remote = Get("http://promo.deltacroc.invalid/x");
  EXPECT_FALSE(remote.ok);
  EXPECT_TRUE(log.Contains("only https"));
}

TEST_F(HttpTest, SlowServerTimesOutWithoutHoldingTheFrames) {
  HttpSettings s = Http::Settings();
  s.totalTimeoutMs = 300;
  Http::Configure(s);
  server.Set("/slow", test::Route::Ok("late").Held());
  test::LogCapture log;
  // The route is held until Release, so only the 300 ms limit can end this request.
  HttpResult r = Get(server.Url() + "/slow");
  server.Release();
  EXPECT_FALSE(r.ok);
  EXPECT_GT(frames, 20) << "frames kept running while the server was silent";
  EXPECT_EQ(log.Count(), 1u);
}

TEST_F(HttpTest, PicturesLoadOnlyWholeAndOnlyAsPng) {
  server.Set("/ok.png", test::Route::Ok(Png(8, 4), "image/png"));
  server.Set("/text.png", test::Route::Ok("<html>not a picture</html>", "image/png"));
  // A valid 1x1 picture followed by kPictureCap zero bytes, so the body is over the cap by the
  // length of the PNG itself.
  server.Set("/huge.png",
             test::Route::Ok(Png(1, 1) + std::string(Http::kPictureCap, '\0'), "image/png"));
  // One pixel wider than a texture may be, yet small as a download.
  server.Set("/wide.png", test::Route::Ok(Png(Texture::kMaxDimension + 1, 1), "image/png"));
  std::string broken = Png(16, 16);
  // Half the file keeps the PNG signature but loses the end of the picture.
  broken.resize(broken.size() / 2);
  server.Set("/cut.png", test::Route::Ok(broken, "image/png"));

  Image* image = world.CreateObject("Holder")->AddComponent<Image>();
  std::optional<bool> done;
  auto load = [&](const std::string& path) {
    // Forget the previous answer, or StepUntil would stop at once and the lambda would return the
    // result of the last load.
    done.reset();
    ImageDownloader::Load(server.Url() + path, image, [&](bool ok) { done = ok; });
    StepUntil([&] { return done.has_value(); });
    return done.value_or(false);
  };
  ASSERT_TRUE(load("/ok.png"));
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->Width(), 8);
  EXPECT_EQ(image->sprite->Height(), 4);
  auto first = image->sprite;

  // /missing.png was never given a route, so it stands for a failing download.
  for (const char* path : {"/text.png", "/huge.png", "/wide.png", "/cut.png", "/missing.png"}) {
    SCOPED_TRACE(path);
    test::LogCapture log;
    EXPECT_FALSE(load(path));
    EXPECT_EQ(image->sprite, first) << "a refused picture leaves the image as it was";
    EXPECT_EQ(log.Count(), 1u);
  }
}

TEST_F(HttpTest, PictureForAnImageThatIsGoneIsDropped) {
  server.Set("/ok.png", test::Route::Ok(Png(2, 2), "image/png"));
  Object* holder = world.CreateObject("Holder");
  Image* image = holder->AddComponent<Image>();
  std::optional<bool> done;
  ImageDownloader::Load(server.Url() + "/ok.png", image, [&](bool ok) { done = ok; });
  // No frame has been stepped since Load, so the image is gone before its picture can be
  // delivered. The callback must still come, and with true: the picture itself was fine, it just
  // has no image to go to.
  world.Destroy(holder);
  StepUntil([&] { return done.has_value(); });
  EXPECT_TRUE(*done);
}

}  // namespace
}  // namespace dc
