// The splash's sting: a short call the moment the game opens.
#include "audio/TitleSting.h"

#include "core/Keys.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/Prefs.h"

namespace dc {

void TitleSting::Start() {
  AudioSource* s = source.Get();
  if (!s || Prefs::GetInt(keys::Music) == keys::setting_values::Off) return;
  s->loop = false;
  s->Play();
}

}  // namespace dc
