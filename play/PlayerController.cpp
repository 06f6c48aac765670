// The player's crocodile: busy flag, mouth, flame, damage receiver and the zones it swims into.
#include "play/PlayerController.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/Anim.h"
#include "core/Keys.h"
#include "core/Wallet.h"
#include "core/Tags.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/creature/DamageReceiver.h"
#include "engine/scene/Object.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"
#include "play/PlayHosts.h"

namespace dc {
namespace {

// The last checkpoint of a level's chain.
constexpr int kLastCheckpoint = 5;
// Quest cash a treasure chest pays.
constexpr int kChestCash = 100;

// A null object gives a null box, so callers can chain lookups without checks of their own.
BoxCollider* BoxOf(Object* o) { return o ? o->GetComponent<BoxCollider>() : nullptr; }

void SetBoxEnabled(Object* o, bool enabled) {
  if (BoxCollider* box = BoxOf(o)) box->SetEnabled(enabled);
}

// The flame's hit box sits on the first child of the particle object. A missing flame or child
// gives nullptr, which SetBoxEnabled ignores.
Object* FlameVolume(const Ref<ParticleSystem>& flame) {
  ParticleSystem* ps = flame.Get();
  if (!ps) return nullptr;
  Object& o = ps->GameObject();
  return o.ChildCount() > 0 ? o.Child(0) : nullptr;
}

}  // namespace

void PlayerController::playParticlefire() {
  SetBusy(true);
  if (ParticleSystem* ps = FireParticle.Get()) ps->Play();
  SetBoxEnabled(FlameVolume(FireParticle), true);
  SetBoxEnabled(SmallEnemyDetectorColider.Get(), false);
  if (DamageReceiver* d = DamegableObject.Get()) d->SetEnabled(false);
}

// This undoes only the particles and the flame box. The busy flag, the small-enemy detector and
// the damage receiver stay as playParticlefire set them, and have to be restored elsewhere.
void PlayerController::FireParticleStop() {
  if (ParticleSystem* ps = FireParticle.Get()) ps->Stop();
  SetBoxEnabled(FlameVolume(FireParticle), false);
}

void PlayerController::LevlComp() { HostOf<CrocodileZoneHost>(*this).RaceFinished(); }

void PlayerController::OnTriggerEnter(Collider& other) {
  Object& zone = other.GameObject();

  if (zone.CompareTag(tags::checkpoint)) {
    zone.SetActive(false);
    // The gate's place among its siblings is its number in the race. Index 2 shows child 3, while
    // index 5 shows nothing and ends the race. A chain of five gates stops at index 4 with the
    // warning, and LevlComp is not scheduled.
    int index = zone.SiblingIndex();
    if (index <= kLastCheckpoint - 1) {
      Object* parent = zone.Parent();
      if (parent && index + 1 < parent->ChildCount()) {
        parent->Child(index + 1)->SetActive(true);
      } else {
        LogWarning("checkpoint \"" + zone.Name() + "\" has no next sibling to show");
      }
    }
    if (index == kLastCheckpoint) Invoke(&PlayerController::LevlComp, 1.0f);
    SoundManager::instance->ChkPointsound();
  }

  if (zone.CompareTag(tags::chest)) {
    BoxCollider* box = BoxOf(&zone);
    // The enabled state of this collider doubles as the chest's "not yet paid" mark; a chest
    // without a box uses the collider that was touched.
    Collider* lid = box ? static_cast<Collider*>(box) : &other;
    // Two of the crocodile's volumes can touch the chest in one step; it pays once.
    if (lid->Enabled()) {
      if (auto* anim = zone.GetComponentInChildren<Animator>(true)) {
        anim->SetTrigger(anim_names::Anima);
      }
      for (int i = 0; i < 2 && i < zone.ChildCount(); ++i)
        if (auto* ps = zone.Child(i)->GetComponent<ParticleSystem>()) ps->Play();
      // Switched off before the payment, so the next contact finds it disabled and skips the
      // block.
      lid->SetEnabled(false);
      wallet::Add(kChestCash, keys::Questcash);
      Prefs::Save();
      // Comes after the payment is stored, so a host that reads the stored cash sees the new sum.
      HostOf<CrocodileZoneHost>(*this).CashChanged();
      StartCoroutine(ChestOff(Ref<Object>(zone)));
      SoundManager::instance->Chestsound();
    }
  }

  if (zone.CompareTag(tags::skinchanger)) {
    SkinStore = &zone;
    HostOf<CrocodileZoneHost>(*this).ShowSkinOffer(true);
  }
}

void PlayerController::OnTriggerExit(Collider& other) {
  Object& zone = other.GameObject();
  if (!zone.CompareTag(tags::skinchanger)) return;
  // The zone is kept after leaving, so SkinStore still names the last skin changer touched.
  SkinStore = &zone;
  HostOf<CrocodileZoneHost>(*this).ShowSkinOffer(false);
}

// The Ref is taken by value so that it lives in the routine across the wait, and it is resolved
// again afterwards in case the chest is gone by then.
Routine PlayerController::ChestOff(Ref<Object> chest) {
  co_await Wait(1.5);
  if (Object* c = chest.Get()) c->SetActive(false);
}

}  // namespace dc
