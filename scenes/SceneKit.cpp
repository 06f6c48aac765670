// Small building blocks shared by the scene builders: nodes, primitive parts, palettes, sounds.
#include "scenes/SceneKit.h"

#include "core/CreatureCatalogue.h"
#include "engine/audio/Synth.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SharedMaterials.h"

namespace dc::kit {

// Builds the pieces the scene builders assemble: scene objects, model parts, textures, sounds,
// materials and interface widgets. Every object here is made through this function, directly or by
// way of the part and widget helpers, which add their components to what it returns. Textures and
// sounds are built on first request and then shared for the rest of the run, while a palette is
// made afresh per call and points its materials at the shared textures. The two crocodile
// materials are the exception, as they come from the world's material library and keep a texture
// they already have.
Object* Node(World& world, Object* parent, std::string name, Vec3 pos, Vec3 euler, Vec3 scale) {
  Object* o = world.CreateObject(std::move(name), parent);
  o->SetLocalPosition(pos);
  o->SetLocalEulerAngles(euler);
  o->SetLocalScale(scale);
  return o;
}

// Takes scale before euler, the reverse of Node and Shaped. All three arguments are Vec3, so a
// swapped pair compiles silently and gives a wrongly sized, wrongly turned part. The world is
// taken from the parent, so unlike Node this needs a non-null one.
Object* Part(Object* parent, std::string name, PrimitiveShape shape,
             std::shared_ptr<Material> material, Vec3 pos, Vec3 scale, Vec3 euler) {
  Object* o = Node(*parent->GetWorld(), parent, std::move(name), pos, euler, scale);
  o->AddComponent<MeshRenderer>(shape, std::move(material));
  return o;
}

// Scales uniformly: a scale of 2 becomes (2, 2, 2) on the object, so the mesh keeps its
// proportions. The parent must not be null, because the world is read from it.
Object* Shaped(Object* parent, std::string name, ShapeMeshPtr mesh,
               std::shared_ptr<Material> material, Vec3 pos, Vec3 euler, float scale) {
  Object* o =
      Node(*parent->GetWorld(), parent, std::move(name), pos, euler, Vec3::One() * scale);
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

namespace {

// Channels are meant to be 0 to 255. The casts to uint8_t wrap rather than clamp, so 256 would
// become 0. Leaving out the alpha gives an opaque colour.
Color Rgb(int r, int g, int b, int a = 255) {
  return Color::FromRGBA8(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                          static_cast<uint8_t>(a));
}

// A colour written 0xRRGGBBAA.
Color Hex(std::uint32_t v) {
  // The shift binds tighter than the mask, so each channel is moved down first and then cut to
  // eight bits. For example 0x569C3EFF gives 86, 156, 62 and alpha 255. The top channel needs no
  // mask because v is unsigned and 32 bits wide.
  return Rgb(static_cast<int>(v >> 24), static_cast<int>(v >> 16 & 255),
             static_cast<int>(v >> 8 & 255), static_cast<int>(v & 255));
}

// Runs once, from SharedTextures. The result is handed out as const and its textures are shared
// between scene builds, so a change to one picture shows up in each material or widget that uses
// it.
Textures BuildTextures() {
  namespace pt = ProceduralTexture;
  Textures t;
  t.grass = pt::Noise(64, 64, Rgb(86, 156, 62), Rgb(112, 178, 74), 11, 10, "grass");
  t.sand = pt::Noise(64, 64, Rgb(222, 204, 150), Rgb(236, 220, 170), 12, 6, "sand");
  t.water = pt::Noise(64, 64, Rgb(40, 120, 180), Rgb(70, 160, 210), 13, 14, "water");
  t.bark = pt::Stripes(32, 32, 3, Rgb(110, 74, 44), Rgb(92, 60, 36), true, "bark");
  t.leaves = pt::Noise(32, 32, Rgb(44, 120, 52), Rgb(70, 150, 64), 14, 5, "leaves");
  t.rock = pt::Noise(32, 32, Rgb(128, 128, 124), Rgb(156, 154, 148), 15, 6, "rock");
  t.thatch = pt::Stripes(32, 32, 2, Rgb(196, 160, 84), Rgb(170, 136, 66), false, "thatch");
  t.plank = pt::Stripes(32, 32, 4, Rgb(150, 104, 62), Rgb(132, 90, 52), false, "plank");
  t.crocSkin = pt::Checker(64, 64, 8, Rgb(70, 112, 52), Rgb(58, 96, 44), "croc_skin");
  t.crocEye = pt::Gradient(16, 16, Rgb(240, 210, 60), Rgb(180, 120, 20), "croc_eye");
  t.rivalSkin = pt::Checker(64, 64, 8, Rgb(96, 92, 60), Rgb(80, 76, 50), "rival_skin");
  t.rivalScarred = pt::Noise(64, 64, Rgb(96, 70, 60), Rgb(140, 110, 96), 21, 6, "rival_scarred");
  t.rivalPale = pt::Checker(64, 64, 8, Rgb(170, 168, 140), Rgb(150, 146, 120), "rival_pale");
  t.rivalDark = pt::Checker(64, 64, 8, Rgb(40, 44, 36), Rgb(30, 32, 28), "rival_dark");
  t.goldSkin = pt::Checker(64, 64, 8, Rgb(232, 184, 48), Rgb(200, 150, 30), "gold_skin");
  t.goldEye = pt::Gradient(16, 16, Rgb(80, 200, 255), Rgb(20, 80, 200), "gold_eye");
  t.jungleSkin = pt::Stripes(64, 64, 6, Rgb(40, 90, 40), Rgb(200, 120, 30), false, "jungle_skin");
  t.jungleEye = pt::Gradient(16, 16, Rgb(255, 80, 60), Rgb(160, 20, 10), "jungle_eye");
  t.zebraStripes = pt::Stripes(32, 32, 4, Color::White(), Rgb(24, 24, 24), true, "zebra");
  t.charred = pt::Noise(32, 32, Rgb(24, 20, 18), Rgb(50, 40, 34), 31, 4, "charred");
  t.fur = pt::Noise(32, 32, Rgb(120, 84, 50), Rgb(140, 100, 64), 32, 4, "fur");
  // The index in kindIcons is the QuestEnemy value, which KindIcon relies on. Each pass must
  // therefore push exactly one entry, in enum order.
  for (int k = 0; k < catalogue::QuestKindCount(); ++k) {
    const CreatureRow* row = catalogue::FirstOf(static_cast<QuestEnemy>(k));
    if (!row) {
      // A kind without a catalogue row still takes a slot, held by null. Skipping it would shift
      // the icons of all later kinds down by one; KindIcon replaces the null with the first icon.
      t.kindIcons.push_back(nullptr);
      continue;
    }
    const Swatch& sw = row->icon.swatch;
    const Color a = Hex(sw.a), b = Hex(sw.b);
    const std::string name(sw.name);
    // There is no default case, so a pattern added to SwatchPattern needs its own case with one
    // push here to keep the later indices in step.
    switch (sw.pattern) {
      case SwatchPattern::Stripes:
        t.kindIcons.push_back(pt::Stripes(32, 32, 4, a, b, true, name));
        break;
      case SwatchPattern::Checker:
        t.kindIcons.push_back(pt::Checker(32, 32, 8, a, b, name));
        break;
      case SwatchPattern::Gradient:
        t.kindIcons.push_back(pt::Gradient(32, 32, a, b, name));
        break;
    }
  }
  t.flame = pt::Gradient(32, 32, Rgb(255, 230, 90), Rgb(230, 70, 20), "flame");
  t.lockIcon = pt::Checker(32, 32, 8, Rgb(90, 90, 100), Rgb(60, 60, 70), "lock");
  t.coin = pt::Gradient(32, 32, Rgb(255, 230, 120), Rgb(220, 160, 30), "coin");
  return t;
}

// A creature's call: a soft tone (triangle or sine through a low-pass, never a raw edge) with
// its own sweep and envelope.
// Calls sit under the crocodile's own sounds and over the air, even from a whole flock.
constexpr float kCallLevel = 0.6f;

// Scales the given volume by kCallLevel, so a call written at 0.3 is made at 0.18. The envelope is
// the same for every call; only wave, timing, sweep, volume and low-pass differ. Calls that leave
// out the last argument get a low-pass of 2400.
Tone Call(Wave wave, float start, float duration, float from, float to, float volume,
          float lowPass = 2400) {
  return MakeTone(wave, start, duration, from, to, volume * kCallLevel,
                  {0.008f, 0.05f, 0.6f, 0.07f}, lowPass);
}

// A creature's voice as it loops while the creature is alarmed: a phrase of calls and then a
// rest, `length` seconds in all (0: up to the last call's end), so a flock clucks rather than
// buzzes.
AudioClipPtr Phrase(std::string name, float length, std::initializer_list<Tone> tones,
                    uint32_t seed = 1) {
  SynthRecipe r;
  r.name = std::move(name);
  r.seed = seed;
  r.length = length;
  // The elements of an initializer_list are const, so the tones are read by reference and cannot
  // be moved out.
  for (const Tone& t : tones) r.Add(t);
  return SynthesizeCached(r);
}

// The first seven sounds come ready-made from SynthLibrary by name; the rest are phrased here from
// calls. Start times within a phrase are in seconds from its beginning, and calls with the same
// start sound together as layers of one voice.
Sounds BuildSounds() {
  Sounds s;
  s.eat = SynthLibrary::Build("eat");
  s.bite = SynthLibrary::Build("bite");
  s.cry = SynthLibrary::Build("cry");
  s.alarm = SynthLibrary::Build("alarm");
  s.roar = SynthLibrary::Build("roar");
  s.splash = SynthLibrary::Build("splash");
  s.chime = SynthLibrary::Build("chime");
  using W = Wave;
  // Bok, bok, bok ... b-kaw: each cluck a falling triangle with a faint overtone.
  s.cluck = Phrase("cluck", 1.6f,
                   {Call(W::Triangle, 0, 0.05f, 540, 400, 0.3f, 2200),
                    Call(W::Sine, 0, 0.05f, 1080, 800, 0.08f),
                    Call(W::Triangle, 0.17f, 0.05f, 560, 410, 0.28f, 2200),
                    Call(W::Triangle, 0.32f, 0.05f, 530, 390, 0.28f, 2200),
                    Call(W::Triangle, 0.62f, 0.16f, 520, 760, 0.26f, 2000),
                    Call(W::Sine, 0.62f, 0.16f, 1040, 1520, 0.06f)});
  // Two quacks and a third after a pause: a low triangle with a little breath in it.
  s.quack = Phrase("quack", 1.7f,
                   {Call(W::Triangle, 0, 0.13f, 340, 250, 0.3f, 1300),
                    Call(W::Noise, 0, 0.1f, 3000, 0, 0.05f, 900),
                    Call(W::Triangle, 0.24f, 0.13f, 350, 255, 0.28f, 1300),
                    Call(W::Triangle, 0.95f, 0.15f, 330, 240, 0.28f, 1300)},
                   3);
  s.squeak = Phrase("squeak", 1.4f,
                    {Call(W::Sine, 0, 0.08f, 1500, 2100, 0.22f),
                     Call(W::Sine, 0.45f, 0.1f, 1600, 2300, 0.2f)});
  // People: a rising cry on two slightly apart voices, then a breath.
  s.scream = Phrase("scream", 1.8f,
                    {Call(W::Triangle, 0, 0.5f, 600, 880, 0.26f, 2400),
                     Call(W::Triangle, 0, 0.5f, 606, 889, 0.18f, 2400),
                     Call(W::Sine, 0, 0.5f, 1200, 1760, 0.05f)});
  s.yell = Phrase("yell", 1.6f,
                  {Call(W::Triangle, 0, 0.28f, 300, 470, 0.3f, 1800),
                   Call(W::Sine, 0, 0.28f, 600, 940, 0.07f),
                   Call(W::Triangle, 0.6f, 0.3f, 310, 480, 0.28f, 1800)});
  // Hee-haw: a high fall, a low rise, with a filtered buzz for the body.
  s.bray = Phrase("bray", 1.8f,
                  {Call(W::Triangle, 0, 0.2f, 560, 420, 0.28f, 1600),
                   Call(W::Saw, 0, 0.2f, 280, 210, 0.06f, 700),
                   Call(W::Triangle, 0.24f, 0.28f, 300, 390, 0.28f, 1600),
                   Call(W::Saw, 0.24f, 0.28f, 150, 195, 0.06f, 700)});
  s.growl = Phrase("growl", 1.4f,
                   {Call(W::Noise, 0, 0.5f, 180, 120, 0.28f, 500),
                    Call(W::Saw, 0, 0.5f, 90, 70, 0.2f, 450)},
                   7);
  // A length of 0 ends the clip with its single call, so there is no rest between loops and the
  // sound runs on, unlike the creatures' phrases.
  s.engine = Phrase("engine", 0, {Call(W::Saw, 0, 0.6f, 110, 120, 0.2f, 800)});
  return s;
}

}  // namespace

const Textures& SharedTextures() {
  // A function-local static is built on the first call and its initialisation is thread-safe in
  // C++. The first caller pays for drawing every picture; the returned reference stays good until
  // the program's statics are destroyed.
  static const Textures textures = BuildTextures();
  return textures;
}

const std::shared_ptr<Texture>& KindIcon(QuestEnemy kind) {
  const auto& icons = SharedTextures().kindIcons;
  const auto i = static_cast<size_t>(kind);
  // An index past the end and a null slot both fall back to the first entry. Both branches are
  // elements of the static vector, so no temporary is made and the returned reference does not
  // dangle. The fallback needs at least one kind in the list, and it is itself null if the first
  // kind has no catalogue row.
  return i < icons.size() && icons[i] ? icons[i] : icons.front();
}

const Sounds& SharedSounds() {
  static const Sounds sounds = BuildSounds();
  return sounds;
}

// Needs a world with a MaterialLibrary system for the crocodile materials. The first call also
// triggers the building of the shared textures.
Palette MakePalette(World& world) {
  const Textures& tx = SharedTextures();
  // Makes a new material on each call, so recolouring one in a palette leaves other palettes
  // alone. The texture is only pointed to, not copied. Tiling repeats it across the surface, 40
  // times each way for the grass, and defaults to once.
  auto mat = [](std::string name, Color c, std::shared_ptr<Texture> tex = nullptr,
                Vec2 tiling = {1, 1}) {
    auto m = std::make_shared<Material>(std::move(name), c);
    m->mainTexture = std::move(tex);
    m->mainTextureScale = tiling;
    return m;
  };
  Palette p;
  p.grass = mat("grass", Color::White(), tx.grass, {40, 40});
  p.sand = mat("sand", Color::White(), tx.sand, {16, 16});
  // Lit like the land: the renderer's wave shader is for flat grids, not round discs.
  p.water = mat("lake_shallows", Color::White(), tx.water, {10, 10});
  p.bark = mat("bark", Color::White(), tx.bark);
  p.leaves = mat("leaves", Color::White(), tx.leaves);
  // Shares the leaves picture with the material above and differs by its colour alone, so no
  // second texture is needed.
  p.darkLeaves = mat("dark_leaves", Rgb(150, 190, 150), tx.leaves);
  p.rock = mat("rock", Color::White(), tx.rock);
  p.thatch = mat("thatch", Color::White(), tx.thatch);
  p.hutWall = mat("hut_wall", Rgb(214, 180, 130));
  p.plank = mat("plank", Color::White(), tx.plank);
  p.fence = mat("fence", Rgb(160, 120, 80));
  p.white = mat("white", Color::White());
  p.black = mat("black", Rgb(20, 20, 20));
  p.red = mat("red", Rgb(220, 40, 40));
  p.orange = mat("orange", Rgb(240, 140, 30));
  p.yellow = mat("yellow", Rgb(250, 210, 40));
  p.pink = mat("pink", Rgb(240, 170, 180));
  p.beak = mat("beak", Rgb(250, 170, 30));
  p.chickenWhite = mat("chicken_white", Rgb(246, 244, 236));
  p.duckBrown = mat("duck_brown", Rgb(150, 110, 70));
  p.duckGreen = mat("duck_green", Rgb(30, 120, 70));
  p.rabbitGrey = mat("rabbit_grey", Rgb(176, 168, 160));
  p.zebra = mat("zebra", Color::White(), tx.zebraStripes, {2, 1});
  p.horse = mat("zebra_mane", Rgb(30, 30, 30));
  p.skinLight = mat("skin_light", Rgb(240, 200, 160));
  p.skinDark = mat("skin_dark", Rgb(140, 96, 64));
  p.shirtRed = mat("shirt_red", Rgb(210, 50, 50));
  p.shirtBlue = mat("shirt_blue", Rgb(50, 90, 210));
  p.shirtYellow = mat("shirt_yellow", Rgb(240, 200, 40));
  p.trousers = mat("trousers", Rgb(60, 60, 90));
  p.swimCap = mat("swim_cap", Rgb(255, 120, 0));
  p.dogBrown = mat("dog_brown", Color::White(), tx.fur);
  p.wolfGrey = mat("wolf_grey", Rgb(150, 150, 160));
  p.gorilla = mat("gorilla", Rgb(52, 48, 46));
  p.gorillaFace = mat("gorilla_face", Rgb(96, 84, 76));
  p.rival = mat("rival_croc", Color::White(), tx.rivalSkin);
  p.rivalEye = mat("rival_eye", Rgb(250, 60, 40));
  p.teeth = mat("teeth", Rgb(250, 250, 240));
  p.claw = mat("claw", Rgb(40, 36, 30));
  p.jetskiRed = mat("jetski_red", Rgb(220, 30, 40));
  p.jetskiBlue = mat("jetski_blue", Rgb(30, 110, 230));
  p.jetskiGreen = mat("jetski_green", Rgb(40, 190, 90));
  p.seat = mat("seat", Rgb(30, 30, 34));
  p.gold = mat("gold", Color::White(), tx.coin);
  // The fourth value is alpha, here 200 of 255 or about 78 percent. The skin pad, glass and cloud
  // also pass one below 255.
  p.checkpoint = mat("checkpoint", Rgb(255, 220, 40, 200));
  p.skinPad = mat("skin_pad", Rgb(180, 90, 255, 200));
  p.charred = mat("charred", Color::White(), tx.charred);
  p.blood = mat("blood", Rgb(180, 10, 10));
  p.glass = mat("glass", Rgb(170, 220, 255, 160));
  p.lily = mat("lily", Rgb(70, 160, 70));
  p.flowerRed = mat("flower_red", Rgb(230, 60, 90));
  p.flowerBlue = mat("flower_blue", Rgb(90, 110, 240));
  p.cloud = mat("cloud", Rgb(255, 255, 255, 230));
  p.mountain = mat("mountain", Rgb(110, 120, 140));
  p.snow = mat("snow", Rgb(240, 244, 250));

  // The skin materials outlive the scene: the menu puts the chosen skin on them, so a texture
  // that is already there is the player's skin and stays.
  auto& library = world.GetSystem<MaterialLibrary>();
  p.crocBody = library.Get(shared_materials::CrocodileBody);
  p.crocBody->keepAcrossLoads = true;
  // Fills in the default skin only when the material has no texture yet. Assigning unconditionally
  // would reset the player's chosen skin at each scene build.
  if (!p.crocBody->mainTexture) p.crocBody->mainTexture = tx.crocSkin;
  p.crocEye = library.Get(shared_materials::CrocodileEye);
  p.crocEye->keepAcrossLoads = true;
  if (!p.crocEye->mainTexture) p.crocEye->mainTexture = tx.crocEye;
  return p;
}

Object* UiNode(Object* parent, std::string name, Vec2 anchorPoint, Vec2 pos, Vec2 size) {
  Object* o = Node(*parent->GetWorld(), parent, std::move(name));
  auto* rt = o->AddComponent<RectTransform>();
  // Equal minimum and maximum anchors pin the rectangle to one point of the parent, so sizeDelta
  // is its actual size and does not grow with the parent.
  rt->anchorMin = rt->anchorMax = anchorPoint;
  // The pivot matches the anchor, so pos measures from the parent's corner to the same corner of
  // the widget. With BottomRight and pos (-10, -10) the widget's bottom-right corner sits 10
  // pixels in from both edges, whatever its size.
  rt->pivot = anchorPoint;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

Object* UiFill(Object* parent, std::string name) {
  Object* o = Node(*parent->GetWorld(), parent, std::move(name));
  o->AddComponent<RectTransform>()->StretchToParent();
  return o;
}

// Returns the component rather than the object, as the text, image and button helpers do, so that
// callers can set its fields directly.
Panel* UiPanel(Object* parent, std::string name, Vec2 anchorPoint, Vec2 pos, Vec2 size,
               Color color) {
  return UiNode(parent, std::move(name), anchorPoint, pos, size)->AddComponent<Panel>(color);
}

Text* UiText(Object* parent, std::string name, std::string text, Vec2 anchorPoint, Vec2 pos,
             Vec2 size, int fontSize, Color color, TextAnchor alignment) {
  Text* t = UiNode(parent, std::move(name), anchorPoint, pos, size)->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  // Weight follows from size: 24 and above is bold, 23 and below is regular. A caller wanting
  // otherwise must set it on the returned text.
  t->bold = fontSize >= 24;
  return t;
}

Image* UiImage(Object* parent, std::string name, std::shared_ptr<Texture> sprite, Vec2 anchorPoint,
               Vec2 pos, Vec2 size, Color tint) {
  return UiNode(parent, std::move(name), anchorPoint, pos, size)
      ->AddComponent<Image>(std::move(sprite), tint);
}

Button* UiButton(Object* parent, std::string name, std::string label, Vec2 anchorPoint, Vec2 pos,
                 Vec2 size, Color face, std::function<void()> onClick) {
  Object* o = UiNode(parent, std::move(name), anchorPoint, pos, size);
  o->AddComponent<Panel>(face);
  auto* b = o->AddComponent<Button>();
  // An empty std::function throws when called, so a button without an action gets no listener
  // instead of an empty one.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  // The caption is a child as large as the button and centred on it. Buttons at least 70 high get
  // size 24, which UiText also makes bold; lower ones get a regular 18. An empty label adds no
  // child at all.
  if (!label.empty())
    UiText(o, "Label", std::move(label), anchor::Center, {}, size, size.y >= 70 ? 24 : 18);
  return b;
}

}  // namespace dc::kit
