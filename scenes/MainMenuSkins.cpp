// The main menu's skin screen: the crocodile on show, its stats and price, the direct picks and
// the screen's popups (not enough cash, new crocodile, free cash).
#include "scenes/MainMenuBuild.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "menu/MenuMngerScpt.h"
#include "scenes/MainMenu.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuPreviews.h"
#include "scenes/SkinPickMark.h"

namespace dc {
namespace menu_build {

// Builds the skin screen and its three popups, and hands the menu component the widgets it has to
// update: stat texts and bars, price, buy and select buttons, and lock icons. Arrows, picks and
// purchase buttons only call menu methods; the figures set here are placeholders. Per-skin lists
// are filled in skin order, so an index means the same skin in the picks, rings and locks. The
// popups hang under the separate popups parent, start hidden and are reached through menu fields.
void MenuBuilder::SkinScreen() {
  Object* s = Screen(canvas, "SkinSelectionPanel");
  menu->SkinSelectionPanel = s;
  const menu_art::Art& art = menu_art::Shared();
  Title(s, "CHOOSE YOUR CROCODILE");
  Button* back = Btn(s, "BackBttn", "BACK", a::TopLeft, {36, 24}, {170, 64}, kGrey);
  back->onClick.AddListener(menu, &MenuMngerScpt::BackFromSkinSelection);
  CashBox(s, menu, a::TopRight, {-36, 26});
  Button* free = Btn(s, "FreeCashBttn", "+100 FREE", a::TopRight, {-36, 96}, {210, 54}, kOrange, 20);
  free->onClick.AddListener(menu, &MenuMngerScpt::ShowRewarded);

  Button* prev = Btn(s, "PreviousBttn", "<", a::Center, {-400, -10}, {96, 96}, kBlue, 48);
  prev->onClick.AddListener(menu, &MenuMngerScpt::PreviousBttn);
  Button* next = Btn(s, "NextBttn", ">", a::Center, {170, -10}, {96, 96}, kBlue, 48);
  next->onClick.AddListener(menu, &MenuMngerScpt::NextBttn);
  // Centred between the arrows: (-400 + 170) / 2 = -115. In portrait the arrows stand at -250 and
  // 250, so the lock moves to 0.
  Image* lock = UiImage(s, "LockIcon1", art.padlock, a::Center, {-115, -170}, {80, 80});
  // Portrait: back and wallet on top, the crocodile in the middle between the arrows, stats on
  // the left and price with buy on the right above the picks, two rows of four.
  Portrait(&back->GameObject(), a::TopLeft, {20, 20}, {150, 64});
  // Looked up by name, so this has to follow the CashBox call above.
  Portrait(s->Find("CashBox"), a::TopRight, {-20, 20});
  Portrait(&free->GameObject(), a::TopRight, {-20, 172});
  Portrait(&prev->GameObject(), a::Center, {-250, -60});
  Portrait(&next->GameObject(), a::Center, {250, -60});
  Portrait(&lock->GameObject(), a::Center, {0, -220});
  lock->raycastTarget = false;
  menu->LockIcon1 = &lock->GameObject();

  // Stats, top right under the wallet.
  Object* stats = UiNode(s, "Stats", a::TopRight, {-36, 170}, {330, 230});
  // Negative y lifts from the bottom edge. The upper row's rings reach 124 + 98 = 222, so 236
  // leaves 14 units above them.
  Portrait(stats, a::BottomLeft, {14, -236});
  stats->AddComponent<Image>(art.card, kShade);
  UiText(stats, "Caption", "STATS", a::Top, {0, 12}, {300, 34}, 26, kGold)->bold = true;
  const char* names[3] = {"ATTACK", "SPEED", "POWER"};
  const Color fills[3] = {kRed, kBlue, kOrange};
  for (int i = 0; i < 3; ++i) {
    // Rows start at 62, 118 and 174. Each bar lies 28 lower, so the last one ends at 174 + 28 + 14
    // = 216, inside the box height of 230.
    const float y = 62 + 56.0f * static_cast<float>(i);
    UiText(stats, std::string(names[i]) + "Label", names[i], a::TopLeft, {18, y}, {140, 26}, 20,
           Color::White(), TextAnchor::MiddleLeft);
    Text* pct = UiText(stats, std::string(names[i]) + "Txt", "0%", a::TopRight, {-18, y},
                       {90, 26}, 20, Color::White(), TextAnchor::MiddleRight);
    // The faint track has the same place and size as the bar and is made first, so the bar draws
    // over it and the track shows wherever the bar is not filled.
    UiPanel(stats, std::string(names[i]) + "Track", a::TopLeft, {18, y + 28}, {294, 14},
            {1, 1, 1, 0.18f});
    Image* bar = UiImage(stats, std::string(names[i]) + "Img", nullptr, a::TopLeft, {18, y + 28},
                         {294, 14}, fills[i]);
    // The comma joins both assignments under the one condition. The index follows the names table,
    // so reordering that table means changing these three lines too.
    if (i == 0) menu->AttackTxt = pct, menu->AttackImg = bar;
    if (i == 1) menu->SpeedTxt = pct, menu->SpeedImg = bar;
    if (i == 2) menu->PowerTxt = pct, menu->PowerImg = bar;
  }

  // Price with buy, or select, under the stats.
  Object* price = UiNode(s, "PriceBox", a::TopRight, {-36, 414}, {330, 60});
  price->AddComponent<Image>(art.face, kShade);
  UiImage(price, "Coin", menu_art::Shared().coin, a::Left, {16, -2}, {36, 36});
  menu->CrocPriceTxt = UiText(price, "CrocPriceTxt", "0", a::Left, {62, -3}, {250, 50}, 30, kGold,
                              TextAnchor::MiddleLeft);
  Portrait(price, a::BottomRight, {-14, -322}, {272, 60});
  Portrait(&menu->CrocPriceTxt->GameObject(), a::Left, {62, -3}, {196, 50});
  Button* buy = Btn(s, "SkinBuyBttn", "BUY", a::TopRight, {-36, 486}, {330, 76}, kOrange, 34);
  buy->onClick.AddListener(menu, &MenuMngerScpt::CrocBuy);
  buy->GameObject().AddComponent<ButtonShine>();
  menu->SkinBuyBttn = &buy->GameObject();
  Portrait(&buy->GameObject(), a::BottomRight, {-14, -236}, {272, 76});
  // Shares its place and size with BUY in both layouts. Both buttons are handed to the menu, which
  // can then show the one that suits the skin on display.
  Button* select = Btn(s, "SkinselctBttn", "SELECT", a::TopRight, {-36, 486}, {330, 76}, kGreen, 34);
  select->onClick.AddListener(menu, &MenuMngerScpt::SkinSelected);
  menu->SkinselctBttn = &select->GameObject();
  Portrait(&select->GameObject(), a::BottomRight, {-14, -236}, {272, 76});

  // The direct picks along the bottom, each with its own lock icon; a ring marks the one on show.
  auto* mark = s->AddComponent<SkinPickMark>();
  mark->menu = menu;
  // The index also reads art.skinBody, which holds eight entries, so the skin count must not
  // exceed eight without enlarging that array.
  for (int i = 0; i < main_menu::kSkinCount; ++i) {
    const float x = -420 + 96.0f * static_cast<float>(i);
    // Portrait folds the row into two rows of four. Skin 5, for example, has 5 % 4 = 1, so it goes
    // to x -165 + 110 = -55 in the lower row at -24.
    const float px = -165 + 110.0f * static_cast<float>(i % 4), py = i < 4 ? -130 : -24;
    // Made before its pick so that it draws beneath, leaving a gold rim of (98 - 86) / 2 = 6
    // units. Sitting 6 lower than the pick keeps the two circles concentric: 18 + 49 and 24 + 43
    // are both 67.
    Image* ring = UiImage(s, "Selected" + std::to_string(i), art.round, a::Bottom, {x, -18},
                          {98, 98}, kGold);
    ring->raycastTarget = false;
    // All rings start hidden; SkinPickMark gets them in skin order through its marks list.
    ring->GameObject().SetActive(false);
    Portrait(&ring->GameObject(), a::Bottom, {px, py + 6});
    mark->marks.push_back(&ring->GameObject());
    Object* pick = UiNode(s, "Skin" + std::to_string(i), a::Bottom, {x, -24}, {86, 86});
    Portrait(pick, a::Bottom, {px, py});
    pick->AddComponent<Image>(art.round, Color::White());
    // The index is bound when the listener is added, so one menu method serves every pick.
    pick->AddComponent<Button>()->onClick.AddListener(menu, &MenuMngerScpt::OnClickSkin, i);
    Image* swatch = UiImage(pick, "Swatch", art.skinBody[static_cast<size_t>(i)], a::Center,
                            {0, -3}, {62, 62});
    swatch->raycastTarget = false;
    // Asks for a rendered crocodile to replace the flat swatch. The body texture set above stays
    // visible until that picture is drawn.
    menu_previews::SkinPicture(cast, i, *swatch);
    Image* li = UiImage(pick, "Lock", art.padlock, a::BottomRight, {4, 4}, {36, 36});
    li->raycastTarget = false;
    // The first state comes from the price alone, so a free skin starts without a lock. Whether a
    // priced skin is already owned isn't looked at here.
    li->GameObject().SetActive(main_menu::Skin(i).price > 0);
    // Pushed for free skins as well, so that the list position stays equal to the skin index.
    menu->LockIcon.push_back(&li->GameObject());
  }

  // Popups of the skin screen.
  {
    // d is the whole popup, the object that gets shown and hidden; SheetOf(d) gives the part that
    // carries the text and buttons.
    Object* d = Sheet(popups, "NotEnoughCash", {560, 300}, "NOT ENOUGH CASH", kRed);
    UiText(SheetOf(d), "Text", "Win levels, claim rewards or watch an ad for more cash.",
           a::Center, {0, -5}, {500, 80}, 24, kInk);
    Btn(SheetOf(d), "FreeCash", "+100 FREE", a::Bottom, {-120, -26}, {220, 64}, kOrange)
        ->onClick.AddListener([m = Ref<MenuMngerScpt>(menu), d = Ref<Object>(d)] {
          // Closes this popup before calling the menu, so whatever ShowRewarded opens isn't
          // stacked with it.
          d->SetActive(false);
          m->ShowRewarded();
        });
    // With widths of 220 and 200, centres at -120 and 130 put the pair's outer edges at -230 and
    // 230, with 40 units between the buttons.
    Btn(SheetOf(d), "Ok", "OK", a::Bottom, {130, -26}, {200, 64}, kGreen)
        ->onClick.AddListener([d = Ref<Object>(d)] { d->SetActive(false); });
    // Hidden once its contents are built; the menu opens it later through the field set next.
    d->SetActive(false);
    menu->NotEnoughCash = d;
  }
  {
    Object* d = Sheet(popups, "SkinUnlockPanel", {560, 300}, "NEW CROCODILE!", kGreen);
    UiText(SheetOf(d), "Text", "It is yours. Select it to hunt in its colours.", a::Center,
           {0, -5}, {500, 80}, 24, kInk);
    Btn(SheetOf(d), "Ok", "GREAT", a::Bottom, {0, -26}, {220, 64}, kGreen)
        ->onClick.AddListener([d = Ref<Object>(d)] { d->SetActive(false); });
    d->SetActive(false);
    menu->SkinUnlockPanel = d;
  }
  {
    Object* d = Sheet(popups, "RewardedPanel", {560, 320}, "FREE CASH", kOrange);
    UiImage(SheetOf(d), "Coin", menu_art::Shared().coin, a::Center, {-150, -20}, {70, 70});
    UiText(SheetOf(d), "Text", "Watch a short video\nand get 100 cash.", a::Center, {50, -20},
           {340, 90}, 26, kInk);
    Btn(SheetOf(d), "Watch", "WATCH", a::Bottom, {-120, -26}, {220, 64}, kGreen)
        ->onClick.AddListener(menu, &MenuMngerScpt::SkinSelectionWatchAd);
    // Unlike the other two popups, this one closes through a menu method, so the menu handles both
    // ways out of the offer.
    Btn(SheetOf(d), "Close", "CLOSE", a::Bottom, {130, -26}, {200, 64}, kGrey)
        ->onClick.AddListener(menu, &MenuMngerScpt::CloseRewarded);
    d->SetActive(false);
    menu->RewardedPanel = d;
  }
}

}  // namespace menu_build
}  // namespace dc
