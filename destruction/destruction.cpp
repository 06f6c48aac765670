// Breaking a prop: pay once, maybe win, hide the intact look, throw the pieces, remove later.
#include "destruction/destruction.h"

#include <string>

#include "core/Scenes.h"
#include "core/Tags.h"
#include "destruction/DestructionGameMnger.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/ui/Text.h"
#include "play/PlayCues.h"

namespace dc {
namespace {

// Breaks a prop and settles the result with the Destruction manager. Collision, tap, timer and
// outside callers end in Crushing(), where broken_ lets only the first one through; it pays the
// points, swaps the intact look for the effect and the pieces, and can schedule removal. The score
// lives in the manager's current level, so the win is claimed there through ClaimWin(). Hiding the
// popup and loading the next scene happen in coroutines, one second later.
constexpr int kLargePoints = 100;
constexpr int kSmallPoints = 50;

void SetActive(const Ref<Object>& o, bool active) {
  if (Object* p = o.Get()) p->SetActive(active);
}

void ShowPopup(DestructionGameMnger& gm, const char* caption) {
  if (Text* t = gm.PointsAddText.Get()) {
    t->text = caption;
    t->GameObject().SetActive(true);
  }
}

}  // namespace

void destruction::Start() {
  // The timer is not cancelled when something else breaks the prop first; the late call then
  // returns at the broken_ check.
  if (AutoDestroy) Invoke(&destruction::Crushing, AutoDestTime);
  if (AudioSource* source = GameObject().GetComponent<AudioSource>())
    source->pitch = Random::Range(0.7f, 1.1f);
  for (const Ref<Object>& o : HidingObjs) SetActive(o, true);
}

void destruction::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject && collision.gameObject->CompareTag(tags::Animal)) Crushing();
}

void destruction::OnMouseDown() {
  if (!BreakByClick) return;
  Crushing();
  BreakByClick = false;
}

void destruction::Crushing() {
  // Every later contact, tap or self-break would pay the prop again.
  if (broken_) return;
  // Set before paying and throwing, so a call that comes back here during the break does nothing.
  broken_ = true;

  PayAndCheckWin();

  for (const Ref<Object>& o : HidingObjs) SetActive(o, false);
  SetActive(FX, true);
  Object& self = GameObject();
  if (AudioSource* source = self.GetComponent<AudioSource>()) source->Play();
  if (MeshRenderer* look = self.GetComponent<MeshRenderer>()) look->SetEnabled(false);
  // The object itself stays active, because its sound, its coroutines and the delayed removal
  // still have to run; only the look and the collider are switched off.
  if (Collider* box = self.GetComponent<Collider>()) box->SetEnabled(false);
  if (Rigidbody* body = self.GetComponent<Rigidbody>()) body->isKinematic = true;
  ThrowPieces();
  if (DestroyAftertime) Invoke(&destruction::DestructObject, time);
}

void destruction::PayAndCheckWin() {
  DestructionGameMnger* gm = DestructionGameMnger::instance.Get();
  if (!gm || gm->IsDestroyed()) {
    LogWarning("destruction \"" + GameObject().Name() +
               "\": broken without a Destruction manager; no points paid");
    return;
  }
  DestructionGameMnger::Levels& level = gm->CurrentLevel();
  // Kept so that Gain() receives this prop's points, not the level's total: 300 before and 400
  // after reports 100.
  const int before = level.CurrentTarget;
  if (IsLargeProp) {
    level.CurrentTarget += kLargePoints;
    ShowPopup(*gm, "+100");
  }
  if (IsSmallProp) {
    level.CurrentTarget += kSmallPoints;
    ShowPopup(*gm, "+50");
  }
  play_cues::Gain(*this, GameObject().Position(), level.CurrentTarget - before, GainKind::Points);
  StartCoroutine(PointTxtOff());
  gm->CurrentTargetUpdate();
  // ClaimWin() stands last, so it is asked only once the target is reached with the time not below
  // zero. With a target of 500, a small prop broken at 450 gets that far.
  if (level.CurrentTarget >= level.DestructionTarget && level.CurrentTime >= 0 && gm->ClaimWin()) {
    gm->IsTimeRun = false;
    gm->LevlUpParticle();
    StartCoroutine(LevelComplete());
  }
}

void destruction::ThrowPieces() {
  for (const Ref<Object>& ref : Chunks) {
    Object* piece = ref.Get();
    if (!piece) continue;
    piece->SetActive(true);
    Rigidbody* body = piece->GetComponent<Rigidbody>();
    if (!body) continue;
    body->AddRelativeForce({0, 0, -ExplosionForce});
    const float r1 = Random::Range(-5.0f, 5.0f);
    const float r2 = Random::Range(-5.0f, 5.0f);
    // The random factor gives both strength and direction: with ChunksRotation at 20, each torque
    // lies between -100 and 100.
    body->AddRelativeTorque({0, 0, -ChunksRotation * r1});
    body->AddRelativeTorque({-ChunksRotation * r2, 0, 0});
  }
}

Routine destruction::PointTxtOff() {
  co_await Wait(1.0);
  // The popup is shared: an earlier prop's sequence hides a later prop's caption too.
  if (DestructionGameMnger* gm = DestructionGameMnger::instance.Get())
    if (Text* t = gm->PointsAddText.Get()) t->GameObject().SetActive(false);
}

Routine destruction::LevelComplete() {
  co_await Wait(1.0);
  SceneManager::LoadScene(scene_names::LvlCompScene);
}

void destruction::DestructObject() { Destroy(&GameObject()); }

}  // namespace dc
