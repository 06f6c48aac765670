// One Quest objective entry: the kind it counts, the count, its cash and its progress display.
#include "play/Quest.h"

#include "core/Keys.h"
#include "core/Wallet.h"
#include "engine/scene/Object.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameManager.h"

namespace dc {
namespace {

void SetText(const Ref<Text>& label, std::string value) {
  if (Text* t = label.Get()) t->text = std::move(value);
}

// Share of the objective done; an objective without a required count shows an empty bar.
float Share(int done, int total) {
  return total != 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
}

}  // namespace

void Quest::Start() {
  SetText(DescriptionTxt, Description);
  SetText(CashTxt, std::to_string(ClaimCash));
  SetText(TotalTargetTxt, "/ " + std::to_string(TotalTarget));
  SetText(TargetTxt, std::to_string(Target));
  if (Image* bar = ProgressBar.Get()) bar->SetFillAmount(Share(Target, TotalTarget));
}

void Quest::TotalTargetShow() {
  // Counting stops at the required count, so a count the designer set above it cannot run on
  // for ever without completing.
  if (Target < TotalTarget) ++Target;
  SetText(TargetTxt, std::to_string(Target));
  if (Target >= TotalTarget) {
    if (GameManager* gm = GameManager::instance.Get()) gm->BellIcon->SetActive(true);
    if (Object* claim = ClaimButton.Get())
      if (Button* button = claim->GetComponent<Button>()) button->interactable = true;
  } else {
    RemaingTarget();
  }
  if (Image* bar = ProgressBar.Get()) bar->SetFillAmount(Share(Target, TotalTarget));
}

void Quest::RemaingTarget() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  gm->RemainingTarget->SetActive(true);
  SetText(gm->TargetDiscription, Description);
  SetText(gm->TotalRemainTargetTxt, "/ " + std::to_string(TotalTarget));
  SetText(gm->CurrentRemainTargetTxt, std::to_string(Target));
  if (Image* bar = gm->CurrentRemainTargetBar.Get()) bar->SetFillAmount(Share(Target, TotalTarget));
  if (Image* picture = gm->TargetImage.Get()) picture->sprite = TargetImage;
  gm->RemainingTargetGOOff();
}

void Quest::CashAdd(int amount) {
  wallet::Add(amount, keys::Questcash);
  Prefs::Save();
}

}  // namespace dc
