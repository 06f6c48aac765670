// The Career and Quest manager: the three quest slots, their claims and the creatures they spawn.
#include "play/GameManager.h"

#include <string>

#include "core/Keys.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PathFollower.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "play/GameManagerDetail.h"
#include "play/Quest.h"

namespace dc {

using namespace gm_detail;

// ---------------------------------------------------------------------------------------------
// Quest objectives

GameManager::QuestSlot GameManager::Slot(int slot) {
  // The returned pointers reach the manager's own fields, so writing through them changes the slot
  // itself. Any number other than 1 or 2 falls to the third slot, so callers must pass 1 to 3.
  switch (slot) {
    case 1:
      return {&QuestObjective1, &QuestObjectiveStore1, &temp1, keys::Temp1};
    case 2:
      return {&QuestObjective2, &QuestObjectiveStore2, &temp2, keys::Temp2};
    default:
      return {&QuestObjective3, &QuestObjectiveStore3, &temp3, keys::Temp3};
  }
}

// Hiding is finished for every slot before anything is shown. In a single pass, an object listed
// under two slots could be shown by the first and hidden again by the later one.
void GameManager::OnCheck() {
  for (int slot = 1; slot <= keys::QuestSlotCount; ++slot)
    for (const Ref<Object>& entry : *Slot(slot).entries) SetActive(entry.Get(), false);
  for (int slot = 1; slot <= keys::QuestSlotCount; ++slot) ShowStoredEntry(slot);
}

void GameManager::ShowStoredEntry(int slot) {
  QuestSlot s = Slot(slot);
  const int count = static_cast<int>(s.entries->size());
  int index = keys::ReadInt(s.key);
  // An empty slot skips the check, since no index could be valid for it; its shown entry is then
  // left empty.
  if (count > 0 && (index < 0 || index >= count)) {
    // A stored index outside the slot would show nothing and break every later claim.
    LogWarning("GameManager: quest slot " + std::to_string(slot) + " stored entry " +
               std::to_string(index) + " does not exist; showing entry 0");
    // Only the copy in memory is corrected. The stored value stays as it was until the next
    // successful claim saves a new index.
    index = 0;
  }
  *s.temp = index;
  *s.shown = count > 0 ? (*s.entries)[static_cast<size_t>(index)] : Ref<Object>();
  SetActive(s.shown->Get(), true);
}

void GameManager::giveObjective1() { ClaimObjective(1); }
void GameManager::giveObjective2() { ClaimObjective(2); }
void GameManager::giveObjective3() { ClaimObjective(3); }

// A number outside 1 to 3 is ignored here; passed straight to ClaimObjective it would act on the
// third slot.
void GameManager::ClaimQuest(int slot) {
  if (slot == 1) giveObjective1();
  if (slot == 2) giveObjective2();
  if (slot == 3) giveObjective3();
}

// Checks that the shown objective is finished, then moves the slot to its next entry, pays out,
// saves the new index and spawns what the new entry needs. Both refusals come before the first
// change, so a refused claim leaves the slot and the cash untouched.
void GameManager::ClaimObjective(int slot) {
  QuestSlot s = Slot(slot);
  Object* shown = s.shown->Get();
  Quest* quest = shown ? shown->GetComponent<Quest>() : nullptr;
  if (!quest) {
    LogWarning("GameManager: quest slot " + std::to_string(slot) + " has no objective to claim");
    return;
  }
  if (quest->Target < quest->TotalTarget) {
    // An entry shown again keeps its usable claim button with its count back at 0.
    LogWarning("GameManager: quest slot " + std::to_string(slot) +
               " objective is not complete; nothing claimed");
    return;
  }

  const int count = static_cast<int>(s.entries->size());
  if (count == 0) return;
  // The index may run one past the end here; it is wrapped below before it is used or saved.
  ++*s.temp;
  for (const Ref<Object>& entry : *s.entries) SetActive(entry.Get(), false);
  constexpr int kLastEntry = 4;
  // The cycle covers entries 0 to 4. With five entries, claiming entry 4 raises the index to 5 and
  // wasLast sends it back to 0. With three, claiming entry 2 raises it to 3, which the count check
  // wraps. In a longer list entry 4 still leads back to 0.
  const bool wasLast = count > kLastEntry && (*s.entries)[kLastEntry].Get() == shown;
  // A slot with fewer entries than the cycle wraps at its own end.
  if (wasLast || *s.temp >= count) *s.temp = 0;

  quest->CashAdd(quest->ClaimCash);
  if (Text* caption = QuestObjectClaimTxt.Get()) {
    caption->text = "+" + std::to_string(quest->ClaimCash);
    caption->GameObject().SetActive(true);
    if (Animator* anim = caption->GameObject().GetComponent<Animator>()) anim->SetEnabled(true);
  }

  // Runs while Target still holds the finished count, so it has to stay ahead of the reset.
  quest->TotalTargetShow();
  // With a TotalTarget above 0, the completeness check refuses this entry again until its count
  // has been earned anew.
  quest->Target = 0;

  *s.shown = (*s.entries)[static_cast<size_t>(*s.temp)];
  SetActive(BellIcon.Get(), false);
  SetActive(s.shown->Get(), true);

  // Saved after wrapping, so ShowStoredEntry finds an index that exists in the present list.
  Prefs::SetInt(s.key, *s.temp);
  Prefs::Save();

  // These methods read the description of the entry now shown, so they must follow the change of
  // s.shown. Run earlier, they would spawn creatures for the objective just claimed.
  switch (slot) {
    case 1:
      EnemiesChck1();
      break;
    case 2:
      EnemiesChck2();
      break;
    default:
      EnemiesChck3();
      break;
  }
  UpdateCash();
}

// Gives an empty text when the slot shows nothing or its entry has no Quest, which spares the
// callers a null check.
std::string GameManager::ShownDescription(int slot) {
  Object* shown = Slot(slot).shown->Get();
  Quest* quest = shown ? shown->GetComponent<Quest>() : nullptr;
  return quest ? quest->Description : std::string();
}

// The creature is chosen by comparing the whole description, so a reworded quest spawns nothing
// until its constant is changed to match.
void GameManager::EnemiesChck1() {
  const std::string d = ShownDescription(1);
  if (d == kFightGorilla) FighterSpawn(kGorillaTemplate);
  if (d == kEatTwoZebra) ZebraSpawn(2, Zebratemp1, ZebraStore1);
}

void GameManager::EnemiesChck2() {
  const std::string d = ShownDescription(2);
  if (d == kFightCrocodile) FighterSpawn(kCrocodileTemplate);
  if (d == kKillDog) FighterSpawn(kDogTemplate);
}

void GameManager::EnemiesChck3() {
  const std::string d = ShownDescription(3);
  if (d == kFightWolf) FighterSpawn(kWolfTemplate);
  // Slots 1 and 3 each pass their own last start and store, so a spawn for one does not disturb
  // the other's.
  if (d == kEatFiveZebra) ZebraSpawn(5, Zebratemp, ZebraStore);
}

Object* GameManager::EnemyTemplate(int index) {
  Object* t = index < static_cast<int>(Enemies.size()) ? Enemies[static_cast<size_t>(index)].Get()
                                                       : nullptr;
  if (!t) LogWarning("GameManager: creature template " + std::to_string(index) + " is missing");
  return t;
}

Object* GameManager::DangerPoint(int index) {
  Object* p = DangerEnemyAIWaypoint ? ChildAt(*DangerEnemyAIWaypoint, index) : nullptr;
  if (!p) LogWarning("GameManager: danger waypoint " + std::to_string(index) + " is missing");
  return p;
}

void GameManager::FighterSpawn(int enemyIndex) {
  Object* original = EnemyTemplate(enemyIndex);
  World* w = GameObject().GetWorld();
  if (!original || !w) return;
  // Position and rotation come from two independent draws, so the creature may take its facing
  // from a different waypoint than the one it stands on.
  const int p = Draw(0, kSpawnPointCount - 1);
  const int q = Draw(0, kSpawnPointCount - 1);
  Object* at = DangerPoint(p);
  Object* facing = DangerPoint(q);
  if (!at || !facing) return;
  w->Instantiate(*original, at->Position(), facing->Rotation());
}

void GameManager::ZebraSpawn(int count, int& lastStart, Ref<Object>& store) {
  Object* original = EnemyTemplate(kZebraTemplate);
  World* w = GameObject().GetWorld();
  if (!original || !w) return;
  Ref<Object> path =
      kZebraPath < static_cast<int>(AIWaypointPath.size()) ? AIWaypointPath[kZebraPath] : nullptr;
  for (int i = 0; i < count; ++i) {
    int start = Draw(1, kZebraStartMax);
    int c = Draw(0, kSpawnPointCount - 1);
    if (c == 0) c = 1;
    // lastStart refers to the caller's field, so a repeat is noticed across calls as well as
    // within this loop. A draw of 7 after a 7 becomes 8, and a step that lands on kZebraStartMax
    // goes to 1 instead.
    if (start == lastStart) {
      ++start;
      if (start == kZebraStartMax) start = 1;
    }
    lastStart = start;
    Object* point = DangerPoint(c);
    // A missing waypoint costs only this zebra; the loop goes on, so fewer than count may appear.
    if (!point) continue;
    Object* zebra = w->Instantiate(*original, point->Position(), point->Rotation());
    // Each pass overwrites the store, so it ends up holding the last zebra created.
    store = zebra;
    if (PathFollower* follower = zebra ? zebra->GetComponent<PathFollower>() : nullptr) {
      follower->SetPath(path);
      follower->startPoint = start;
    }
  }
}

void GameManager::chk() {
  Object* original = EnemyTemplate(kZebraTemplate);
  World* w = GameObject().GetWorld();
  if (!original || !w) return;
  Ref<Object> path =
      kZebraPath < static_cast<int>(AIWaypointPath.size()) ? AIWaypointPath[kZebraPath] : nullptr;
  for (int i = 0; i < 5; ++i) {
    const int start = Draw(1, 67) + static_cast<int>(Time::GameTime()) + 10;
    int c = Draw(0, kSpawnPointCount - 1);
    if (c == 0) c = 1;
    // Unlike ZebraSpawn, this writes the start and path to the template before copying it, so the
    // template keeps the values of the last pass.
    if (PathFollower* follower = original->GetComponent<PathFollower>()) {
      follower->startPoint = start;
      follower->SetPath(path);
    }
    if (Object* point = DangerPoint(c))
      w->Instantiate(*original, point->Position(), point->Rotation());
  }
}

void GameManager::RemainingTargetGOOff() { StartCoroutine(TargetImgOff()); }

Routine GameManager::TargetImgOff() {
  co_await Wait(2.0);
  SetActive(RemainingTarget.Get(), false);
}

}  // namespace dc
