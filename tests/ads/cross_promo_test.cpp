// The cross-promotion icon against a loopback HTTPS server: rotation, show and hide, taps, and
// every way the downloaded files can be wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/CrossPromo.h"
#include "core/Anim.h"
#include "core/Keys.h"
#include "engine/anim/Animator.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "scenes/CrossPromoIcon.h"
#include "support/DownloadTest.h"
#include "support/TestPng.h"

namespace dc {
namespace {

// Routes and request checks share these paths, taken from the design constants, so a changed
// constant moves both together.
const std::string kSettingsPath(promo_design::kSettingsFile);
const std::string kListPath(promo_design::kListFile);
const std::string kGamesPath(promo_design::kImagesFolder);

// The icon instance, the platform and the URL opener are static state that outlives a test, so
// they are set before each one and put back after it.
class CrossPromoTest : public test::DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    CrossPromo::i.Reset();
    Platform::SetApplicationIdentifier("com.deltacroc.game");
    Platform::SetRuntimePlatform(RuntimePlatform::Android);
    // Claims success without opening a browser; the tap test reads the address from OpenedUrls().
    Platform::SetUrlOpener([](std::string_view) { return true; });
    Platform::ClearOpenedUrls();
  }
  void TearDown() override {
    DownloadTest::TearDown();
    CrossPromo::i.Reset();
    Platform::SetRuntimePlatform(RuntimePlatform::Other);
    Platform::SetUrlOpener({});
    Platform::ClearOpenedUrls();
  }

  // Serves a settings body, a list, and a picture for every line of the list.
  void Serve(const std::string& settings, const std::string& list) {
    server.Set(kSettingsPath, test::Route::Ok(settings));
    server.Set(kListPath, test::Route::Ok(list));
    // Blank lines get no route, and a last line without a newline ends at the list's size:
    // "a_3\n\nb_3" gives routes for a_3 and b_3 only.
    for (size_t start = 0; start < list.size();) {
      size_t end = list.find('\n', start);
      if (end == std::string::npos) end = list.size();
      if (end > start)
        server.Set(kGamesPath + list.substr(start, end - start),
                   test::Route::Ok(test::Png(4, 4), "image/png"));
      start = end + 1;
    }
  }
  CrossPromo* Build() {
    promo = BuildCrossPromoIcon(world, server.Url());
    return promo;
  }
  // Needs Build() first, as promo is null until then.
  Image* Icon() const { return promo->cpIcon.Get(); }
  bool IconShown() const { return Icon() && Icon()->GameObject().ActiveInHierarchy(); }
  // Builds, asks for the icon and runs frames until it shows.
  void BuildAndShow() {
    Build();
    CrossPromo::ShowCrossPromotionIcon();
    // Waits for the sprite as well, because the icon can become visible before the picture of its
    // own game is in.
    StepUntil([&] { return IconShown() && Icon()->sprite; });
  }
  std::vector<std::string> PicturesRequested() const {
    std::vector<std::string> out;
    // rfind from position 0 is a prefix test. Order and repeats are kept, so a picture fetched
    // twice counts twice.
    for (const std::string& path : server.Requested())
      if (path.rfind(kGamesPath, 0) == 0) out.push_back(path);
    return out;
  }

  // Runs frames until the rotation moves on (at most a little over one period of `seconds`).
  void StepUntilRotated(double seconds) {
    std::string before = promo->imageLink;
    // For one second this allows 66 frames, or 1.1 s. If the link never changes the loop just
    // ends, and the caller's expectation fails.
    for (int f = 0; f < static_cast<int>(seconds * 60) + 6 && promo->imageLink == before; ++f)
      world.Step(1.0 / 60);
  }

  // The games marked shown in this cycle, as the store keeps them.
  std::vector<std::string> Shown() const {
    return CrossPromo::ShownThisCycle(promo->Candidates());
  }

  CrossPromo* promo = nullptr;
};

// The digit after the underscore is the category. This game's own line carries 3, so gamma with
// its 5 drops out, as does the own line, which leaves alpha and beta.
const std::string kList =
    "com.one.alpha_3\ncom.deltacroc.game_3\ncom.two.beta_3\ncom.five.gamma_5\n";

TEST_F(CrossPromoTest, RotationAlternatesBetweenTheOwnCategorysOtherGames) {
  Serve("1", kList);
  BuildAndShow();
  EXPECT_EQ(promo->selectCategory, CrossPromo::Category::Parking);
  EXPECT_EQ(promo->appsText, (std::vector<std::string>{"com.one.alpha_3", "com.two.beta_3"}));
  EXPECT_EQ(promo->repeatRate, 1);
  EXPECT_TRUE(Icon()->sprite);
  EXPECT_TRUE(Icon()->GameObject().GetComponent<Animator>()->GetBool(anim_names::Animate));

  // The one-second rotation runs from the list's arrival, so on a slow machine it may have moved
  // on before the first picture is in; it alternates from wherever it is.
  const std::string first = promo->imageLink;
  ASSERT_TRUE(first == "com.one.alpha" || first == "com.two.beta") << first;
  const std::string second = first == "com.one.alpha" ? "com.two.beta" : "com.one.alpha";
  std::vector<std::string> shown{first};
  // The world is not stepped here, so only these direct calls move the rotation and the timer
  // cannot slip in an extra turn.
  for (int n = 0; n < 4; ++n) {
    promo->ProcessTextData();
    shown.push_back(promo->imageLink);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{first, second, first, second, first}));
  // The icon shows once the first picture is in; the others may still be on their way.
  StepUntilIdle();
  auto pictures = PicturesRequested();
  // Sorted because the two requests may reach the server in either order.
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(pictures,
            (std::vector<std::string>{"/games/com.one.alpha_3", "/games/com.two.beta_3"}));

  // Game time drives the rotation, and the icon shows the picture of the game it links to.
  std::string before = promo->imageLink;
  StepUntilRotated(1);
  EXPECT_NE(promo->imageLink, before);
  EXPECT_EQ(Icon()->sprite, promo->imagesDictionary[promo->imageLink]->sprite);
  EXPECT_EQ(promo->appPlayStoreLink,
            "https://play.google.com/store/apps/details?id=" + promo->imageLink);
}

TEST_F(CrossPromoTest, TapOpensTheStorePageAndTheGameWaitsForTheCycleEnd) {
  // A period of 600 seconds keeps the timer out of the test: only the tap and the direct calls
  // advance the icon.
  Serve("600", "com.one.alpha_3\ncom.two.beta_3\ncom.three.delta_3\ncom.deltacroc.game_3");
  BuildAndShow();
  ASSERT_EQ(promo->imageLink, "com.one.alpha");
  world.GetSystem<UiSystem>().TapCentre(Icon()->GameObject());
  ASSERT_FALSE(Platform::OpenedUrls().empty());
  EXPECT_EQ(Platform::OpenedUrls().back(),
            "https://play.google.com/store/apps/details?id=com.one.alpha");
  // Beta is already marked although only alpha was tapped: the tap moves the icon on, and a game
  // is marked when it comes up, not when it is opened.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"com.one.alpha", "com.two.beta"}));
  EXPECT_EQ(promo->imageLink, "com.two.beta");
  promo->ProcessTextData();
  EXPECT_EQ(promo->imageLink, "com.three.delta");
  promo->ProcessTextData();  // every game shown: a new cycle starts
  EXPECT_EQ(promo->imageLink, "com.one.alpha");
  EXPECT_EQ(Shown(), std::vector<std::string>{"com.one.alpha"});
}

TEST_F(CrossPromoTest, RestartResetsTheIndexButKeepsTheShownGames) {
  Serve("600", "com.one.alpha_3\ncom.two.beta_3\ncom.three.delta_3\ncom.deltacroc.game_3");
  BuildAndShow();
  ASSERT_EQ(promo->imageLink, "com.one.alpha");
  world.Destroy(&promo->GameObject());
  // The step completes the destruction, so that the next build does not meet the old copy.
  world.Step(1.0 / 60);
  // An index of 2 would pick delta if it survived the restart. Reset to 0 it points at alpha,
  // which is marked as shown, so beta comes up.
  Prefs::SetInt(keys::GameToShow, 2);

  BuildAndShow();
  EXPECT_EQ(CrossPromo::i.Get(), promo);
  EXPECT_EQ(promo->imageLink, "com.two.beta") << "index back at 0, alpha already shown";
}

TEST_F(CrossPromoTest, ShowBeforeThePicturesShowsWhenTheFirstArrives) {
  Serve("600", kList);
  // Set after Serve(), so these replace its ready pictures. The requests arrive, but the replies
  // wait for Release().
  server.Set(kGamesPath + "com.one.alpha_3", test::Route::Ok(test::Png(4, 4), "image/png").Held());
  server.Set(kGamesPath + "com.two.beta_3", test::Route::Ok(test::Png(4, 4), "image/png").Held());
  Build();
  CrossPromo::ShowCrossPromotionIcon();
  EXPECT_TRUE(promo->showOnDownload);
  StepUntil([&] { return PicturesRequested().size() == 2; });
  // Gives the icon a dozen more frames in which it could wrongly appear without a picture.
  StepSeconds(0.2);
  EXPECT_FALSE(IconShown()) << "no picture yet";
  server.Release();
  StepUntil([&] { return IconShown(); });
  // The first picture to arrive shows the icon; the shown game's own picture fills it.
  StepUntil([&] { return Icon()->sprite != nullptr; });
  EXPECT_TRUE(IconShown());
}

TEST_F(CrossPromoTest, HiddenIconDoesNotAdvanceUntilShownAgain) {
  Serve("1", kList);
  BuildAndShow();
  CrossPromo::HideCrossPromotionIcon();
  EXPECT_FALSE(IconShown());
  std::string link = promo->imageLink;
  int index = Prefs::GetInt(keys::GameToShow);
  // More than three periods pass, so an unchanged link and index mean that the rotation stood
  // still while hidden.
  StepSeconds(3.5);
  EXPECT_EQ(promo->imageLink, link);
  EXPECT_EQ(Prefs::GetInt(keys::GameToShow), index);
  CrossPromo::ShowCrossPromotionIcon();
  // No frame is stepped in between: with a picture already in, showing takes effect within the
  // call.
  EXPECT_TRUE(IconShown());
  StepUntilRotated(1);
  EXPECT_NE(promo->imageLink, link);
}

TEST_F(CrossPromoTest, EveryMenuLoadAsksForTheIcon) {
  Serve("600", kList);
  Build();  // nobody calls show: the menu's icon appears with its first picture
  StepUntil([&] { return IconShown() && Icon()->sprite; });
  CrossPromo::HideCrossPromotionIcon();  // off to play
  ASSERT_FALSE(IconShown());
  // The result is dropped, so promo and with it IconShown() still refer to the first copy, which
  // is the one that must reappear.
  BuildCrossPromoIcon(world, server.Url());  // back in the menu
  EXPECT_TRUE(IconShown());
}

TEST_F(CrossPromoTest, SecondCopyRemovesItselfAndResetsTheIndex) {
  Serve("600", kList);
  BuildAndShow();
  CrossPromo* first = promo;
  // The index must be nonzero here, or the 0 expected below would prove nothing about the reset.
  ASSERT_NE(Prefs::GetInt(keys::GameToShow), 0);
  BuildCrossPromoIcon(world, server.Url());
  // Checked before the step: the index is reset during the build itself, while the removal of the
  // second copy is only checked after a frame.
  EXPECT_EQ(Prefs::GetInt(keys::GameToShow), 0);
  world.Step(1.0 / 60);
  EXPECT_EQ(world.FindAll<CrossPromo>(true).size(), 1u);
  EXPECT_EQ(CrossPromo::i.Get(), first);
}

// Whatever goes wrong with the server, the icon stays hidden and the frames keep running.
TEST_F(CrossPromoTest, DownloadFaultsLeaveTheIconHidden) {
  HttpSettings fast = Http::Settings();
  // The held settings reply is not released until the client is idle, so this timeout is what ends
  // that case.
  fast.totalTimeoutMs = 300;
  Http::Configure(fast);
  const std::string port = std::to_string(server.Port());
  struct Case {
    const char* name;
    std::string path;
    test::Route route;
  };
  // Each case spoils one route and leaves the others good. The redirects lead back to the same
  // port, so they must be refused for their scheme or host name, not because nothing answers. The
  // oversized list is one byte over 64 KiB and sent chunked, so no length is announced and the
  // bytes must be counted as they arrive.
  const std::vector<Case> cases = {
      {"settings missing", kSettingsPath, test::Route::Status(404)},
      {"settings slow", kSettingsPath, test::Route::Ok("5").Held()},
      {"settings over its cap", kSettingsPath, test::Route::Ok(std::string(2000, '5'))},
      {"settings redirected to http", kSettingsPath,
       test::Route::Redirect("http://127.0.0.1:" + port + kSettingsPath)},
      {"settings redirected to another host", kSettingsPath,
       test::Route::Redirect("https://localhost:" + port + kSettingsPath)},
      {"list missing", kListPath, test::Route::Status(404)},
      {"list over its cap", kListPath, test::Route::Ok(std::string(64 * 1024 + 1, '\n')).Chunked()},
      {"list redirected to another host", kListPath,
       test::Route::Redirect("https://localhost:" + port + kListPath)},
      {"picture not a PNG", kGamesPath + "com.one.alpha_3",
       test::Route::Ok("GIF89a....", "image/gif")},
      {"picture too large", kGamesPath + "com.one.alpha_3",
       test::Route::Ok(test::Png(2, 2) + std::string(Http::kPictureCap, 'x'), "image/png")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous round ended with Release(), so held replies are made to wait again.
    server.Hold();
    Serve("1", "com.one.alpha_3\ncom.deltacroc.game_3\n");
    // Must follow Serve(), which would otherwise put the good route back.
    server.Set(c.path, c.route);
    // A new capture per round, opened before the build, keeps the count below to this fault's own
    // lines.
    test::LogCapture log;
    Build();
    CrossPromo::ShowCrossPromotionIcon();
    world.Step(1.0 / 60);
    int frames = StepUntilIdle();
    server.Release();
    // Longer than the one-second period, so a late reply or a turn of the rotation would have time
    // to show the icon.
    StepSeconds(1.2);
    EXPECT_FALSE(IconShown());
    EXPECT_GT(frames, 0);
    // Each fault is reported exactly once, with no repeat from later frames; a mismatch prints the
    // last line logged.
    EXPECT_EQ(log.Count(), 1u) << (log.Count() ? log.All().back() : std::string());
    // Lets the transfers finish before the icon goes, so that none runs on into the next case.
    Http::WaitIdle(5000);
    world.Destroy(&promo->GameObject());
    world.Step(1.0 / 60);
  }
}

TEST_F(CrossPromoTest, BadRotationPeriodFailsTheSettings) {
  // Only plain digits from 1 to 86400 pass. 86401 is one too many, and signs, fractions,
  // hexadecimal and inner spaces are refused rather than read up to the first odd character.
  for (const char* body :
       {"0", "-5", "99999999999", "abc", "1.5", "", " ", "86401", "5 5", "+5", "0x10"}) {
    SCOPED_TRACE(std::string("\"") + body + "\"");
    EXPECT_FALSE(CrossPromo::ParseRepeatRate(body));
  }
  // White space around the number is dropped, so a file ending in a line break still parses.
  EXPECT_EQ(CrossPromo::ParseRepeatRate(" 30\r\n"), 30);
  EXPECT_EQ(CrossPromo::ParseRepeatRate("86400"), 86400);

  Serve("0", kList);
  test::LogCapture log;
  Build();
  CrossPromo::ShowCrossPromotionIcon();
  world.Step(1.0 / 60);
  StepUntilIdle();
  StepSeconds(0.5);
  EXPECT_FALSE(IconShown());
  EXPECT_TRUE(log.Contains("rotation period"));
  // A refused period ends the chain at the settings: the list is not even requested.
  for (const std::string& path : server.Requested()) EXPECT_NE(path, kListPath);
}

TEST_F(CrossPromoTest, OnlyWellFormedLinesAreUsed) {
  // An identifier is either all digits or dotted parts. Categories 0 and 8 are accepted here while
  // 9 is refused below, and a carriage return at the line's end is tolerated.
  const std::vector<std::string> good = {"com.one.alpha_3", "123456789_3", "com.a1.b2_0",
                                         "com.x.y_8\r"};
  // A line becomes part of a request path, so slashes, "?", "#", empty parts and percent signs
  // must not get through. The last entry is too long by its prefix alone, since the b's already
  // fill the permitted length.
  const std::vector<std::string> bad = {
      "",
      "noUnderscore",
      "com.a.b_33",
      "com.a.b_",
      "com.a.b_9",
      "com/evil.x_3",
      "com.a.b?x_3",
      "com.a.b#x_3",
      "com..a_3",
      "..com_3",
      ".com.a_3",
      "com.a b_3",
      "https://evil.example/x_3",
      "com.a.b_3_4",
      "1com.a_3",
      "12a_3",
      "_3",
      "cash_3",
      "com.a.%2e%2e_3",
      "com.a." + std::string(CrossPromo::kMaxIdentifierLength, 'b') + "_3"};
  for (const std::string& line : good) EXPECT_TRUE(CrossPromo::ParseLine(line)) << line;
  for (const std::string& line : bad) EXPECT_FALSE(CrossPromo::ParseLine(line)) << line;

  // The own line comes first and gives category 3; the one good line comes after all the bad ones,
  // so a bad line must not stop the reading either.
  std::string list = "com.deltacroc.game_3\n";
  for (const std::string& line : bad) list += line + "\n";
  list += "com.good.one_3\n\n";
  Serve("600", list);
  BuildAndShow();
  EXPECT_EQ(promo->appsText, std::vector<std::string>{"com.good.one_3"});
  // Refused lines cause no request at all.
  EXPECT_EQ(PicturesRequested(), std::vector<std::string>{"/games/com.good.one_3"});
  // The only keys written are the rotation's own two.
  for (const PrefKeyInfo& key : Prefs::Keys())
    EXPECT_TRUE(key.key == keys::GameToShow || key.key == keys::CrossPromoShown) << key.key;
}

TEST_F(CrossPromoTest, AtMostFiftyCandidatesAndTheStepEndsWhateverTheKeysHold) {
  std::string list;
  // Sixty lines against a cap of fifty. The own game is not listed, and the candidates still fill
  // up to the cap.
  for (int n = 0; n < 60; ++n) list += "com.game.n" + std::to_string(n) + "_1\n";
  Serve("600", list);
  BuildAndShow();
  ASSERT_EQ(promo->appsText.size(), CrossPromo::kMaxCandidates);
  EXPECT_EQ(promo->downloadedSprites.size(), CrossPromo::kMaxCandidates);
  StepUntilIdle();
  // Only the game shown and the next are fetched and kept decoded.
  EXPECT_EQ(PicturesRequested().size(), CrossPromo::kPicturesKept);

  // The stored form is one identifier per line, without the category digit.
  std::string everyGame;
  for (int n = 0; n < 50; ++n) everyGame += "com.game.n" + std::to_string(n) + "\n";
  // One index past the end, one negative and the last valid one, each with all fifty games marked
  // as shown. The step must then clear the marks and start again at n0, which leaves 1 as the next
  // index.
  for (int index : {1000, -3, 49}) {
    Prefs::SetString(keys::CrossPromoShown, everyGame);
    Prefs::SetInt(keys::GameToShow, index);
    promo->ProcessTextData();
    EXPECT_EQ(promo->imageLink, "com.game.n0") << index;
    EXPECT_EQ(Prefs::GetInt(keys::GameToShow), 1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"com.game.n0"});
  }
}

TEST_F(CrossPromoTest, HostileServerPicturesAndListsStayBounded) {
  // Fifty games whose pictures claim 4096x4096 in a small file, within the byte and side caps
  // (refused by the header alone, so the rest of the file does not matter).
  std::string huge = test::Png(4, 4);
  // A PNG header holds the width at byte 16 and the height at byte 20, four bytes each, high byte
  // first. Changing 00 00 00 04 to 00 00 10 00 turns 4 into 4096.
  for (int at : {16, 20}) {
    huge[static_cast<std::size_t>(at) + 2] = 0x10;
    huge[static_cast<std::size_t>(at) + 3] = 0x00;
  }
  std::string list;
  for (int n = 0; n < 50; ++n) list += "com.huge.n" + std::to_string(n) + "_1\n";
  Serve("1", list);
  for (int n = 0; n < 50; ++n)
    server.Set(kGamesPath + "com.huge.n" + std::to_string(n) + "_1",
               test::Route::Ok(huge, "image/png"));
  // 512 times 512 is 262144, the cap named in the warning below, so this picture lies exactly on
  // the limit. It is set last to replace the huge one.
  server.Set(kGamesPath + "com.huge.n1_1", test::Route::Ok(test::Png(512, 512), "image/png"));
  test::LogCapture log;
  Build();
  CrossPromo::ShowCrossPromotionIcon();
  // At one turn a second this passes several games, so pictures have to be let go as well as
  // loaded.
  StepSeconds(3.5);
  StepUntilIdle();
  int decoded = 0;
  for (const Ref<Image>& holder : promo->downloadedSprites)
    if (holder && holder->sprite) {
      ++decoded;
      EXPECT_LE(holder->sprite->Width() * holder->sprite->Height(), CrossPromo::kMaxPicturePixels);
    }
  EXPECT_LE(decoded, static_cast<int>(CrossPromo::kPicturesKept));
  bool refused = false;
  for (const std::string& line : log.Warnings())
    refused = refused || line.find("over the cap of 262144") != std::string::npos;
  EXPECT_TRUE(refused);

  // Twenty menu starts, each with a new list: the store keeps one bounded key for them all.
  for (int start = 0; start < 20; ++start) {
    std::string fresh;
    for (int n = 0; n < 50; ++n)
      fresh += "com.list" + std::to_string(start) + ".n" + std::to_string(n) + "_1\n";
    world.Destroy(&promo->GameObject());
    world.Step(1.0 / 60);
    // With the old icon destroyed and the instance cleared, the next build acts as a first one,
    // while the stored keys carry over.
    CrossPromo::i.Reset();
    Serve("1", fresh);
    BuildAndShow();
    StepSeconds(2.5);
  }
  EXPECT_LE(Prefs::Keys().size(), 2u);
  // The bound is fifty identifiers of the greatest length, each with its line break.
  EXPECT_LE(Prefs::GetString(keys::CrossPromoShown).size(),
            CrossPromo::kMaxCandidates * (CrossPromo::kMaxIdentifierLength + 1));
}

TEST_F(CrossPromoTest, TheGameItselfIsNeverACandidateWhateverItsCategory) {
  // With the own line in category 0, games of categories 4 and 2 are both candidates, so no single
  // category is picked out here.
  Serve("600", "com.deltacroc.game_0\ncom.one.alpha_4\ncom.two.beta_2\n");
  BuildAndShow();
  EXPECT_EQ(promo->appsText, (std::vector<std::string>{"com.one.alpha_4", "com.two.beta_2"}));
  // Four steps over two candidates go past the end of a cycle, where the own game could also slip
  // in.
  for (int n = 0; n < 4; ++n) {
    promo->ProcessTextData();
    EXPECT_NE(promo->imageLink, "com.deltacroc.game");
  }
}

TEST_F(CrossPromoTest, StoreAddressesFollowThePlatformAndEncodeTheIdentifier) {
  // SetUp() chose Android. The second argument is the link to keep, which comes back unchanged on
  // a platform without a store, as the third check shows.
  EXPECT_EQ(CrossPromo::StoreLink("com.one.alpha", "old"),
            "https://play.google.com/store/apps/details?id=com.one.alpha");
  Platform::SetRuntimePlatform(RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(CrossPromo::StoreLink("123456789", "old"),
            "itms-apps://itunes.apple.com/app/id123456789");
  Platform::SetRuntimePlatform(RuntimePlatform::Other);
  EXPECT_EQ(CrossPromo::StoreLink("123456789", "old"), "old");
  // Letters stay as they are and each reserved character becomes its hexadecimal code, so none can
  // end the id or add a parameter.
  EXPECT_EQ(CrossPromo::PercentEncode("a b/c?d#e&f=g"), "a%20b%2Fc%3Fd%23e%26f%3Dg");
}

TEST_F(CrossPromoTest, OfflineByDefaultTheIconStaysHidden) {
  test::LogCapture log;
  // Built without an address, unlike Build(), which passes the loopback server's.
  promo = BuildCrossPromoIcon(world);
  CrossPromo::ShowCrossPromotionIcon();
  world.Step(1.0 / 60);
  StepUntilIdle();
  EXPECT_FALSE(IconShown());
  // Nothing is fetched from the placeholder: one line says the icon is offline, no failed lookup.
  EXPECT_TRUE(promo->storeSettingLink.empty());
  EXPECT_TRUE(log.Warnings().empty());
  // Comparing the whole log also shows that the line is not repeated on later frames.
  EXPECT_EQ(log.All(), std::vector<std::string>{
                           "Cross-promotion offline: no promotion server is set (--promo-server)"});
}

}  // namespace
}  // namespace dc
