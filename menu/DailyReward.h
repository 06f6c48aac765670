// The main menu's daily-reward ladder: seven rewards, one claim per waiting period.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instance.h"
#include "engine/scene/Ref.h"

namespace dc {

class Button;
class Object;
class Text;
class Texture;

/// Drives the daily-reward panel: days 0..5 pay growing cash, day 6 a random skin. A reward is
/// waiting once `time` units of `selectTimeFrame` have passed since "LastClaim"; the panel then
/// opens by itself. The claim is stored at once, so it survives a kill and cannot be repeated.
class DailyReward : public Component {
 public:
  /// Unit of the waiting period.
  enum class TimeFrame { Hours = 0, Minutes = 1, Seconds = 2 };
  /// How the day buttons show their state.
  enum class IndicatorType { Sprite = 0, Color = 1, Interactible = 2, EnableObject = 3 };

  /// The live instance.
  static inline Instance<DailyReward> i;

  // Designer values.
  /// Per-day "collected" marks (EnableObject mode).
  std::vector<Ref<Object>> collectedObjects;
  /// One button per day, in day order; each carries the Image the display sets.
  std::vector<Ref<Button>> rewardButtons;
  /// Day-button looks (Sprite mode).
  std::shared_ptr<Texture> activeSprite, claimedSprite, lockedSprite, nextToBeUnlockedSprite;
  /// Day-button tints (Color mode).
  dc::Color activeColor, claimedColor, lockedColor, nextToBeUnlockedColor;
  /// The panel's claim and close buttons.
  Ref<Object> claimButton, closeButton;
  /// The panel.
  Ref<Object> dailyRewardPanel;
  /// Shown after a claim, with `description`.
  Ref<Object> rewardPopup;
  /// The popup's message.
  Ref<Text> description;
  /// Unit of the waiting period.
  TimeFrame selectTimeFrame = TimeFrame::Hours;
  /// How the day buttons show their state.
  IndicatorType selectIndicatorType = IndicatorType::Sprite;
  /// Waiting period in selectTimeFrame units.
  int time = 24;
  /// Open the panel by itself when a reward is waiting.
  bool autoOpenIfAvailable = true;
  /// Run the shine on the claimable day button.
  bool shiningSlideOnAvailable = false;

  // Runtime state.
  /// Index of the reward to claim next, read from the store before the first frame.
  int day = 0;
  /// A reward can be claimed now.
  bool isRewardAvailable = false;

  /// Becomes `i` if none is live, reads "RewardDay" and checks availability.
  void Start() override;
  /// Offers the reward when the period has passed (or nothing was claimed yet).
  void CheckReward();
  /// Whether the waiting period since "LastClaim" has passed at the platform clock's now.
  bool CheckTimeDifference() const;
  /// Pays the reward of `day`, shows the popup and stores the next day and the claim moment.
  /// Does nothing while no reward is available.
  void ClaimReward();
  /// Hides the panel.
  void ClosePanel();
  /// Hides the popup, then the panel.
  void RewardPopupPanel();
  /// Stores `nextDay` under "RewardDay" and now under "LastClaim", and saves.
  void SetUpTime(int nextDay);
  /// Makes `day` available (no caller in the game).
  void ActivateReward();
  /// Refreshes the day buttons for the display mode.
  void GetDisplay();
  /// Shows the live instance's panel.
  static void ShowDailyRewardPanel();
  /// Hides the live instance's panel.
  static void HideDailyRewardPanel();

  /// "LastClaim" as Unix seconds; none when absent or not a whole decimal number.
  static std::optional<std::int64_t> LastClaimTime();
};

}  // namespace dc
