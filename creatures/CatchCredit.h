#pragma once

#include "core/Creatures.h"

namespace dc {

class LevelManager;

/// Credit steps shared by the mouth trigger and the fire volume. Every step acts on the scene
/// manager reached through GameManager::instance and does nothing while there is none.
namespace catch_credit {

/// The mode stored under "CurrentMode" (0 Quest, 1 Destruction, 2 Career; 0 when unset).
int StoredMode();

/// Adds `points` to the crocodile's level progress, shows "+points" on the points caption and
/// lets the manager store the progress and check for a level-up.
void LevelProgressCredit(int points);

/// One unit to the first quest slot (1, 2, 3) whose objective counts `kind`; none matching:
/// nothing.
void QuestCredit(QuestEnemy kind);

/// The current Career level's manager, or nullptr (with a log line naming `who`) when the
/// scene runs no Career level, so the credit is dropped instead of landing nowhere.
LevelManager* CareerLevel(const char* who);

/// The current level's first-kind count + 1, then its target check.
void CareerCredit(LevelManager& level);

/// The current level's second-kind count + 1, then its target check and the two-kind check.
void CareerSecondCredit(LevelManager& level);

}  // namespace catch_credit

}  // namespace dc
