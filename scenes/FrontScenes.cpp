// The front scenes (splash, level complete, level failed, quit) and their designer tables.
#include "scenes/FrontScenes.h"

#include <array>
#include <memory>
#include <string>

#include "destruction/LoadingPercentage.h"
#include "destruction/LvlComp.h"
#include "destruction/LvlFail.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/SplashScript.h"
#include "menu/quitmanger.h"
#include "scenes/AdsSetup.h"
#include "scenes/AudioManagers.h"
#include "scenes/Creatures.h"
#include "scenes/FillRise.h"
#include "scenes/MeterSweep.h"
#include "scenes/ResultFlourish.h"
#include "scenes/SceneKit.h"

namespace dc {
namespace {

using namespace kit;
namespace a = kit::anchor;

// ---- Designer values.

// Texts of the screens.
constexpr const char* kGameTitle = "DELTA CROC";
constexpr const char* kSplashTagline = "HUNT  -  BITE  -  BURN  -  SMASH";
constexpr const char* kTapToContinue = "TAP TO CONTINUE";
constexpr const char* kConsentTitle = "WE VALUE YOUR PRIVACY";
constexpr const char* kConsentBody =
    "We and our ad partners use your device's identifier to show you ads and to count how the "
    "game is played. Tap ACCEPT to agree, or read how your data is used in our privacy policy.";
constexpr const char* kCompleteTitle = "LEVEL COMPLETE";
constexpr const char* kFailTitle = "LEVEL FAILED";
constexpr const char* kFailSubtitle = "TIME RAN OUT OR THE CROC WAS BEATEN. TRY AGAIN!";
constexpr const char* kMeterCaption = "STOP THE METER WITH AN AD FOR A CASH BONUS";
// The quarter named here has to agree with the marks that SkinBar draws.
constexpr const char* kSkinCaption =
    "EVERY WIN FILLS A QUARTER: A FULL BAR UNLOCKS A NEW CROCODILE";
constexpr const char* kClaimLabel = "WATCH AD:  CLAIM BONUS";

// The bonus meter's bands as the player sees them (the cash each pays is LvlComp's rule):
// right edge of each band, and its caption.
struct MeterBand {
  // A fraction of the meter's width from 0 to 1. A band starts where the one before it ends, so
  // the values must rise and the last must be 1.
  float to;
  const char* caption;
};
constexpr std::array<MeterBand, 5> kMeterBands = {
    {{0.1f, "1000"}, {0.35f, "2000"}, {0.6f, "4000"}, {0.85f, "1000"}, {1.0f, "2000"}}};
// Seconds for the meter's needle to cross and come back.
constexpr float kMeterPeriod = 2.2f;
// The result screens' bottom row sits clear of the bottom ad banner.
constexpr float kResultRowRise = 72;
// Seconds of the splash's loading bar.
constexpr float kSplashLoading = 1.6f;

// Colours.
const Color kNight{0.05f, 0.16f, 0.22f, 1};
const Color kDusk{0.22f, 0.07f, 0.08f, 1};
const Color kCard{0.08f, 0.12f, 0.16f, 0.86f};
const Color kLight{0.95f, 0.93f, 0.86f, 0.97f};
const Color kAccent{0.98f, 0.76f, 0.16f, 1};
const Color kGreen{0.25f, 0.72f, 0.3f, 1};
const Color kRed{0.86f, 0.22f, 0.18f, 1};
const Color kBlue{0.2f, 0.5f, 0.9f, 1};
const Color kPurple{0.55f, 0.32f, 0.85f, 1};
const Color kInk{0.12f, 0.12f, 0.14f, 1};
// Matched to kMeterBands by index, so both need the same number of entries. Bands with equal cash
// share a colour: grey for 1000, blue for 2000, gold for 4000.
const std::array<Color, 5> kBandColors = {Color{0.45f, 0.5f, 0.55f, 1}, kBlue, kAccent,
                                          Color{0.45f, 0.5f, 0.55f, 1}, kBlue};

// ---- Builders.

Object* CanvasRoot(World& w, std::string name, int order) {
  // The order stacks whole canvases: the splash uses 0 for its screen and 10 for the consent popup
  // that must cover it.
  Object* o = w.CreateObject(std::move(name));
  auto* canvas = o->AddComponent<Canvas>();
  canvas->sortingOrder = order;
  // Scaled with the height: on wide phone screens the layout keeps its full 720 rows.
  canvas->matchWidthOrHeight = 1;
  return o;
}

// Gives `o` a portrait place on its screen (the nearest SafeFrame above it).
void Portrait(Object* o, Vec2 anchorPoint, Vec2 pos, Vec2 size = {}, float scale = 1) {
  SafeFrame::PortraitOf(o, anchorPoint, pos, size, scale);
}

// A raised button's portrait place, its base with it.
void PortraitButton(Button* b, Vec2 anchorPoint, Vec2 pos, Vec2 size) {
  // The base is found by name among the button's siblings, so this relies on the "Base" suffix
  // that RaisedButton gives it. The offset of 6 is the same as there; if the base were left
  // behind, the face would lose its edge in portrait.
  Object* o = &b->GameObject();
  Portrait(o, anchorPoint, pos, size);
  if (Object* parent = o->Parent())
    Portrait(parent->Find(o->Name() + "Base"), anchorPoint, pos + Vec2{0, 6}, size);
}

// Alpha is kept, so the base is as opaque as the face.
Color Darker(Color c) { return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a}; }

// A raised button: a darker base under the face, a shine sweeping across it, bold caption.
Button* RaisedButton(Object* parent, std::string name, std::string label, Vec2 anchorPoint,
                     Vec2 pos, Vec2 size, Color face) {
  // The base is created first so that the face is drawn over it. The name is also copied here
  // before the next line moves it away, so the two lines can't be swapped.
  UiPanel(parent, name + "Base", anchorPoint, pos + Vec2{0, 6}, size, Darker(face));
  Button* b = UiButton(parent, std::move(name), "", anchorPoint, pos, size, face);
  // UiButton gets an empty caption because the label is made here, in bold. Its size is 30 on
  // buttons at least 70 high and 22 on lower ones.
  Text* t = UiText(&b->GameObject(), "Label", std::move(label), a::Center, {}, size,
                   size.y >= 70 ? 30 : 22);
  t->bold = true;
  // The caption covers its button whatever size the button takes (a portrait place).
  t->GameObject().GetComponent<RectTransform>()->StretchToParent();
  b->GameObject().AddComponent<ButtonShine>();
  return b;
}

Text* Title(Object* parent, const char* text, Color color) {
  // The shadow comes first so the title is drawn over it, 4 units to the right and below, or 3 in
  // portrait.
  Text* shadow =
      UiText(parent, "TitleShadow", text, a::Top, {4, 44}, {1000, 100}, 72, {0, 0, 0, 0.5f});
  shadow->bold = true;
  Text* t = UiText(parent, "Title", text, a::Top, {0, 40}, {1000, 100}, 72, color);
  t->bold = true;
  Portrait(&shadow->GameObject(), a::Top, {3, 43}, {600, 100});
  Portrait(&t->GameObject(), a::Top, {0, 40}, {600, 100});
  // The smaller portrait letters are registered with the parent's own SafeFrame, which Background
  // supplies. Under a parent without one the title keeps size 72 in a box narrowed to 600.
  if (auto* frame = parent->GetComponent<SafeFrame>()) {
    frame->AddPortraitFont(shadow, 50);
    frame->AddPortraitFont(t, 50);
  }
  return t;
}

// The screen's ground over the whole canvas, and over it the content's frame (returned), kept
// inside the safe area.
Object* Background(Object* canvas, Color top) {
  // Two layers share one colour: the first covers the canvas to its edges, the second is held
  // inside the safe area. The margin around the content therefore doesn't show as a border.
  UiFill(canvas, "Backdrop")->AddComponent<Panel>(top);
  Object* bg = UiFill(canvas, "Background");
  bg->AddComponent<Panel>(top);
  bg->AddComponent<SafeFrame>();
  // Soft bands give the flat backdrop some depth without a picture.
  for (int i = 0; i < 3; ++i) {
    Object* band = UiFill(bg, "Band" + std::to_string(i));
    auto* rt = band->GetComponent<RectTransform>();
    // The bands start at 0.55, 0.70 and 0.85 of the height and overlap, so their faint black adds
    // up in steps.
    rt->anchorMin = {0, 0.55f + 0.15f * static_cast<float>(i)};
    band->AddComponent<Panel>(Color{0, 0, 0, 0.12f});
  }
  return bg;
}

// The pulsing of the bonus button, switched on and off with the button's state.
std::shared_ptr<const AnimatorController> PulseController() {
  // Built on first use and then shared, which is why it is handed out as const.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Pulse";
    clip->length = 1.0f;
    // The empty path addresses the object that carries the animator. The first and last keys are
    // both scale one, so a repeat starts without a jump.
    clip->AddTrack("", AnimatedProperty::LocalScale,
                   {{0, Vec3::One()}, {0.5f, {1.06f, 1.06f, 1}}, {1.0f, Vec3::One()}});
    auto c = std::make_shared<AnimatorController>();
    c->states.push_back({"Pulse", clip, true, 1});
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return controller;
}

// A cash line: coin, caption and the amount label (returned).
Text* CashLine(Object* parent, Vec2 pos) {
  Panel* box = UiPanel(parent, "CashBox", a::Top, pos, {460, 80}, kCard);
  Object* b = &box->GameObject();
  UiImage(b, "Coin", SharedTextures().coin, a::Left, {18, 0}, {56, 56});
  UiText(b, "Caption", "REWARD", a::Left, {90, 0}, {140, 60}, 28, Color::White(),
         TextAnchor::MiddleLeft);
  Text* amount =
      UiText(b, "Amount", "0", a::Right, {-20, 0}, {200, 70}, 44, kAccent, TextAnchor::MiddleRight);
  amount->bold = true;
  // The label must stay a direct child of the box, because BuildLvlCompScene reaches the box
  // through the label's parent to place it in portrait.
  return amount;
}

// The Career bonus meter: coloured bands with their cash, a needle riding the slider's fill.
Slider* BonusMeter(Object* parent) {
  constexpr Vec2 size{680, 64};
  Object* meter = UiNode(parent, "RewardSlider", a::Top, {0, 76}, size);
  float from = 0;
  for (size_t i = 0; i < kMeterBands.size(); ++i) {
    const float to = kMeterBands[i].to;
    // The third band runs from 0.35 to 0.6, so it starts at 238 and is 170 - 2 = 168 wide; the 2
    // leaves a gap before its neighbour.
    Object* band = UiNode(meter, "Band" + std::to_string(i), a::TopLeft, {from * size.x, 0},
                          {(to - from) * size.x - 2, size.y});
    band->AddComponent<Panel>(kBandColors[i]);
    // Each band's caption keeps to its band (a narrow band's shrinks).
    Text* t = UiText(band, "Cash", kMeterBands[i].caption, a::Center, {},
                     {(to - from) * size.x - 8, 40}, 22, kInk);
    t->bold = true;
    from = to;
  }
  // The fill has no panel, so it is invisible and the bands show through. The slider sizes it, and
  // the needle, anchored to its right edge, travels with the value. It is created after the bands
  // so that the needle is drawn over them.
  Object* fill = UiFill(meter, "Fill");
  Object* needle = UiNode(fill, "Needle", a::Right, {}, {12, size.y + 24});
  // A centred pivot puts the needle's middle on the fill's edge, so that it marks the exact value.
  // It is 24 taller than the meter and sticks out 12 above and below.
  needle->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  needle->AddComponent<Panel>(Color::White());
  UiPanel(needle, "Core", a::Center, {}, {4, size.y + 24}, kRed);
  auto* slider = meter->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->SetValue(0);
  // MeterSweep is bound to the same slider that the caller receives, so whoever reads that
  // slider's value gets the needle's present place.
  auto* sweep = meter->AddComponent<MeterSweep>();
  sweep->meter = slider;
  sweep->period = kMeterPeriod;
  return slider;
}

// The Destruction skin bar: a track, the fill, quarter marks and the prize beside it.
Image* SkinBar(Object* parent) {
  constexpr Vec2 size{560, 44};
  // The track is moved 50 to the left to make room for the prize: it spans -330 to 230 on the
  // card, and the prize picture 292 to 368.
  Object* track =
      &UiPanel(parent, "SkinTrack", a::Top, {-50, 86}, size, {0, 0, 0, 0.55f})->GameObject();
  Image* bar = UiImage(track, "DestructionSkinSlider", nullptr, a::Left, {}, size, kAccent);
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(0);
  // The marks come after the fill and so stay visible over it. Taking off 2 centres a mark 4 wide
  // on its quarter: the first is at 560 / 4 - 2 = 138. The two ends need no mark.
  for (int q = 1; q < 4; ++q)
    UiPanel(track, "Quarter" + std::to_string(q), a::Left,
            {size.x * static_cast<float>(q) / 4 - 2, 0}, {4, size.y}, {1, 1, 1, 0.7f});
  UiImage(parent, "Prize", SharedTextures().goldSkin, a::Top, {330, 62}, {76, 76});
  UiText(parent, "PrizeCaption", "NEW SKIN", a::Top, {330, 142}, {140, 28}, 18, kAccent);
  return bar;
}

// The bonus area's frame: a card with a caption along its top.
Object* BonusCard(Object* parent, std::string name, const char* caption) {
  // Both reward cards and the CongratsPanel take this same place and size, so no more than one of
  // them should be shown at a time.
  Object* card =
      &UiPanel(parent, std::move(name), a::Center, {0, -5}, {800, 180}, kCard)->GameObject();
  UiText(card, "Caption", caption, a::Top, {0, 14}, {760, 40}, 22);
  return card;
}

// Only the clip is set; volume and the rest keep the AudioSource's defaults.
Object* JingleSource(World& w, AudioClipPtr clip) {
  Object* o = w.CreateObject("Jingle");
  auto* s = o->AddComponent<AudioSource>();
  s->clip = std::move(clip);
  return o;
}

}  // namespace

// The splash's backdrop: the crocodile on a sand bank by the lake, seen low from the front.
Object* SplashBackdrop(World& w) {
  const Palette pal = MakePalette(w);
  Object* root = w.CreateObject("SceneObjects");
  Part(root, "Lake", PrimitiveShape::Plane, pal.water, {0, 0, 0}, {80, 1, 80});
  // The bank's top is at -0.1 + 0.25 = 0.15, which is the height the crocodile is placed at below.
  // Change the two together or it floats or sinks.
  Part(root, "Bank", PrimitiveShape::Cylinder, pal.sand, {1.5f, -0.1f, 1}, {9, 0.5f, 7});
  Part(root, "Meadow", PrimitiveShape::Box, pal.grass, {0, -0.2f, 22}, {80, 0.6f, 24});
  for (int i = 0; i < 7; ++i) {
    // The seven trees stand 5 apart from x = -15 to 15, and i % 3 staggers their depth between 16
    // and 18 so they don't form a straight row.
    const float x = -15.0f + 5.0f * static_cast<float>(i);
    Part(root, "Trunk" + std::to_string(i), PrimitiveShape::Cylinder, pal.bark,
         {x, 1.5f, 16.0f + static_cast<float>(i % 3)}, {0.5f, 3, 0.5f});
    Part(root, "Crown" + std::to_string(i), PrimitiveShape::Sphere,
         i % 2 ? pal.leaves : pal.darkLeaves, {x, 3.8f, 16.0f + static_cast<float>(i % 3)},
         {3.2f, 3.0f, 3.2f});
  }
  // A yaw of about 197 would face the camera squarely; 215 turns the crocodile some 18 degrees
  // further, so one flank shows as well.
  Object* croc = Node(w, root, "Crocodile", {1.8f, 0.15f, 1}, {0, 215, 0}, {1.3f, 1.3f, 1.3f});
  cast::CrocodileLooks(*croc, pal.crocBody, pal.crocEye, pal);
  // The camera has no parent, so switching the SceneObjects root off doesn't take the view with
  // it.
  Object* cam = Node(w, nullptr, "Main Camera", {-1.5f, 3.2f, -9.5f}, {8, 10, 0});
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->fieldOfView = 50;
  return root;
}

void BuildSplash(World& w) {
  AddAudioManagers(w);
  AddTitleSting(w);
  AddAdsManager(w);
  Object* scene = SplashBackdrop(w);
  Object* canvas = CanvasRoot(w, "SplashCanvas", 0);
  auto* splash = w.CreateObject("SplashScript")->AddComponent<SplashScript>();
  // SplashScript works on what it is handed here: the backdrop now, then the loading panel and the
  // popup once they exist.
  splash->SceneObjects = scene;

  // Title art over the backdrop: the name on a dark band, with a gold rule under it.
  Object* art = UiFill(canvas, "TitleArt");
  auto* artFrame = art->AddComponent<SafeFrame>();
  // The width of 4000 is far more than the layout needs, so the band runs past both sides of wide
  // screens.
  UiPanel(art, "Band", a::Top, {0, 40}, {4000, 210}, {0.03f, 0.1f, 0.14f, 0.72f});
  Text* shadow =
      UiText(art, "TitleShadow", kGameTitle, a::Top, {6, 56}, {1100, 150}, 130, {0, 0, 0, 0.6f});
  shadow->bold = true;
  Text* title = UiText(art, "Title", kGameTitle, a::Top, {0, 50}, {1100, 150}, 130, kAccent);
  title->bold = true;
  UiPanel(art, "Rule", a::Top, {0, 196}, {620, 6}, kAccent);
  Text* tagline = UiText(art, "Tagline", kSplashTagline, a::Top, {0, 206}, {900, 40}, 26);
  tagline->bold = true;
  // Portrait: the name in smaller letters on its band.
  Portrait(&shadow->GameObject(), a::Top, {5, 66}, {620, 130});
  Portrait(&title->GameObject(), a::Top, {0, 60}, {620, 130});
  Portrait(&tagline->GameObject(), a::Top, {0, 206}, {600, 40});
  artFrame->AddPortraitFont(shadow, 96);
  artFrame->AddPortraitFont(title, 96);

  // The tap to continue covers the screen under the popup: a tap anywhere goes on.
  Button* tap = UiButton(canvas, "TapToContinue", "", a::Center, {}, {4000, 4000}, {0, 0, 0, 0},
                         [splash] { splash->TapToContinue(); });
  Text* prompt =
      UiText(&tap->GameObject(), "Prompt", kTapToContinue, a::Center, {0, 212}, {600, 56}, 36);
  prompt->bold = true;
  UiPanel(&tap->GameObject(), "PromptBand", a::Center, {0, 212}, {560, 64},
          {0.03f, 0.1f, 0.14f, 0.72f});
  // The band was created after the prompt and would be drawn over the text, so the prompt is moved
  // to the end.
  prompt->GameObject().SetAsLastSibling();
  // The prompt and its band keep their place above the bottom of the safe area.
  for (Object* piece : {&prompt->GameObject(), tap->GameObject().Find("PromptBand")})
    piece->AddComponent<SafeFrame>()->fit = SafeFrame::Fit::Anchor;
  // The prompt swells to 1.08 and back without end, 0.7 seconds each way.
  auto* blink = prompt->GameObject().AddComponent<Tween>();
  blink->type = TweenType::Scale;
  blink->to = {1.08f, 1.08f, 1};
  blink->duration = 0.7f;
  blink->ease = TweenEase::InOutQuad;
  blink->loopType = LoopType::PingPong;
  blink->playOnEnable = true;

  // Loading bar along the bottom with its percentage.
  Object* loading =
      &UiPanel(canvas, "LoadingPanel", a::Bottom, {0, -40}, {700, 26}, {0, 0, 0, 0.5f})
           ->GameObject();
  Image* bar = UiImage(loading, "Fill", nullptr, a::Left, {}, {700, 26}, kGreen);
  bar->SetFillAmount(0);
  // FillRise moves the bar and LoadingPercentage is given the same image, so the figure follows
  // the bar. The rise starts from empty when the panel is enabled, so showing the panel is what
  // starts the loading time.
  auto* rise = loading->AddComponent<FillRise>();
  rise->bar = bar;
  rise->duration = kSplashLoading;
  auto* pct = loading->AddComponent<LoadingPercentage>();
  pct->fill = bar;
  pct->counter = UiText(loading, "Percent", "0%", a::Center, {}, {200, 26}, 20);
  splash->LoadingPanel = loading;
  loading->AddComponent<SafeFrame>()->fit = SafeFrame::Fit::Anchor;

  // The consent popup above everything.
  Object* popupCanvas = CanvasRoot(w, "ConsentCanvas", 10);
  Object* popup = UiFill(popupCanvas, "GDPRPopup");
  // The dark sheet fills the whole screen behind the box, dimming the splash while the popup is
  // up.
  popup->AddComponent<Panel>(Color{0, 0, 0, 0.65f});
  Object* box = &UiPanel(popup, "Box", a::Center, {0, -40}, {720, 380}, kLight)->GameObject();
  // The box stays whole inside the safe area; in portrait it is narrower and taller.
  auto* boxFit = box->AddComponent<SafeFrame>();
  boxFit->fit = SafeFrame::Fit::Centre;
  // The taller box makes room for the larger text: the body then ends at 96 + 260 = 356, and the
  // buttons begin at 520 - 36 - 76 = 408. Check both sums if the text or the sizes change.
  boxFit->SetPortraitSize({560, 520});
  Text* head = UiText(box, "Title", kConsentTitle, a::Top, {0, 24}, {660, 60}, 36, kInk);
  head->bold = true;
  Portrait(&head->GameObject(), a::Top, {0, 24}, {520, 60});
  boxFit->AddPortraitFont(head, 30);
  Text* body = UiText(box, "Body", kConsentBody, a::Top, {0, 96}, {640, 140}, 22, kInk,
                      TextAnchor::UpperCenter);
  Portrait(&body->GameObject(), a::Top, {0, 96}, {520, 260});
  boxFit->AddPortraitFont(body, 28);
  Button* privacy =
      RaisedButton(box, "PrivacyButton", "PRIVACY POLICY", a::Bottom, {-170, -36}, {300, 76}, kBlue);
  privacy->onClick.AddListener([splash] { splash->PrivacyPolicy(); });
  Button* accept = RaisedButton(box, "AcceptButton", "ACCEPT", a::Bottom, {170, -36}, {300, 76}, kGreen);
  accept->onClick.AddListener([splash] { splash->AccptGdpr(); });
  // At 250 wide and 132 from the middle, each button spans 7 to 257, inside the portrait box's
  // half width of 280.
  PortraitButton(privacy, a::Bottom, {-132, -36}, {250, 76});
  PortraitButton(accept, a::Bottom, {132, -36}, {250, 76});
  splash->GDPRPopup = popup;
}

void BuildLvlCompScene(World& w) {
  AddAudioManagers(w);
  AddAdsManager(w);
  Object* canvas = CanvasRoot(w, "LvlCompCanvas", 0);
  Object* bg = Background(canvas, kNight);
  // The buttons below capture this pointer, and the scene's labels, cards and meters are stored in
  // its fields as they are built.
  auto* comp = w.CreateObject("LvlComp")->AddComponent<LvlComp>();
  comp->audiosource =
      JingleSource(w, SharedFrontSounds().jingleComplete)->GetComponent<AudioSource>();

  Title(bg, kCompleteTitle, kAccent);
  comp->txt = CashLine(bg, {0, 146});
  // The portrait place is given to the whole cash box, not to the label alone, so coin, caption
  // and amount move together.
  Portrait(comp->txt->GameObject().Parent(), a::Top, {0, 170});

  Object* career = BonusCard(bg, "CareerReward", kMeterCaption);
  comp->CareerReward = career;
  comp->RewardSlider = BonusMeter(career);
  Object* destruction = BonusCard(bg, "DestructionReward", kSkinCaption);
  comp->DestructionReward = destruction;
  comp->DestructionSkinSlider = SkinBar(destruction);
  // At 0.74 the 800 wide card comes to 592, in line with the 600 wide portrait title. Scaling
  // keeps the meter's inner layout as it is, where a new size would need each band placed again.
  Portrait(career, a::Center, {0, -40}, {}, 0.74f);
  Portrait(destruction, a::Center, {0, -40}, {}, 0.74f);

  Object* congrats =
      &UiPanel(bg, "CongratsPanel", a::Center, {0, -5}, {800, 180}, kLight)->GameObject();
  Text* cheer =
      UiText(congrats, "Cheer", "CONGRATULATIONS!", a::Top, {0, 22}, {760, 70}, 48, kGreen);
  cheer->bold = true;
  comp->MsgTxt = UiText(congrats, "MsgTxt", "", a::Top, {0, 100}, {760, 56}, 32, kInk);
  comp->MsgTxt->bold = true;
  Portrait(congrats, a::Center, {0, -40}, {}, 0.74f);
  // The panel starts hidden because it covers the same area as the reward cards.
  congrats->SetActive(false);
  comp->CongratsPanel = congrats;

  Button* claim =
      RaisedButton(bg, "RewardedButtn", kClaimLabel, a::Center, {0, 152}, {440, 72}, kGreen);
  claim->onClick.AddListener([comp] { comp->ClaimReward(); });
  // The animator is on the button's face, so the face and its caption pulse while the base, a
  // sibling, stays still.
  claim->GameObject().AddComponent<Animator>()->controller = PulseController();
  comp->RewardedButtn = &claim->GameObject();
  PortraitButton(claim, a::Center, {0, 120}, {440, 72});

  // Offsets grow downwards, so the rise is negated to lift the row from the bottom edge.
  Button* menuB =
      RaisedButton(bg, "MenuButton", "MENU", a::Bottom, {-320, -kResultRowRise}, {260, 84}, kRed);
  menuB->onClick.AddListener([comp] { comp->GoToMenu(); });
  Button* replay =
      RaisedButton(bg, "ReplayButton", "REPLAY", a::Bottom, {0, -kResultRowRise}, {260, 84}, kBlue);
  replay->onClick.AddListener([comp] { comp->Replay(); });
  Button* next =
      RaisedButton(bg, "NextButton", "NEXT", a::Bottom, {320, -kResultRowRise}, {260, 84}, kGreen);
  next->onClick.AddListener([comp] { comp->NextLevlLoad(); });
  // In portrait the three buttons are 190 wide and 205 apart, which leaves gaps of 15 and a row
  // 600 wide in all.
  PortraitButton(menuB, a::Bottom, {-205, -kResultRowRise}, {190, 84});
  PortraitButton(replay, a::Bottom, {0, -kResultRowRise}, {190, 84});
  PortraitButton(next, a::Bottom, {205, -kResultRowRise}, {190, 84});
  // This comes last, when the fields of `comp` set above are all filled in.
  AddResultFlourish(*comp);
}

void BuildLvlFailScene(World& w) {
  AddAudioManagers(w);
  AddAdsManager(w);
  Object* canvas = CanvasRoot(w, "LvlFailCanvas", 0);
  Object* bg = Background(canvas, kDusk);
  // Unlike LvlComp, this component is given just its sound source; the message is fixed text, so
  // no label is stored in it.
  auto* fail = w.CreateObject("LvlFail")->AddComponent<LvlFail>();
  fail->audiosource = JingleSource(w, SharedFrontSounds().jingleFail)->GetComponent<AudioSource>();

  Title(bg, kFailTitle, kRed);
  Object* card = &UiPanel(bg, "Card", a::Center, {0, -10}, {800, 220}, kCard)->GameObject();
  Text* message = UiText(card, "Message", kFailSubtitle, a::Center, {}, {720, 160}, 34, Color::White());
  message->bold = true;
  // The card gets a new size here and not a scale, so the message keeps its letter size and wraps
  // in a box 560 wide instead of 720.
  Portrait(card, a::Center, {0, -40}, {600, 260});
  Portrait(&message->GameObject(), a::Center, {}, {560, 220});

  Button* menuB =
      RaisedButton(bg, "MenuButton", "MENU", a::Bottom, {-320, -kResultRowRise}, {260, 84}, kRed);
  menuB->onClick.AddListener([fail] { fail->GoToMenu(); });
  Button* replay =
      RaisedButton(bg, "ReplayButton", "REPLAY", a::Bottom, {0, -kResultRowRise}, {260, 84}, kGreen);
  replay->onClick.AddListener([fail] { fail->Replay(); });
  Button* more = RaisedButton(bg, "MoreGamesButton", "MORE GAMES", a::Bottom,
                              {320, -kResultRowRise}, {260, 84}, kPurple);
  more->onClick.AddListener([fail] { fail->MoreGame(); });
  // These are the same places as on the level complete screen, so MENU and REPLAY don't move
  // between the two results.
  PortraitButton(menuB, a::Bottom, {-205, -kResultRowRise}, {190, 84});
  PortraitButton(replay, a::Bottom, {0, -kResultRowRise}, {190, 84});
  PortraitButton(more, a::Bottom, {205, -kResultRowRise}, {190, 84});
}

// The scene holds this one object, with no canvas or camera, so what happens in it is up to the
// component.
void BuildQuitScene(World& w) { w.CreateObject("quitmanger")->AddComponent<quitmanger>(); }

}  // namespace dc
