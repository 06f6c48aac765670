// A text that reads one way in Career play and another in Quest play, chosen when it is shown.
#include "scenes/ModeText.h"

#include "core/Keys.h"
#include "core/Modes.h"
#include "engine/scene/Object.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Text.h"

namespace dc {

void ModeText::OnEnable() {
  Text* t = text.Get();
  if (!t) t = GameObject().GetComponent<Text>();
  if (!t) return;
  const bool career = keys::ReadInt(keys::CurrentMode) == ModeToInt(ModeType::Career);
  t->text = career ? this->career : quest;
}

}  // namespace dc
