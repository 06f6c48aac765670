// The quit scene's only component.
#pragma once

#include "engine/scene/Component.h"

namespace dc {

/// Asks the application to quit before the first frame of "QuitScene".
class quitmanger : public Component {
 public:
  /// Asks the platform to end the application.
  void Start() override;
};

}  // namespace dc
