// Dear ImGui on SDL and OpenGL: backends, frames and the interface fonts.
#include "app/ui/ImGuiLayer.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>

#include "app/render/ImGuiRenderer.h"
#include "engine/services/Log.h"

namespace dc {
namespace {

// The game's one display face, round and friendly (fonts-quicksand), bold throughout so text
// reads over the world; DejaVu stands in without it.
const char* kGameFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
const char* kFallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

ImGuiLayer::ImGuiLayer() = default;

ImGuiLayer::~ImGuiLayer() {
  // ready_ is set at the very end of Init, and Init's failure paths destroy the context
  // themselves, so there is nothing left to take down here.
  if (!ready_) return;
  // The order matters: the renderer and the SDL backend both go while ImGui's context still
  // exists.
  renderer_.reset();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiLayer::Init(SDL_Window* window, void* glContext) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // The inspector's layout is not worth a file in the player's working folder.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 6;
  style.FrameRounding = 3;
  style.Colors[ImGuiCol_WindowBg].w = 0.92f;

  // With the game font both weights load the same file; without it they split into DejaVu's
  // regular and bold.
  const bool game = std::filesystem::exists(kGameFont);
  if (!game) LogWarning(std::string("game font missing, using DejaVu: ") + kGameFont);
  const char* kRegularFont = game ? kGameFont : kFallbackRegular;
  const char* kBoldFont = game ? kGameFont : kFallbackBold;
  const bool haveRegular = std::filesystem::exists(kRegularFont);
  const bool haveBold = std::filesystem::exists(kBoldFont);
  if (!haveRegular) LogWarning(std::string("font missing, using ImGui's own: ") + kRegularFont);
  ImFontConfig cfg;
  cfg.OversampleH = 2;
  cfg.OversampleV = 1;
  small_ = haveRegular ? io.Fonts->AddFontFromFileTTF(kRegularFont, 15, &cfg)
                       : io.Fonts->AddFontDefault();
  // A missing regular face repeats small_ in each slot, and a missing bold one repeats the regular
  // of the same size, so Font can index either set without checking.
  for (size_t i = 0; i < kSizes.size(); ++i) {
    ImFontConfig big;
    // One sample each way keeps the atlas small, as these glyphs are baked up to 80 pixels high.
    big.OversampleH = 1;
    big.OversampleV = 1;
    regular_[i] =
        haveRegular ? io.Fonts->AddFontFromFileTTF(kRegularFont, kSizes[i], &big) : small_;
    bold_[i] = haveBold ? io.Fonts->AddFontFromFileTTF(kBoldFont, kSizes[i], &big) : regular_[i];
  }
  io.FontDefault = small_;
  renderer_ = std::make_unique<ImGuiRenderer>();
  if (!renderer_->Init()) {
    LogError("ImGui: the interface shader does not build");
    renderer_.reset();
    // ready_ is still false, so the destructor will skip this context; it has to go here.
    ImGui::DestroyContext();
    return false;
  }
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    LogError("ImGui's SDL backend does not start");
    renderer_.reset();
    ImGui::DestroyContext();
    return false;
  }
  ready_ = true;
  return true;
}

// ImGui sees each event, but only mouse button, wheel, key and text events can be claimed; the
// rest return false. The capture flags are worked out in ImGui::NewFrame, so the answer reflects
// the last frame begun and not this event.
bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  if (!ready_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void ImGuiLayer::NewFrame() {
  // The backend goes first: it fills in the window size, elapsed time and mouse state that
  // ImGui::NewFrame reads.
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

// Needs a successful Init, which creates renderer_, and a NewFrame before it. The counts are
// copied here, so Stats keeps its values until the next Render.
void ImGuiLayer::Render() {
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  renderer_->Render(data);
  stats_ = renderer_->Stats();
}

// The 5% allowance lets text slightly above a bake still use it: 21 pixels takes the 20 bake, 22
// the 40, and 85 falls through to the 80.
ImFont* ImGuiLayer::Font(float pixels, bool bold) const {
  const auto& set = bold ? bold_ : regular_;
  // The smallest bake at least as tall as asked, so text is drawn shrunk (crisp), not stretched.
  for (size_t i = 0; i < kSizes.size(); ++i)
    if (pixels <= kSizes[i] * 1.05f) return set[i];
  return set.back();
}

// ready_ is tested first because GetIO needs a live context.
bool ImGuiLayer::WantsMouse() const { return ready_ && ImGui::GetIO().WantCaptureMouse; }
bool ImGuiLayer::WantsKeyboard() const { return ready_ && ImGui::GetIO().WantCaptureKeyboard; }

}  // namespace dc
