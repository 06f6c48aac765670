// The rating popup's star choice, rate and close.
#include "menu/Rating.h"

#include "ads/AdsManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "menu/PromoIcon.h"

namespace dc {
namespace {

// Runs the rating popup from opening through star choice to closing, with the star looks and the
// attract animation kept in step. CloseRateUs leaves the state that OpenRateus builds on, and
// RateUs closes the popup before handing over to the ad manager.
void Show(const Ref<Object>& o, bool shown) {
  if (Object* p = o.Get()) p->SetActive(shown);
}

void SetStar(const Ref<Object>& star, const std::shared_ptr<Texture>& look) {
  if (Object* s = star.Get())
    if (Image* img = s->GetComponent<Image>()) img->sprite = look;
}

void Animate(const Ref<Animator>& a, bool on) {
  if (Animator* anim = a.Get()) anim->SetEnabled(on);
}

}  // namespace

void Rating::Awake() {
  // A live controller keeps its place; only an empty or destroyed one is replaced.
  if (!instance || instance->IsDestroyed()) instance.Set(this);
}

void Rating::OpenRateus() {
  // Stars 0 and 1 are left out because CloseRateUs rests them filled.
  for (int s = 2; s < 5; ++s) SetStar(Stars[static_cast<size_t>(s)], Empty);
  Show(rateUsButton, false);
  Show(CloseButton, false);
  Show(rateUs, true);
  Animate(StarAnimation, true);
  ShowPromoIcon(false);
}

void Rating::StarSelected(int i) {
  Animate(StarAnimation, false);
  // Clearing first lets a choice shrink: going from 4 to 2 leaves stars 0 to 2 filled.
  DisableAllStars();
  for (int s = 0; s <= i && s < 5; ++s) SetStar(Stars[static_cast<size_t>(s)], filled);
  if (i >= 0) {
    Show(rateUsButton, true);
    Show(CloseButton, true);
  }
}

void Rating::DisableAllStars() {
  for (const Ref<Object>& s : Stars) SetStar(s, Empty);
  for (int s = 2; s < 5; ++s)
    if (Object* star = Stars[static_cast<size_t>(s)].Get())
      if (star->ChildCount() > 0) star->Children()[0]->SetActive(false);
}

void Rating::CloseRateUs() {
  Show(rateUs, false);
  Animate(StarAnimation, true);
  SetStar(Stars[0], filled);
  SetStar(Stars[1], filled);
  ShowPromoIcon(true);
}

void Rating::RateUs() {
  CloseRateUs();
  AdsManager::instance->RateUs();
}

}  // namespace dc
