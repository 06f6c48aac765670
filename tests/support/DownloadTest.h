// A fixture for download tests: a fresh install, a trusted loopback HTTPS server and frame pumping.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/World.h"
#include "engine/services/Http.h"
#include "engine/services/MainThreadQueue.h"
#include "support/GameStateTest.h"
#include "support/TestHttpsServer.h"

namespace dc::test {

class DownloadTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    HttpSettings s;
    s.connectTimeoutMs = 2000;
    s.totalTimeoutMs = 4000;
    s.caFile = server.caFile().string();
    Http::Configure(s);
  }
  void TearDown() override {
    // Nothing of this test may land in the next one.
    EXPECT_TRUE(Http::WaitIdle(10000));
    MainThreadQueue::Drain();
    Http::Configure({});
    GameStateTest::TearDown();
  }

  /// Runs 1/60 s frames until `done` holds or 8 s of wall time pass, sleeping 1 ms between
  /// frames; returns the number of frames run (each frame returned, so nothing blocked).
  int StepUntil(const std::function<bool()>& done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    int frames = 0;
    while (!done() && std::chrono::steady_clock::now() < limit) {
      world.Step(1.0 / 60);
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(done()) << "gave up after " << frames << " frames";
    return frames;
  }
  /// Runs frames until no download is in flight and its result has been delivered.
  int StepUntilIdle() {
    return StepUntil([] { return Http::InFlight() == 0 && MainThreadQueue::Pending() == 0; });
  }
  /// Runs `seconds` of 1/60 s frames.
  void StepSeconds(double seconds) {
    for (int n = 0; n < static_cast<int>(seconds * 60 + 0.5); ++n) world.Step(1.0 / 60);
  }

  TestHttpsServer server;
  World world;
};

}  // namespace dc::test
