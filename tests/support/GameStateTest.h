#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/services/Analytics.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/services/Store.h"
#include "play/GameManager.h"
#include "support/TestSupport.h"

namespace dc::test {

/// A fresh install for each test: an empty in-memory store, a temporary data folder, no
/// recorded analytics and no manager left over from an earlier test's scene.
class GameStateTest : public testing::Test {
 protected:
  void SetUp() override {
    Prefs::Use(std::make_shared<MemoryStore>());
    Platform::SetDataDir(data_.Path());
    Analytics::ClearRecorded();
    GameManager::instance.Reset();
  }
  void TearDown() override {
    GameManager::instance.Reset();
    Analytics::ClearRecorded();
    Platform::SetDataDir({});
  }

 private:
  TempFolder data_;
};

}  // namespace dc::test
