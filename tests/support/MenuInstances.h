// The menu's and the audio managers' class-level instances, forgotten between tests.
#pragma once

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "menu/DailyReward.h"
#include "menu/MenuMngerScpt.h"
#include "menu/Rating.h"

namespace dc::test {

/// Forgets every menu and audio manager instance a loaded menu or result scene leaves behind.
inline void ResetMenuInstances() {
  MenuMngerScpt::instance.Reset();
  DailyReward::i.Reset();
  Rating::instance.Reset();
  MusicManager::instance.Reset();
  SoundManager::instance.Reset();
}

}  // namespace dc::test
