// The desktop loop: window, input, sound device, drawing and inspector around the game run.
#include "app/DesktopApp.h"

#include <SDL2/SDL.h>

#include <memory>
#include <ostream>

#include "app/demo/FrontendScene.h"
#include "app/frontend/AdLayout.h"
#include "app/frontend/GameInput.h"
#include "app/frontend/InputMapper.h"
#include "app/inspector/Inspector.h"
#include "app/platform/AudioDevice.h"
#include "app/platform/FrameLoop.h"
#include "app/platform/SdlInput.h"
#include "app/platform/Window.h"
#include "app/render/OffscreenTarget.h"
#include "app/render/SceneRenderer.h"
#include "app/render/PreviewRenderer.h"
#include "app/render/Screenshot.h"
#include "app/render/TextureCache.h"
#include "app/render/WorldPainter.h"
#include "app/runner/Autoplayer.h"
#include "app/runner/Runner.h"
#include "app/ui/AdPainter.h"
#include "app/ui/ImGuiLayer.h"
#include "app/ui/UiPainter.h"
#include "engine/ui/SafeArea.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "engine/services/ads/SandboxAds.h"

namespace dc {
namespace {

constexpr double kScreenshotStep = 1.0 / 60;
// A scene frozen at time scale 0 never reaches the asked game time; it is shot after this much
// more real time instead.
constexpr double kFrozenGrace = 30;

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Forwards mapped input to the running world's input; idle before the first scene.
class WorldSink : public InputSink {
 public:
  std::unique_ptr<GameInput> game;
  void Key(DeviceKey k, bool d) override {
    if (game) game->Key(k, d);
  }
  void MouseButton(int b, bool d) override {
    if (game) game->MouseButton(b, d);
  }
  void Pointer(Vec2 p) override {
    if (game) game->Pointer(p);
  }
  void TouchDown(int f, Vec2 p) override {
    if (game) game->TouchDown(f, p);
  }
  void TouchMove(int f, Vec2 p) override {
    if (game) game->TouchMove(f, p);
  }
  void TouchUp(int f, Vec2 p) override {
    if (game) game->TouchUp(f, p);
  }
  void TouchCancel(int f) override {
    if (game) game->TouchCancel(f);
  }
  void Pad(PadButton b, bool d) override {
    if (game) game->Pad(b, d);
  }
  void Sticks(Vec2 l, Vec2 r) override {
    if (game) game->Sticks(l, r);
  }
  void Action(GameAction a, bool d) override {
    if (game) game->Action(a, d);
  }
  void ReleaseAll() override {
    if (game) game->ReleaseAll();
  }
};

// Everything that lives as long as the window.
struct Frontend {
  Window window;
  std::unique_ptr<ImGuiLayer> imgui;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<SceneRenderer> renderer;
  std::unique_ptr<WorldPainter> painter;
  std::unique_ptr<OffscreenTarget> offscreen;
  std::unique_ptr<PreviewRenderer> previews;
  std::unique_ptr<UiPainter> uiPainter;
  std::unique_ptr<AdPainter> adPainter;
  WorldSink sink;
  InputMapper mapper{sink};
  SdlInput sdlInput{mapper};
  AudioDevice audio;
  Inspector inspector;
  FrameStats stats;
  double lastFrame = 0;
  uint64_t frames = 0;
  bool minimized = false;
  bool appPaused = false;  // the game was told it went to the background

  ~Frontend() {
    // GL objects go while the context still exists.
    offscreen.reset();
    previews.reset();
    adPainter.reset();
    uiPainter.reset();
    painter.reset();
    renderer.reset();
    textures.reset();
    imgui.reset();
  }

  void DrawFrame(World& world, GLuint target, int w, int h) {
    double t0 = Seconds();
    (previews ? previews : previews = std::make_unique<PreviewRenderer>(*textures))->Fulfil(world);
    painter->Collect(world, *renderer);
    SceneView view = painter->View(world, w, h);
    // A hit on the player shakes the view for a moment.
    const Vec3 shake = uiPainter->ViewShake(world);
    if (shake.x != 0 || shake.y != 0) view.view = Mat4::TRS(shake, {}, Vec3::One()) * view.view;
    renderer->Render(view, w, h, target);
    double t1 = Seconds();
    imgui->NewFrame();
    int ww = 1, wh = 1;
    window.WindowSize(ww, wh);
    // Screen pixels are drawable pixels; ImGui counts in window units.
    const float pixelsToPoints = target ? 1.0f : static_cast<float>(ww) / std::max(w, 1);
    uiPainter->Draw(world, pixelsToPoints);
    // The networks' own ads sit above the game, as a phone's would.
    if (const ads::SandboxAds* ads = ads::SandboxAds::Active())
      adPainter->Draw(*ads, static_cast<float>(w), static_cast<float>(h), pixelsToPoints);
    inspector.Draw(world, stats);
    imgui->Render();
    if (++frames % 300 == 0) textures->Sweep();
    double t2 = Seconds();
    stats.drawMs = static_cast<float>((t1 - t0) * 1000);
    stats.uiMs = static_cast<float>((t2 - t1) * 1000);
    stats.render = renderer->Stats();
    stats.render.hud = imgui->Stats();
  }

  // While a full-screen test ad is up it takes the pointer and the keys: its close and skip
  // buttons, Escape to leave it. Returns true when the event went to the ad.
  bool FullScreenAdTakes(const SDL_Event& e, Vec2 scale, int dw, int dh) {
    ads::SandboxAds* ads = ads::SandboxAds::Active();
    const ads::SandboxFullScreen* ad = ads ? ads->FullScreen() : nullptr;
    if (!ad) return false;
    const double left = ads->RewardedSecondsLeft();
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_FINGERDOWN: {
        // A phone's player closes the ad with a finger; touches do not double as the mouse.
        const bool finger = e.type == SDL_FINGERDOWN;
        if (!finger && (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID))
          return true;
        const Vec2 p = finger ? Vec2{e.tfinger.x * dw, e.tfinger.y * dh}
                              : Vec2{e.button.x * scale.x, e.button.y * scale.y};
        const int what =
            FullScreenAdClick(*ad, left, p, static_cast<float>(dw), static_cast<float>(dh));
        if (what == 1) ads->Close();
        if (what == 2) ads->Skip();
        return true;
      }
      case SDL_KEYDOWN:
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
          if (left > 0)
            ads->Skip();
          else
            ads->Close();
        }
        return e.key.keysym.scancode != SDL_SCANCODE_F1 &&
               e.key.keysym.scancode != SDL_SCANCODE_F11;
      // Releases still reach the game, so nothing held stays held.
      case SDL_MOUSEMOTION:
      case SDL_FINGERMOTION:
        return true;
      default:
        return false;
    }
  }

  // Returns false when the window was closed.
  bool PollEvents(World& world, bool interactive) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    window.WindowSize(ww, wh);
    window.DrawableSize(dw, dh);
    const Vec2 scale{static_cast<float>(dw) / std::max(ww, 1),
                     static_cast<float>(dh) / std::max(wh, 1)};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return false;
      const bool inspectorTook = imgui->ProcessEvent(e) && inspector.visible;
      if (!interactive) continue;
      if (e.type == SDL_WINDOWEVENT) {
        // Minimising or leaving the window is the phone's going to the background; coming
        // back is its resume (which may bring up an app-open ad).
        auto pause = [&](bool paused) {
          if (appPaused == paused) return;
          appPaused = paused;
          world.SendApplicationPause(paused);
        };
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            mapper.FocusLost();
            pause(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!minimized) pause(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:  // the browser's tab went to the background
            minimized = true;
            pause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            minimized = false;
            pause(false);
            break;
          default:
            break;
        }
      }
      if (FullScreenAdTakes(e, scale, dw, dh)) continue;
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (e.key.keysym.scancode == SDL_SCANCODE_F1) inspector.visible = !inspector.visible;
        if (e.key.keysym.scancode == SDL_SCANCODE_F11) window.ToggleFullscreen();
      }
      sdlInput.Handle(e, scale, {static_cast<float>(dw), static_cast<float>(dh)}, Seconds(),
                      inspectorTook && imgui->WantsMouse(),
                      inspectorTook && imgui->WantsKeyboard());
    }
    return true;
  }
};

// The frontend's own scene comes after the game's, so it is the first scene only while the game
// registers none.
void RegisterWithFrontendScene(World& world, const std::function<void(World&)>& registerScenes) {
  if (registerScenes) registerScenes(world);
  world.RegisterScene(kFrontendSceneName, BuildFrontendScene);
}

// Everything a windowed run holds, on the heap: in the browser the loop outlives RunWindowed.
struct WindowedRun {
  RunOptions options;
  std::unique_ptr<Frontend> fe = std::make_unique<Frontend>();
  // A screenshot of the bot's play: the bot steers the frames up to the shot.
  std::unique_ptr<Autoplayer> bot;
  bool shotFailed = false;
  std::unique_ptr<GameSession> session;
};

FrameDriver ShotDriver(WindowedRun& run, std::ostream& messages) {
  FrameDriver driver;
  driver.frame = [&run, &messages](World& world) {
    const RunOptions& o = run.options;
    Frontend* fe = run.fe.get();
    if (!fe->PollEvents(world, false)) return false;
    Screen::Set(o.windowWidth, o.windowHeight, ScreenOrientation::LandscapeLeft);
    world.Step(kScreenshotStep);
    if (run.bot) run.bot->AfterFrame();
    const TimeState& t = world.GetTime();
    // Under a full-screen ad the game's clock is held: the screen at that real moment is the ad.
    const bool heldUnderAd = world.ClockHeld() && t.realTime + 1e-9 >= o.screenshotAt;
    if (t.gameTime + 1e-9 < o.screenshotAt && !heldUnderAd &&
        t.realTime < o.screenshotAt + kFrozenGrace)
      return true;
    if (t.gameTime + 1e-9 < o.screenshotAt && !heldUnderAd)
      LogWarning("screenshot: game time is frozen; taking the frame at real time " +
                 std::to_string(t.realTime));
    fe->offscreen = std::make_unique<OffscreenTarget>();
    if (!fe->offscreen->Create(o.windowWidth, o.windowHeight)) {
      LogError("screenshot: no offscreen framebuffer");
      run.shotFailed = true;
      return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fe->offscreen->Framebuffer());
    fe->DrawFrame(world, fe->offscreen->Framebuffer(), o.windowWidth, o.windowHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, fe->offscreen->Resolve());
    run.shotFailed = !SaveScreenshot(o.screenshot, o.windowWidth, o.windowHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!run.shotFailed) messages << "deltacroc: saved " << o.screenshot << '\n';
    return false;
  };
  return driver;
}

FrameDriver PlayDriver(WindowedRun& run) {
  FrameDriver driver;
  driver.frame = [&run](World& world) {
    Frontend* fe = run.fe.get();
    fe->window.FollowPage();
#ifdef __EMSCRIPTEN__
    // A phone's notch and home indicator can change with every rotation.
    safe_area::SetDeviceInsets(fe->window.PageInsets());
#endif
    if (!fe->PollEvents(world, true)) return false;
    const double now = Seconds();
    const double realDt = std::max(0.0, now - fe->lastFrame);
    fe->lastFrame = now;
    int w = 1, h = 1;
    fe->window.DrawableSize(w, h);
    Screen::Set(w, h, w >= h ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
    fe->mapper.Frame(static_cast<float>(realDt), {static_cast<float>(w), static_cast<float>(h)});
    world.Step(realDt);
    fe->stats.stepMs = static_cast<float>((Seconds() - now) * 1000);
    if (!fe->minimized) {
      fe->DrawFrame(world, 0, w, h);
      fe->window.Swap();
    }
    // Without vsync (or while minimised) the loop would spin; hold it near 60 frames a second.
    // The browser paces its animation frames itself.
    const double spent = Seconds() - now;
    if (!FrameLoopReturnsEarly() && (!fe->window.VsyncOn() || fe->minimized) && spent < 1.0 / 60)
      SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    fe->stats.Push(static_cast<float>(realDt * 1000));
    return true;
  };
  return driver;
}

}  // namespace

WindowedResult RunWindowed(const RunOptions& o, std::ostream& trace, std::ostream& messages,
                           const std::function<void(World&)>& registerScenes) {
  WindowedResult result;
  const bool shooting = !o.screenshot.empty();
  auto run = std::make_shared<WindowedRun>();
  run->options = o;
  Frontend* fe = run->fe.get();
  const GlProfile profile = o.gl == "es" ? GlProfile::Es30 : GlProfile::Core33;
  if (!fe->window.Open("Delta Croc", o.windowWidth, o.windowHeight, shooting, profile, result.why))
    return result;
  fe->imgui = std::make_unique<ImGuiLayer>();
  fe->textures = std::make_unique<TextureCache>();
  fe->renderer = std::make_unique<SceneRenderer>();
  fe->textures->Init();
  if (!fe->imgui->Init(fe->window.Handle(), fe->window.Context()) ||
      !fe->renderer->Init(fe->textures->RepeatSampler(),
                          o.shadowMapSize > 0 ? o.shadowMapSize : kDefaultShadowMapSize)) {
    result.why = "the OpenGL driver refused the renderer's shaders";
    return result;
  }
  fe->painter = std::make_unique<WorldPainter>(*fe->textures);
  fe->uiPainter = std::make_unique<UiPainter>(*fe->imgui, *fe->textures);
  fe->adPainter = std::make_unique<AdPainter>(*fe->imgui);
  fe->sdlInput.Init();
  fe->stats.vsync = fe->window.VsyncOn();
  fe->inspector.visible = o.inspector;
  if (!shooting) fe->audio.Open();
  result.opened = true;

  FrameDriver driver = shooting ? ShotDriver(*run, messages) : PlayDriver(*run);
  driver.opensAddresses = !shooting;
  driver.playerClosesAds = !shooting;
  WindowedRun* r = run.get();
  driver.started = [r, shooting](World& world) {
    Frontend* f = r->fe.get();
    f->sink.game = std::make_unique<GameInput>(world);
    GameInput* game = f->sink.game.get();
    f->mapper.SetInterfaceHitTest([game](Vec2 p) { return game->OverInterface(p); });
    if (f->audio.Mixer()) world.GetSystem<AudioSystem>().SetMixer(f->audio.Mixer());
    f->lastFrame = Seconds();
    // A screenshot shows every model as a full-rate pose would, whatever the camera saw.
    if (shooting) world.GetSystem<AnimationSystem>().SetPoseEveryFrame(true);
    if (shooting && r->options.autoplay) {
      r->bot = std::make_unique<Autoplayer>();
      r->bot->Attach(world);
    }
  };
  driver.stopping = [r](World& world) {
    r->bot.reset();
    world.GetSystem<AudioSystem>().SetMixer(nullptr);
    r->fe->mapper.SetInterfaceHitTest({});
    r->fe->sink.game.reset();
  };

  // A player gets a new game each launch; screenshots and given seeds stay reproducible.
  RunOptions play = o;
  if (!o.seedGiven && !shooting)
    play.seed = static_cast<uint32_t>(Platform::UnixTime() ^ (Platform::UnixTime() >> 32));
  std::function<void(World&)> scenes = registerScenes;
  run->session = std::make_unique<GameSession>(
      play, trace, messages,
      [scenes](World& w) { RegisterWithFrontendScene(w, scenes); }, std::move(driver));
  if (!run->session->Start()) {
    result.exitCode = run->session->End();
    return result;
  }
  auto exitCode = std::make_shared<int>(0);
  RunFrameLoop([run] { return run->session->Frame(); },
               [run, exitCode, shooting]() mutable {
                 *exitCode = run->session->End();
                 if (*exitCode == 0 && shooting && run->shotFailed) *exitCode = 3;
                 run->session.reset();
                 run.reset();
               });
  result.exitCode = *exitCode;
  return result;
}

}  // namespace dc
