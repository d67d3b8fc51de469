#pragma once
// The fixed texts of the first run and of the start-up prompts: the track
// tutorial's events, keywords, messages and save keys, the timed
// sequences' events, and the prompts' screens, keys and events.
#include <string_view>

#include "Game/Save/SaveKeys.h"

namespace Game::PromptNames {

// The keywords a track piece's name carries, tested lower-cased. None
// contains another, so a longer one never matches a shorter one's test.
inline constexpr std::string_view TutorialKeyword1 = "tut01";
inline constexpr std::string_view TutorialKeyword2 = "tut02";
inline constexpr std::string_view TutorialKeyword3 = "tut03";
inline constexpr std::string_view TutorialKeyword4 = "tut04";
inline constexpr std::string_view TutorialKeyword5 = "tut05";
inline constexpr std::string_view TutorialKeyword6 = "tut06";
inline constexpr std::string_view TutorialKeyword7 = "tut07";
inline constexpr std::string_view TutorialKeyword8 = "tut08";
inline constexpr std::string_view TutorialKeyword9 = "tut09";
inline constexpr std::string_view TutorialKeyword10 = "tut10";
inline constexpr std::string_view TutorialKeyword11 = "tut11";
inline constexpr std::string_view TutorialKeyword12 = "tut12";
inline constexpr std::string_view TutorialKeyword13 = "tut13";
inline constexpr std::string_view TutorialKeyword14 = "tut14";
inline constexpr std::string_view TutorialKeyword15 = "tut15";
inline constexpr std::string_view TutorialKeyword17 = "tut17";
inline constexpr std::string_view TutorialKeyword18 = "tut18";
inline constexpr std::string_view TutorialKeyword20 = "tut20";
inline constexpr std::string_view TutorialKeywordEventGate = "tutevent";
inline constexpr std::string_view TutorialKeywordTargetGate = "tuttarget";

// The delayed hint messages, sent by name to the tutorial's own object:
// A allows the jump, B both side swipes, C the left swipe only, D the roll.
inline constexpr std::string_view HintMessageA = "AllowJump";
inline constexpr std::string_view HintMessageB = "AllowSideSwipes";
inline constexpr std::string_view HintMessageC = "AllowLeftSwipeOnly";
inline constexpr std::string_view HintMessageD = "AllowRoll";

// The attribution event of a completed tutorial, and its value.
inline constexpr std::string_view TutorialAttributionEvent = "tutorial_complete";
inline constexpr std::string_view TutorialAttributionValue = "1";

}  // namespace Game::PromptNames

namespace Game::PromptNames {

// The two fixed timed sequences' events, which the boss encounter hears:
// each freeze's start and end, and its follow-up (sequence B's with 0.5).
inline constexpr std::string_view TimedSequenceAStarted = "TimedSequenceAStarted";
inline constexpr std::string_view TimedSequenceAEnded = "TimedSequenceAEnded";
inline constexpr std::string_view TimedSequenceAFollowUp = "TimedSequenceAFollowUp";
inline constexpr std::string_view TimedSequenceBStarted = "TimedSequenceBStarted";
inline constexpr std::string_view TimedSequenceBEnded = "TimedSequenceBEnded";
inline constexpr std::string_view TimedSequenceBFollowUp = "TimedSequenceBFollowUp";

}  // namespace Game::PromptNames

namespace Game::PromptNames {

// The saved progress the cloud conflict compares: the run counters' saved
// balances (the second currency scored simply, the rings as a list), the
// unlocked characters, the best score and the missions completed (only
// classified), five upgrade lists, a value only classified, the first
// progress number, four priced lists and the owned items' list.
inline constexpr std::string_view ComparedTokensKey = SaveKeys::SecondCurrencyBalanceKey;
inline constexpr std::string_view ComparedRingsKey = SaveKeys::RingBalanceKey;
inline constexpr std::string_view CompareOnlyKey1 = SaveKeys::BestScoreKey;
inline constexpr std::string_view CompareOnlyKey2 = SaveKeys::MissionCompletedCountKey;
inline constexpr std::string_view CompareOnlyKey3 = "CompareOnlyKey3";
// The five powerups' upgrade rows (a count and a level per character, the
// levels at the odd positions), as the upgrades save them.
inline constexpr std::string_view UpgradeListKey1 = "Row01";
inline constexpr std::string_view UpgradeListKey2 = "Row02";
inline constexpr std::string_view UpgradeListKey3 = "Row05";
inline constexpr std::string_view UpgradeListKey4 = "Row06";
inline constexpr std::string_view UpgradeListKey5 = "Row09";
// The game saves no value for these: a second record, a progress number
// and four priced lists. Names no save entry carries, so they never differ.
inline constexpr std::string_view ProgressKey7 = "ProgressKey7";
inline constexpr std::string_view PricedKey1 = "PricedKey1";
inline constexpr std::string_view PricedKey2 = "PricedKey2";
inline constexpr std::string_view PricedKey3 = "PricedKey3";
inline constexpr std::string_view PricedKey4 = "PricedKey4";
// An owned item bought with real money carries this in its id.
inline constexpr std::string_view PurchaseMarker = "purchased";

// The conflict screens: their names, the rows' icons folder, object names
// ({0} the row's counter, {1} its kind) and amount texts, the date format
// of a save time, and the keep-local warning's key.
inline constexpr std::string_view CloudConflictScreenName = "CloudConflictScreen";
inline constexpr std::string_view CloudConflictConfirmScreenName = "CloudConflictConfirmScreen";
inline constexpr std::string_view SummaryIconFolder = "SummaryIcons/";
inline constexpr std::string_view RowNameFormat = "{0}_{1}";
inline constexpr std::string_view RowIndexFormat = "D2";
inline constexpr std::string_view AmountPrefix = "+";
inline constexpr std::string_view AmountSuffix = "";
inline constexpr std::string_view SaveTimeFormat = "yyyy-MM-dd HH:mm:ss";
inline constexpr std::string_view KeepLocalWarningKey = "CloudKeepLocalWarning";

}  // namespace Game::PromptNames

namespace Game::PromptNames {

// The rating prompt: its saved state, the version it was saved with, the
// game's store page, the two reward items and the grant's context.
inline constexpr std::string_view RateAppId = "100000001";
inline constexpr std::string_view RateRewardFirst = "rate_reward_first";
inline constexpr std::string_view RateRewardRepeat = "rate_reward_repeat";
inline constexpr std::string_view RateRewardContext = "RatePrompt";

// The statistics facts' string-table keys: five titles, the time, unit and
// count formats, the unit word and the line joining title and value.
inline constexpr std::string_view StatFactTitles[] = {"StatFactTitle0", "StatFactTitle1", "StatFactTitle2",
                                                      "StatFactTitle3", "StatFactTitle4"};
inline constexpr std::string_view StatFactTimeFormat = "StatFactTimeFormat";
inline constexpr std::string_view StatFactUnitFormat = "StatFactUnitFormat";
inline constexpr std::string_view StatFactUnitWord = "StatFactUnitWord";
inline constexpr std::string_view StatFactCountFormat = "StatFactCountFormat";
inline constexpr std::string_view StatFactLineFormat = "StatFactLineFormat";

}  // namespace Game::PromptNames

namespace Game::PromptNames {

// The small prompts' screens under the menu screen manager.
inline constexpr std::string_view FirstTimeScreenName = "FirstTimeScreen";
inline constexpr std::string_view ButtonTargetScreenName = "FirstTimeScreen";
inline constexpr std::string_view VariantScreenName = "LayoutVariantScreen";
inline constexpr std::string_view QuitConfirmScreenName = "QuitConfirmScreen";
inline constexpr std::string_view RatePromptScreenName = "RatePromptScreen";
inline constexpr std::string_view RunCountScreenName = "RunCountScreen";
inline constexpr std::string_view RemoteStopScreenName = "RemoteStopScreen";
// Their saved flags, the version whose saves count the run-count screen as
// shown, and their configuration.
inline constexpr std::string_view RunCountSkipVersion = "0.9.0";
inline constexpr std::string_view ConfigMainSection = "Main";
inline constexpr std::string_view FirstTimeConfigKey = "FirstTimeScreen";
inline constexpr std::string_view RemoteStopConfigSection = "RemoteStop";
inline constexpr std::string_view EnabledConfigKey = "Enabled";

// The update notice's saved record (a flag and a version joined by ',').
inline constexpr std::string_view UpdateNoticeFlag = "True";
inline constexpr std::string_view RecordSeparator = ",";

}  // namespace Game::PromptNames

namespace Game::PromptNames {

// The input method choice: its screen and the two events around it.
inline constexpr std::string_view InputChoiceScreen = "InputChoiceScreen";

// What the pop-up triggers of the input choice and of the rating prompt
// call, by name: whether each is due, and its opening.
inline constexpr std::string_view InputChoiceDueCall = "InputChoiceDue";
inline constexpr std::string_view OpenInputChoiceCall = "OpenInputChoice";
inline constexpr std::string_view RatePromptDueCall = "RatePromptDue";
inline constexpr std::string_view OpenRatePromptCall = "OpenRatePrompt";

}  // namespace Game::PromptNames

namespace Game::PromptNames {

// The age gate's screen, the event of its close, its analytics events,
// the minimum age's place in the question, the joined answers' separator,
// the birth date's format and the two legal pages.
inline constexpr std::string_view AgeGateScreenName = "AgeGateScreen";
inline constexpr std::string_view AgeGateDateEvent = "AgeGateDate";
inline constexpr std::string_view AgeGateNumberEvent = "AgeGateNumber";
inline constexpr std::string_view AgeGateListEvent = "AgeGateList";
inline constexpr std::string_view FormatPlaceholder = "{0}";
inline constexpr std::string_view ListSeparator = "|";
inline constexpr std::string_view BirthDateFormat = "d/M/yyyy";
inline constexpr std::string_view PrivacyPageAddress = "https://www.example.com/privacy";
inline constexpr std::string_view PrivacyPageAddressB = "https://www.example.com/privacy-eu";
inline constexpr std::string_view TermsPageAddress = "https://www.example.com/terms";

}  // namespace Game::PromptNames
