#pragma once
// The pop-up screen's fixed texts and its save key.
#include <cstdint>
#include <string_view>

#include "Game/Framework/Names.h"

namespace Game::PopupNames {

// The save key of the acknowledged event tier: "<event id>%<threshold>".
inline constexpr std::string_view EventTierSaveKey = "PopupEventTier";
inline constexpr char TierSeparator = '%';
inline constexpr std::string_view CountFormat = "{0}";
inline constexpr std::string_view MeterFormat = "{0}/{1}";
// A reward step without a bonus leaves the percent label blank.
inline constexpr std::string_view NoPercentText = "";
inline constexpr std::string_view PercentSign = "%";
// The countdown's format when the timer label has no text of its own:
// days, hours, minutes, seconds.
inline constexpr std::string_view TimerFormat = "{0}d {1:D2}:{2:D2}:{3:D2}";
// The message the event's target gets when its run starts from the pop-up.
inline constexpr std::string_view ActivateMessage = "OnActivate";

}  // namespace Game::PopupNames

namespace Game::PopupNames {

// The triggers' occasions and their fixed names.
inline constexpr std::string_view UnspecifiedSource = "Unspecified";
inline constexpr std::string_view DefaultShowMethodName = "Show";
inline constexpr std::string_view DefaultCheckMethodName = "CanShow";
inline constexpr std::string_view TriggerDisabledKey = "disabled";
inline constexpr std::string_view TriggerInPlayKey = "allowedInPlay";
inline constexpr std::string_view TriggerAddConditionsKey = "addConditions";
inline constexpr std::string_view TriggerRemoveConditionsKey = "removeConditions";
inline constexpr std::string_view WeightSeparator = ",";
// The run summary's list of the triggers shown.
inline constexpr std::string_view TriggersShownReport = "popup triggers";
inline constexpr float GatherWaitSeconds = 5.0f;
inline constexpr float ProcessWaitSeconds = 10.0f;
// The conditions' settings and saved state.
inline constexpr std::string_view MaxShowsKey = "maxShows";
inline constexpr std::string_view CooldownDaysKey = "cooldownDays";
inline constexpr std::string_view CooldownHoursKey = "cooldownHours";
inline constexpr std::string_view CooldownMinutesKey = "cooldownMinutes";
inline constexpr std::string_view MinPlayHoursKey = "minPlayHours";
// The statistic of the total play time, in tenths of a second.
inline constexpr int32_t PlayTimeStat = 77;
inline constexpr std::string_view DateFormat = "yyyy-MM-dd'T'HH:mm:ss'Z'";

}  // namespace Game::PopupNames

namespace Game::PopupNames {

// The date template of the conditions' descriptions and day windows: its
// tokens and the positional placeholders they become.
inline constexpr std::string_view DayToken = "dd";
inline constexpr std::string_view MonthToken = "MM";
inline constexpr std::string_view YearToken = "yyyy";
inline constexpr std::string_view HourToken = "HH";
inline constexpr std::string_view MinuteToken = "mm";
inline constexpr std::string_view DescriptionLineEnd = "\n";
// The date window's settings: both bounds in DefaultWindowFormat, UTC.
inline constexpr std::string_view WindowStartKey = "windowStart";
inline constexpr std::string_view WindowEndKey = "windowEnd";
inline constexpr std::string_view DefaultWindowStart = "";
inline constexpr std::string_view DefaultWindowEnd = "";
inline constexpr std::string_view DefaultWindowFormat = "yyyy-MM-dd HH:mm";
// The run pacing settings and saved state.
inline constexpr std::string_view MinTotalRunsKey = "minTotalRuns";
inline constexpr std::string_view RunsSinceShownKey = "minRunsSinceShown";
inline constexpr std::string_view StatThresholdKey = "statThreshold";
inline constexpr std::string_view RunsPerDayKey = "minRunsPerDay";
// The simple states' settings.
inline constexpr std::string_view SignInRequirementKey = "SignIn";
inline constexpr std::string_view NetworkRequirementKey = "network";
inline constexpr std::string_view SwitchStateKey = "switch";

}  // namespace Game::PopupNames

namespace Game::PopupNames {

// The language entries of the messages, "<language>=<text>": the names of
// the system's language values 10 and 28, and the marker of a key meaning
// the game's language 1024.
inline constexpr std::string_view SystemEnglishName = "English";
inline constexpr std::string_view SystemPortugueseName = "Portuguese";
inline constexpr std::string_view LanguageAliasMarker = "chinese";
inline constexpr std::string_view EmptyEntryText = "";
inline constexpr char EntrySeparator = '=';
inline constexpr char EntryListSeparator = ';';
// The promotion message: its texts in its trigger's configuration section,
// where "|" stands for a line break and "\\;" for a semicolon.
inline constexpr std::string_view PromoTitleConfigKey = "title";
inline constexpr std::string_view PromoTextConfigKey = "text";
inline constexpr std::string_view PromoTextEscapeA = "|";
inline constexpr std::string_view PromoTextEscapeAReplacement = "\n";
inline constexpr std::string_view PromoTextEscapeB = "\\;";
inline constexpr std::string_view PromoTextReplacementB = ",";
inline constexpr std::string_view PromoMessageScreenName = "PromoMessageScreen";
inline constexpr std::string_view PromoMessageShowMethod = "TryShow";
// Its check: a trigger without one would take one of its occasion's slots
// even when the message has nothing to show.
inline constexpr std::string_view PromoMessageCheckMethod = "IsReady";
// The run summary's list of the promotion titles shown.
inline constexpr std::string_view PromoMessageReport = "promo message";

}  // namespace Game::PopupNames

namespace Game::PopupNames {

// The promotion link: its configuration, its saved state per promotion and
// the reward given on the return from the link.
inline constexpr std::string_view PromoConfigSection = "PromoReward";
inline constexpr std::string_view PromoIdConfigKey = "promoId";
inline constexpr std::string_view PromoUrlConfigKey = "url";
// The server's number that picks the promotion's link among the reward
// links the game ships (counting up moves the offer on to the next one).
inline constexpr std::string_view PromoLinkConfigKey = "link";
inline constexpr std::string_view EnabledConfigKey = "enabled";
inline constexpr std::string_view PromoRewardConfigKey = "reward";
inline constexpr std::string_view PromoSaveKeyPrefix = "Promo";
inline constexpr std::string_view KeySeparator = "_";
inline constexpr std::string_view PromoVisitedState = "Visited";
inline constexpr std::string_view PromoRewardedState = "Rewarded";
inline constexpr std::string_view PromoUrlPrefix = "https://promo.orvan-games.example/";
inline constexpr std::string_view PromoDefaultUrl = "https://promo.orvan-games.example/";
// The promotion's own store item, so its grant is remembered as the claim.
inline constexpr std::string_view PromoRewardItem = Names::PromoItemId;
inline constexpr std::string_view PromoRewardSourceSuffix = "_promo";
inline constexpr std::string_view PromoScreenName = "PromoScreen";
inline constexpr std::string_view PromoShowMethod = "Show";
inline constexpr std::string_view PromoCheckMethod = "ShouldShow";
// Analytics: the screen shown, the link followed, the visit rewarded; each
// reported with the promotion's id as its key.
inline constexpr std::string_view PromoShownEvent = "PromoShown";
inline constexpr std::string_view AcceptedEvent = "PromoAccepted";
inline constexpr std::string_view PromoRewardEvent = "PromoRewarded";
// The run summary's list of the links opened.
inline constexpr std::string_view PromoLinksReport = "promo links";
// The link each invitation offered, as it opened.
inline constexpr std::string_view PromoOffersReport = "promo offers";

}  // namespace Game::PopupNames

namespace Game::PopupNames {

// The gift message screen: the currencies a message may give (one unit of
// each is one coin or one gem, so the quantity is the amount given), the
// claim's source and the claim button's caption.
inline constexpr std::string_view GiftMessageScreenName = "GiftMessageScreen";
inline constexpr std::string_view GiftItemFirstCurrency = "gift_coins";
inline constexpr std::string_view GiftItemSecondCurrency = "gem";
inline constexpr std::string_view GiftClaimSource = "gift_message";
inline constexpr std::string_view GiftClaimCaptionKey = "gift_claim";
// The gift item's preview: the named object of the category's panel, and
// the prefix of the objects whose panels name a decoration.
inline constexpr std::string_view ItemPreviewName = "ItemPreview";
inline constexpr std::string_view DecorationObjectPrefix = "Decoration_";

// The message scheduler: its configuration section and keys (the texts are
// entry lists, as the promotion message's), the save key of the last
// message shown, and the callbacks its trigger asks.
inline constexpr std::string_view GiftConfigSection = "GiftMessage";
inline constexpr std::string_view GiftIdKey = "id";
inline constexpr std::string_view GiftTitleKey = "title";
inline constexpr std::string_view GiftTextKey = "text";
inline constexpr std::string_view GiftButtonKey = "button";
inline constexpr std::string_view GiftItemKey = "item";
inline constexpr std::string_view GiftCoinsKey = "coins";
inline constexpr std::string_view GiftGemsKey = "gems";
// The suffix of the decoration object ("Decoration_<suffix>") the message names.
inline constexpr std::string_view GiftDecorationKey = "decoration";
inline constexpr std::string_view GiftDueCall = "GiftDue";
inline constexpr std::string_view GiftShowCall = "ShowGift";
inline constexpr std::string_view GiftMessageReport = "gift message";
// The gift decorations shown, and the item the category's preview shows.
inline constexpr std::string_view GiftDecorationReport = "gift decoration";

}  // namespace Game::PopupNames
