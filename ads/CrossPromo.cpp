// The cross-promotion icon's downloads, rotation and store links.
#include "ads/CrossPromo.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>

#include "core/Anim.h"
#include "core/Keys.h"
#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/services/Http.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"

namespace dc {
namespace {

// The two stores' addresses; only the identifier comes from the list.
constexpr std::string_view kAndroidStorePrefix = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view kIosStorePrefix = "itms-apps://itunes.apple.com/app/id";

// Plain range checks do not depend on the locale, and a negative char simply fails them.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Dot-separated words of letters and digits, each starting with a letter, at least two words.
bool IsApplicationIdentifier(std::string_view id) {
  int words = 0;
  std::size_t start = 0;
  // The bound is inclusive so that a trailing dot gives one more, empty word: for "a.b." the third
  // pass starts at 4, the length, and the empty word is refused. An empty id fails the same way on
  // the first pass.
  while (start <= id.size()) {
    std::size_t dot = id.find('.', start);
    std::string_view word = id.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (word.empty() || !IsAsciiLetter(word[0])) return false;
    for (char c : word)
      if (!IsAsciiLetter(c) && !IsAsciiDigit(c)) return false;
    ++words;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return words >= 2;
}

bool IsNumericStoreId(std::string_view id) {
  // The id stays text and is never converted to a number, so leading zeros pass and this length
  // check is its only size limit.
  if (id.empty() || id.size() > 19) return false;
  for (char c : id)
    if (!IsAsciiDigit(c)) return false;
  return true;
}

// A shared slot the download callback fills and the waiting sequence reads.
using Pending = std::shared_ptr<std::optional<HttpResult>>;

// The callback holds its own share of the slot, so a result that arrives after the waiting routine
// has ended still has somewhere to be written.
Pending StartGet(const std::string& url, std::size_t cap) {
  auto pending = std::make_shared<std::optional<HttpResult>>();
  Http::Get(url, cap, [pending](HttpResult r) { *pending = std::move(r); });
  return pending;
}

}  // namespace

void CrossPromo::Awake() {
  // Runs before the instance is claimed, so a later copy's Awake also sends the rotation back to
  // the first candidate. The list of games already shown is left alone, and the rotation still
  // skips those.
  Prefs::SetInt(keys::GameToShow, 0);
  ClaimSingleInstance(i, this);
}

void CrossPromo::Start() {
  if (i == this) GetStoreLink();
}

void CrossPromo::GetStoreLink() {
  if (storeSettingLink.empty()) {
    LogInfo("Cross-promotion offline: no promotion server is set (--promo-server)");
    return;
  }
  StartCoroutine(GetSettingsOfStore());
}

// Runs the two downloads one after the other, because the rotation cannot be scheduled before its
// period is known. A failed download or a refused period ends the chain, and whatever rotation was
// already running goes on.
Routine CrossPromo::GetSettingsOfStore() {
  Pending pending = StartGet(storeSettingLink, Http::kSettingsCap);
  // Checked once a frame until the main thread has been handed the result.
  while (!pending->has_value()) co_await NextFrame();
  // Refers into the slot, which stays alive because this routine's own `pending` shares it.
  const HttpResult& result = **pending;
  if (!result.ok) co_return;  // the download logged why
  std::optional<int> rate = ParseRepeatRate(result.body);
  if (!rate) {
    LogWarning(
        "Cross-promotion settings refused: the rotation period is not a whole number of "
        "seconds from 1 to " +
        std::to_string(kMaxRepeatRate));
    co_return;
  }
  repeatRate = *rate;
  co_await GetListOfLinksOfImages(storeTextLink);
}

// The address is taken by value: the routine is suspended across frames and must not depend on a
// string its caller may change meanwhile.
Routine CrossPromo::GetListOfLinksOfImages(std::string url) {
  Pending pending = StartGet(url, Http::kListCap);
  while (!pending->has_value()) co_await NextFrame();
  if (!(*pending)->ok) co_return;
  downloadedString = std::move((*pending)->body);
  CancelInvoke(&CrossPromo::ProcessTextData);  // a second GetStoreLink keeps one rotation
  // The first step runs with no delay, then one per period. ParseRepeatRate guarantees at least 1,
  // so the interval is never zero.
  InvokeRepeating(&CrossPromo::ProcessTextData, 0.0f, static_cast<float>(repeatRate));
}

std::optional<int> CrossPromo::ParseRepeatRate(std::string_view body) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!body.empty() && space(body.front())) body.remove_prefix(1);
  while (!body.empty() && space(body.back())) body.remove_suffix(1);
  // Nine digits are at most 999999999, which fits an int, so the conversion below cannot overflow
  // and its error result needs no check. The limit counts leading zeros too: "000000030" gives 30,
  // while a tenth digit is refused.
  if (body.empty() || body.size() > 9) return std::nullopt;
  // Signs and decimal points are refused here, so "+5" and "2.5" give nothing, while " 30\n" has
  // been trimmed to "30" and passes.
  for (char c : body)
    if (!IsAsciiDigit(c)) return std::nullopt;
  int value = 0;
  std::from_chars(body.data(), body.data() + body.size(), value);
  if (value < 1 || value > kMaxRepeatRate) return std::nullopt;
  return value;
}

std::optional<CrossPromo::ListLine> CrossPromo::ParseLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Splits at the first underscore. "a.b_4" gives "a.b" and category 4; "a.b_4_2" leaves "4_2" as
  // the digit part and is refused, since that must be one character.
  std::size_t underscore = line.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  std::string_view id = line.substr(0, underscore);
  std::string_view digit = line.substr(underscore + 1);
  if (id.size() > kMaxIdentifierLength) return std::nullopt;
  if (!IsApplicationIdentifier(id) && !IsNumericStoreId(id)) return std::nullopt;
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '8') return std::nullopt;
  return ListLine{std::string(line), std::string(id), digit[0] - '0'};
}

std::string CrossPromo::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    // Without the unsigned cast a byte above 127 could be negative, and the shift below would
    // index outside kHex. Byte 0xE9 becomes "%E9".
    auto c = static_cast<unsigned char>(ch);
    if (IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string CrossPromo::StoreLink(std::string_view identifier, std::string_view current) {
  switch (Platform::GetRuntimePlatform()) {
    case RuntimePlatform::Android:
      return std::string(kAndroidStorePrefix) + PercentEncode(identifier);
    case RuntimePlatform::IPhonePlayer:
      return std::string(kIosStorePrefix) + PercentEncode(identifier);
    case RuntimePlatform::Other:
      break;
  }
  return std::string(current);
}

// Works in two passes because this game's own line may stand anywhere in the list and decides
// which category the others are filtered by. With own identifier "a.b", the list "c.d_4", "e.f_2",
// "a.b_4" yields just "c.d_4". As a side effect selectCategory changes; without an own line it
// keeps its earlier value, and with several the last one counts.
std::vector<CrossPromo::ListLine> CrossPromo::Candidates() {
  std::vector<ListLine> valid;
  const std::string& own = Platform::ApplicationIdentifier();
  std::string_view text = downloadedString;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (std::optional<ListLine> line = ParseLine(text.substr(start, end - start))) {
      // The cast always meets a named category, because ParseLine lets through 0 to 8 and nothing
      // else.
      if (line->identifier == own) selectCategory = static_cast<Category>(line->category);
      valid.push_back(std::move(*line));
    }
    start = end + 1;
  }
  std::vector<ListLine> candidates;
  const int wanted = static_cast<int>(selectCategory);
  for (ListLine& line : valid) {
    // The limit counts accepted candidates; lines dropped by the two checks below do not use it
    // up.
    if (candidates.size() == kMaxCandidates) break;
    // This game never promotes itself, whatever category the list gives it.
    if (line.identifier == own) continue;
    if (wanted != 0 && line.category != wanted) continue;
    candidates.push_back(std::move(line));
  }
  return candidates;
}

std::vector<std::string> CrossPromo::ShownThisCycle(const std::vector<ListLine>& candidates) {
  std::vector<std::string> shown;
  // Kept in a local because `text` and the identifiers cut from it are views into this string.
  const std::string stored = Prefs::GetString(keys::CrossPromoShown);
  std::string_view text = stored;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view id = text.substr(start, end - start);
    // Only identifiers of today's list count; anything else (a game gone from the list, or
    // bytes that were never an identifier) is dropped at the next write.
    for (const ListLine& c : candidates)
      if (c.identifier == id && std::find(shown.begin(), shown.end(), id) == shown.end()) {
        shown.emplace_back(id);
        break;
      }
    start = end + 1;
  }
  return shown;
}

// Reads the stored list through ShownThisCycle, which drops stale and repeated entries, then
// writes it back whole with this identifier added once, one per line. Marking the same game twice
// changes nothing.
void CrossPromo::MarkShown(const std::string& identifier) {
  const std::vector<ListLine> candidates = Candidates();
  std::vector<std::string> shown = ShownThisCycle(candidates);
  if (std::find(shown.begin(), shown.end(), identifier) == shown.end()) shown.push_back(identifier);
  std::string text;
  for (const std::string& id : shown) {
    if (!text.empty()) text += '\n';
    text += id;
  }
  Prefs::SetString(keys::CrossPromoShown, std::move(text));
}

void CrossPromo::ProcessTextData() {
  // Checked first, so a paused step neither moves the stored index nor marks a game as shown. The
  // repeating call itself keeps running.
  if (stopShowing) return;
  std::vector<ListLine> candidates = Candidates();
  appsText.clear();
  for (const ListLine& c : candidates) appsText.push_back(c.line);
  // With no candidates the game already on the icon stays there, along with its store link.
  if (candidates.empty()) return;
  const int count = static_cast<int>(candidates.size());

  // Skipping games already shown ends at the cycle reset at the latest: one pass plus one.
  for (int step = 0; step <= count + 1; ++step) {
    int index = keys::ReadInt(keys::GameToShow);
    if (index < 0 || index >= count) index = 0;  // a stale index from another list
    const ListLine& c = candidates[static_cast<std::size_t>(index)];
    app = c.line;
    appPackage = c.identifier;
    category = std::to_string(c.category);
    // Filled by the first step that has candidates, and later steps then keep the existing
    // holders. The lines must be in place before DownloadAllImages, which builds one holder from
    // each.
    if (allAppPackages.empty()) {
      allAppPackages.assign(appsText.begin(), appsText.end());
      DownloadAllImages();
    }
    const std::vector<std::string> shownGames = ShownThisCycle(candidates);
    const bool shown =
        std::find(shownGames.begin(), shownGames.end(), appPackage) != shownGames.end();
    if (!shown) {
      // A game counts as shown once it is put on the icon, tapped or not. With three games all
      // shown and the index at 0, steps 0 to 2 skip them, the last of these clears the list, and
      // the fourth step shows game 0 again.
      MarkShown(appPackage);
      KeepPicturesFrom(static_cast<std::size_t>(index));
      // Must be set before GetImage, which looks the picture up by this identifier.
      imageLink = appPackage;
      appPlayStoreLink = StoreLink(appPackage, appPlayStoreLink);
      if (Object* icon = cpIcon ? &cpIcon->GameObject() : nullptr)
        if (Button* button = icon->GetComponent<Button>())
          button->onClick.SetListener([self = Ref<CrossPromo>(this)] {
            // The button can still hold this handler after the component is gone; the reference
            // then yields null and the tap does nothing.
            if (CrossPromo* p = self.Get()) p->OnClickListener();
          });
      GetImage();
      Prefs::SetInt(keys::GameToShow, index + 1 >= count ? 0 : index + 1);
      return;
    }
    if (index + 1 >= count) {
      // The end of the list was reached on a game already shown, so a new cycle begins with
      // nothing marked.
      Prefs::SetString(keys::CrossPromoShown, std::string());
      Prefs::SetInt(keys::GameToShow, 0);
    } else {
      Prefs::SetInt(keys::GameToShow, index + 1);
    }
  }
  LogWarning("Cross-promotion rotation found no game to show");
}

void CrossPromo::DownloadAllImages() {
  World* world = GameObject().GetWorld();
  if (!world) return;
  Object* parent = downloadedImagesParent ? downloadedImagesParent.Get() : &GameObject();
  downloadedSprites.clear();
  imagesDictionary.clear();
  pictureWanted_.clear();
  std::size_t n = 0;
  for (const std::string& line : allAppPackages) {
    std::optional<ListLine> parsed = ParseLine(line);
    if (!parsed) continue;  // every stored line passed this check already
    Object* holder = world->CreateObject("Sprite " + std::to_string(n), parent);
    holder->SetActive(false);
    Image* image = holder->AddComponent<Image>();
    downloadedSprites.push_back(image);
    imagesDictionary[parsed->identifier] = image;
    ++n;
  }
  // Sized once the holders exist, since KeepPicturesFrom indexes both vectors with the same
  // number.
  pictureWanted_.assign(downloadedSprites.size(), false);
  KeepPicturesFrom(0);
}

void CrossPromo::KeepPicturesFrom(std::size_t index) {
  const std::size_t count = downloadedSprites.size();
  if (count == 0) return;
  // Marks a window that wraps round the end: with three holders and index 2 it keeps 2 and 0.
  // Moving from index 0 to 1 then loads picture 2, leaves 1 as it is and releases 0.
  std::vector<bool> keep(count, false);
  for (std::size_t k = 0; k < std::min(kPicturesKept, count); ++k) keep[(index + k) % count] = true;
  for (std::size_t n = 0; n < count; ++n) {
    if (keep[n]) {
      if (!pictureWanted_[n]) LoadPicture(n);
    } else if (pictureWanted_[n]) {
      // The icon keeps its own reference while it shows this picture.
      pictureWanted_[n] = false;
      if (Image* holder = downloadedSprites[n].Get()) holder->sprite = nullptr;
    }
  }
}

void CrossPromo::LoadPicture(std::size_t index) {
  // Set before the request because the completion call reads it: a picture whose flag is false on
  // arrival is discarded.
  pictureWanted_[index] = true;
  // Holder n was made from line n, so the same index finds both; a std::list has to be walked to
  // reach it.
  auto it = allAppPackages.begin();
  std::advance(it, static_cast<std::ptrdiff_t>(index));
  const std::optional<ListLine> parsed = ParseLine(*it);
  if (!parsed) return;
  // For "a.b" in category 4 the address is the folder prefix followed by "a.b_4".
  std::string url = storeImagesFolderLink + PercentEncode(parsed->identifier) + "_" +
                    std::to_string(parsed->category);
  ImageDownloader::Load(
      std::move(url), downloadedSprites[index],
      [self = Ref<CrossPromo>(this), index](bool ok) {
        CrossPromo* p = self.Get();
        if (!p) return;
        // A picture that arrives after the rotation moved past it is not kept.
        if (index < p->pictureWanted_.size() && !p->pictureWanted_[index]) {
          if (Image* holder = p->downloadedSprites[index].Get()) holder->sprite = nullptr;
          return;
        }
        if (ok) p->Downloaded();
      },
      PictureLimits{kMaxPicturePixels});
}

// Copies whatever the holder has at this moment, possibly nothing. It is therefore called again
// when a picture arrives and when the icon is shown, not just at the rotation step.
void CrossPromo::GetImage() {
  Image* icon = cpIcon.Get();
  if (!icon) return;
  auto it = imagesDictionary.find(imageLink);
  if (it == imagesDictionary.end()) return;
  if (Image* holder = it->second.Get()) icon->sprite = holder->sprite;
  // A picture still on its way draws nothing rather than a blank square.
  icon->SetEnabled(icon->sprite != nullptr);
}

void CrossPromo::Downloaded() {
  // The shown game's picture may be the one that just arrived.
  GetImage();
  // Showing does not clear the flag, hiding does, so until then each further picture that loads
  // shows the icon again.
  if (showOnDownload) ShowCrossPromotionIcon();
}

void CrossPromo::ShowCrossPromotionIcon() {
  CrossPromo* p = i.Get();
  if (!p || p->IsDestroyed()) return;
  if (p->downloadedSprites.empty()) {
    p->showOnDownload = true;
    // The rotation has to be released here: ProcessTextData creates the holders, and while paused
    // it would return early and the pending show would never be met.
    p->stopShowing = false;
    return;
  }
  // The picture of the game the tap will open (see the notes on the icon's mends).
  p->GetImage();
  p->appPlayStoreLink = StoreLink(p->appPackage, p->appPlayStoreLink);
  if (Image* icon = p->cpIcon.Get()) {
    icon->GameObject().SetActive(true);
    if (Animator* animator = icon->GameObject().GetComponent<Animator>())
      animator->SetBool(anim_names::Animate, true);
  }
  p->stopShowing = false;
}

void CrossPromo::HideCrossPromotionIcon() {
  CrossPromo* p = i.Get();
  if (!p || p->IsDestroyed()) return;
  Image* icon = p->cpIcon.Get();
  if (!icon) return;
  icon->GameObject().SetActive(false);
  // Drops a pending show as well, or the next picture to arrive would bring the icon back.
  p->showOnDownload = false;
  p->stopShowing = true;
}

void CrossPromo::OnClickListener() {
  // The address is opened before the rotation step, which replaces it with the next game's.
  // Marking the tapped game first makes that step pass over it.
  Platform::OpenURL(appPlayStoreLink);
  if (!imageLink.empty()) MarkShown(imageLink);
  ProcessTextData();
}

void CrossPromo::CheckOnDownload() {
  if (!showOnDownload) return;
  if (Image* icon = cpIcon.Get()) icon->GameObject().SetActive(true);
  stopShowing = false;
}

void CrossPromo::CallBackFunction() {}

}  // namespace dc
