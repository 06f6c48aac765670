// The cross-promotion icon: downloads the publisher's game list and rotates through its icons.
#pragma once

#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace dc {

/// Advertises the publisher's other games of this game's category with a small icon; one
/// instance survives scene loads and the menus show and hide it through the class-level calls.
/// Everything downloaded is untrusted: only well-formed list lines are used (see ParseLine).
class CrossPromo : public Component {
 public:
  /// Game categories as the list file numbers them.
  enum class Category {
    Uncategorized = 0,
    Action = 1,
    Beauty = 2,
    Parking = 3,
    Simulation = 4,
    Doctor = 5,
    HyperCasual = 6,
    Sports = 7,
    Horror = 8,
  };

  /// One list line that passed the checks.
  struct ListLine {
    std::string line;        ///< the whole line as written (identifier, "_", category digit)
    std::string identifier;  ///< before the "_"
    int category = 0;        ///< the digit after it
  };

  /// Longest identifier accepted from the list.
  static constexpr std::size_t kMaxIdentifierLength = 100;
  /// Candidates kept from one list; later lines are ignored.
  static constexpr std::size_t kMaxCandidates = 50;
  /// Longest rotation period accepted from the settings file, in seconds (one day).
  static constexpr int kMaxRepeatRate = 86400;
  /// Largest promotion picture accepted, in pixels (the icon draws at 132x132); a larger one
  /// is refused before it is decoded.
  static constexpr long long kMaxPicturePixels = 512 * 512;
  /// Pictures kept decoded at once: the game shown and the next one. Others are released and
  /// fetched again when their turn comes.
  static constexpr std::size_t kPicturesKept = 2;

  /// The live instance; the class-level operations act on it (nothing happens while unset).
  static inline Instance<CrossPromo> i;
  /// The promotion server a run was pointed at (--promo-server); empty keeps the scene's.
  static inline std::string promoServer;

  // Designer values and runtime state, in their documented order.
  /// The icon: an image with a Button and an Animator ("Animate") on its object.
  Ref<Image> cpIcon;
  /// Identifier of the game whose picture is on the icon.
  std::string imageLink;
  /// Address of the list file.
  std::string storeTextLink;
  /// Address of the settings file.
  std::string storeSettingLink;
  /// Prefix of every picture address; ends with "/games/".
  std::string storeImagesFolderLink;
  /// Store address of the game shown.
  std::string appPlayStoreLink;
  /// The list line of the game shown.
  std::string app;
  /// Identifier of the game shown.
  std::string appPackage;
  /// Category field of the game shown.
  std::string category;
  /// The candidate lines of the last rotation step.
  std::vector<std::string> appsText;
  /// Rotation period in seconds, from the settings file.
  int repeatRate = 0;
  /// This game's category; the list's line for this game replaces it.
  Category selectCategory = Category::Uncategorized;
  /// The candidate lines whose pictures were requested.
  std::list<std::string> allAppPackages;
  /// One hidden picture holder per candidate, in list order; only the kPicturesKept around
  /// the rotation hold a decoded picture.
  std::vector<Ref<Image>> downloadedSprites;
  /// Picture holder by game identifier.
  std::map<std::string, Ref<Image>> imagesDictionary;
  /// Parent of the hidden picture holders (this object when empty).
  Ref<Object> downloadedImagesParent;
  /// The list file's text.
  std::string downloadedString;
  /// A show was asked for before any picture holder existed.
  bool showOnDownload = false;
  /// The icon is hidden and the rotation paused.
  bool stopShowing = false;

  /// Stores 0 under "GameToShow"; keeps the first instance across scene loads, a later copy
  /// removes itself.
  void Awake() override;
  /// The live instance starts downloading the settings.
  void Start() override;

  /// Shows the icon, or remembers the wish until the first picture arrives.
  static void ShowCrossPromotionIcon();
  /// Hides the icon and pauses the rotation until the next show.
  static void HideCrossPromotionIcon();

  /// The picture downloader's completion call: shows the icon when a show is pending.
  void Downloaded();
  /// The icon's click handler: opens the store address, marks the game shown, moves on.
  void OnClickListener();
  /// The rotation step (repeated every repeatRate seconds of game time); skipped while hidden.
  void ProcessTextData();
  /// Creates the picture holders and asks for the pictures of the first kPicturesKept.
  void DownloadAllImages();
  /// Puts the picture of imageLink on the icon.
  void GetImage();
  /// Starts the settings download again.
  void GetStoreLink();
  /// Activates the icon when a show is pending.
  void CheckOnDownload();
  /// Does nothing.
  void CallBackFunction();

  /// The rotation period in a settings body: a positive whole number up to kMaxRepeatRate,
  /// optionally surrounded by white space; nothing otherwise.
  static std::optional<int> ParseRepeatRate(std::string_view body);
  /// A list line split into identifier and category when it is well formed: identifier an
  /// application identifier (dot-separated words of letters and digits, each starting with a
  /// letter, at least two) or a numeric store id, at most kMaxIdentifierLength characters,
  /// then "_" and one category digit 0..8. A trailing carriage return is dropped.
  static std::optional<ListLine> ParseLine(std::string_view line);
  /// The store address of `identifier` for the running platform, or `current` unchanged on
  /// platforms without a store.
  static std::string StoreLink(std::string_view identifier, std::string_view current);
  /// `text` with every byte but letters, digits, "-", ".", "_" and "~" percent-encoded.
  static std::string PercentEncode(std::string_view text);
  /// The candidate lines of the downloaded list: well formed, of this game's category (every
  /// category while it is 0), never this game itself, at most kMaxCandidates.
  std::vector<ListLine> Candidates();
  /// Identifiers shown or tapped in the current rotation cycle (the CrossPromoShown key),
  /// those no longer in `candidates` left out.
  static std::vector<std::string> ShownThisCycle(const std::vector<ListLine>& candidates);

 private:
  Routine GetSettingsOfStore();
  Routine GetListOfLinksOfImages(std::string url);
  // One rotation step without the restart; false when it must run again after a cycle reset.
  bool RotateOnce();
  // Marks `identifier` shown in this cycle; the stored list keeps only today's candidates.
  void MarkShown(const std::string& identifier);
  // Asks for the pictures of the candidates from `index` on (kPicturesKept of them) and
  // releases every other decoded picture.
  void KeepPicturesFrom(std::size_t index);
  void LoadPicture(std::size_t index);
  // Per holder: its picture was asked for and not released since.
  std::vector<bool> pictureWanted_;
};

}  // namespace dc
