// Draws what the sandbox ad networks have on screen, over the game's interface.
#pragma once

namespace dc {

class ImGuiLayer;
namespace ads {
class SandboxAds;
}

/// Banner strips and the full-screen test ads (interstitial, rewarded with its countdown and
/// skip, app-open), drawn on ImGui's background list after the game's interface.
class AdPainter {
 public:
  explicit AdPainter(ImGuiLayer& imgui) : imgui_(imgui) {}
  /// Draws `sandbox`'s ads on a w x h pixel screen; `scale` turns pixels into ImGui units.
  void Draw(const ads::SandboxAds& sandbox, float w, float h, float scale);

 private:
  ImGuiLayer& imgui_;
};

}  // namespace dc
