// The kill-cam bullet: its spin and what a hit on an animal plays.
#include "play/RotateBullet.h"

#include "audio/SoundManager.h"
#include "core/Tags.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "play/CutsceneManager.h"
#include "play/KillCamManager.h"

namespace dc {
namespace {

// Where the end camera rig sits from the hit creature: behind and above it.
constexpr Vec3 kEndCameraOffset{2.0f, 3.0f, -12.0f};

}  // namespace

void RotateBullet::OnCollisionEnter(const Collision& collision) {
  Object* hit = collision.gameObject;
  if (!hit || !hit->CompareTag(tags::Animal)) return;

  Object* root = hit->Root();
  Animation* clip = root->GetComponent<Animation>();
  if (!clip && root->ChildCount() > 0) clip = root->Child(0)->GetComponent<Animation>();
  if (clip) {
    clip->Play();
  } else {
    LogWarning("kill cam: \"" + root->Name() + "\" has no clip to play when hit");
  }

  KillCamManager& killCam = *KillCamManager::instance.operator->();
  if (Object* endRig = killCam.EndingCamera.Get())
    endRig->SetPosition(hit->Position() + kEndCameraOffset);
  if (CutsceneManager* cut = killCam.cutManager.Get()) cut->EnableEndCamera(*hit);

  if (killCam.IsCutSceneOn && SoundManager::instance)
    if (auto* cry = root->GetComponent<AudioSource>()) cry->Play();

  Destroy(&GameObject());
}

}  // namespace dc
