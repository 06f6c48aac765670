// One Quest objective entry: the kind it counts, the count, its cash and its progress display.
#include "play/Quest.h"

#include "core/Keys.h"
#include "core/Wallet.h"
#include "engine/scene/Object.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/PlayHosts.h"

namespace dc {
namespace {

void SetText(const Ref<Text>& label, std::string value) {
  if (Text* t = label.Get()) t->text = std::move(value);
}

}  // namespace

float Quest::Share() const {
  // An objective without a required count shows an empty bar.
  return TotalTarget != 0 ? static_cast<float>(Target) / static_cast<float>(TotalTarget) : 0.0f;
}

void Quest::Start() {
  SetText(DescriptionTxt, Description);
  SetText(CashTxt, std::to_string(ClaimCash));
  SetText(TotalTargetTxt, "/ " + std::to_string(TotalTarget));
  SetText(TargetTxt, std::to_string(Target));
  if (Image* bar = ProgressBar.Get()) bar->SetFillAmount(Share());
}

void Quest::TotalTargetShow() {
  // Counting stops at the required count, so a count the designer set above it cannot run on
  // for ever without completing.
  if (Target < TotalTarget) ++Target;
  SetText(TargetTxt, std::to_string(Target));
  if (Target >= TotalTarget) {
    HostOf<QuestHost>(*this).ObjectiveDone();
    if (Object* claim = ClaimButton.Get())
      if (Button* button = claim->GetComponent<Button>()) button->interactable = true;
  } else {
    RemaingTarget();
  }
  if (Image* bar = ProgressBar.Get()) bar->SetFillAmount(Share());
}

void Quest::RemaingTarget() { HostOf<QuestHost>(*this).ShowRemaining(*this); }

void Quest::CashAdd(int amount) {
  wallet::Add(amount, keys::Questcash);
  Prefs::Save();
}

}  // namespace dc
