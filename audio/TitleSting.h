// The splash's sting: a short call the moment the game opens.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dc {

class AudioSource;

/// Plays `source`'s clip once before the first frame, unless the player turned the music off
/// ("Music" 2); never chosen counts as on. The sting is music: the sound switch leaves it alone.
class TitleSting : public Component {
 public:
  /// The source holding the sting.
  Ref<AudioSource> source;

  /// Plays the sting when the music is on.
  void Start() override;
};

}  // namespace dc
