#pragma once
// The fixed texts of the reward screens: their screen names, string-table
// keys, events, ids and the texts the rows and captions are built with.
#include <string_view>

#include "Game/Menus/MenuNames.h"

namespace Game::RewardNames {

// Screens opened by name under the menu screen manager.
inline constexpr std::string_view RewardNoticeScreenName = "RewardNoticeScreen";
inline constexpr std::string_view PurchasedItemScreenName = "PurchasedItemScreen";
inline constexpr std::string_view ItemGrantedScreenName = "ItemGrantedScreen";
inline constexpr std::string_view ItemGrantedAltScreenName = "ItemGrantedAltScreen";
// "ItemsReceivedScreen1", "ItemsReceivedScreen2", "ItemsReceivedScreenMany".
inline constexpr std::string_view ItemsReceivedScreenNameFormat = "ItemsReceivedScreen{0}";
inline constexpr std::string_view ItemsReceivedManySuffix = "Many";
// "PrizeChoiceScreen1" to "PrizeChoiceScreen5".
inline constexpr std::string_view PrizeChoiceScreenNameFormat = "PrizeChoiceScreen{0}";
inline constexpr std::string_view SpecialOfferScreenName = "SpecialOfferScreen";
inline constexpr std::string_view RewardsScreenName = "RewardsScreen";
inline constexpr std::string_view PackContentsScreenName = "PackContentsScreen";
inline constexpr std::string_view UpgradeInfoScreenName = "UpgradeInfoScreen";
inline constexpr std::string_view CharacterDownloadScreenName = "CharacterDownloadScreen";
inline constexpr std::string_view ContentDownloadScreenName = "ContentDownloadScreen";
inline constexpr std::string_view CharacterEventScreenName = "CharacterEventScreen";
inline constexpr std::string_view RemainingRecordsScreenName = "RemainingRecordsScreen";

// The doubling offer: the rewarded video's item, its analytics and the
// doubled day reward's source.
inline constexpr std::string_view DoubleOfferItemId = "double_reward";
inline constexpr std::string_view DoubledTextKey = "notice_doubled";
inline constexpr std::string_view OfferedTextKey = "notice_offered";
inline constexpr std::string_view AcceptedEvent = "DoubleOfferAccepted";
inline constexpr std::string_view DoubleOfferDeclined = "DoubleOfferDeclined";
inline constexpr std::string_view DayParameterPrefix = "day_";
inline constexpr std::string_view DoubleRewardSource = "doubled day reward";

// The notice templates' string-table keys: the titles N, details D and
// extra keys E of the template table (kind 23's title is a ready text).
inline constexpr std::string_view NoticeTitle0 = "notice_title_0";
inline constexpr std::string_view NoticeTitle5 = "notice_title_5";
inline constexpr std::string_view NoticeTitle6 = "notice_title_6";
inline constexpr std::string_view NoticeTitle7 = "notice_title_7";
inline constexpr std::string_view NoticeTitle8 = "notice_title_8";
inline constexpr std::string_view NoticeTitle10 = "notice_title_10";
inline constexpr std::string_view NoticeTitle13 = "notice_title_13";
inline constexpr std::string_view NoticeTitle14 = "notice_title_14";
inline constexpr std::string_view NoticeTitle17 = "notice_title_17";
inline constexpr std::string_view NoticeTitle18 = "notice_title_18";
inline constexpr std::string_view NoticeTitle22 = "notice_title_22";
inline constexpr std::string_view NoticeTitle23 = "notice_title_23";
inline constexpr std::string_view NoticeDetail1 = "notice_detail_1";
inline constexpr std::string_view NoticeDetail2 = "notice_detail_2";
inline constexpr std::string_view NoticeDetail3 = "notice_detail_3";
inline constexpr std::string_view NoticeDetail4 = "notice_detail_4";
inline constexpr std::string_view NoticeDetail5 = "notice_detail_5";
inline constexpr std::string_view NoticeDetail6 = "notice_detail_6";
inline constexpr std::string_view NoticeDetail7 = "notice_detail_7";
inline constexpr std::string_view NoticeDetail8 = "notice_detail_8";
inline constexpr std::string_view NoticeDetail10 = "notice_detail_10";
inline constexpr std::string_view NoticeDetail13 = "notice_detail_13";
inline constexpr std::string_view NoticeDetail14 = "notice_detail_14";
inline constexpr std::string_view NoticeDetail17 = "notice_detail_17";
inline constexpr std::string_view NoticeDetail18 = "notice_detail_18";
inline constexpr std::string_view NoticeDetail19 = "notice_detail_19";
inline constexpr std::string_view NoticeDetail20 = "notice_detail_20";
inline constexpr std::string_view NoticeDetail24 = "notice_detail_24";
inline constexpr std::string_view NoticeDetail25 = "notice_detail_25";
inline constexpr std::string_view NoticeDetail26 = "notice_detail_26";
inline constexpr std::string_view NoticeExtra1 = "notice_extra_1";
inline constexpr std::string_view NoticeExtra2 = "notice_extra_2";

// The sentences of a grant (the notices share them): a pack's currencies,
// a counted item's units (marked ids apart), an upgrade, a single item, a
// flag item.
inline constexpr std::string_view GrantOneSecondCurrencyKey = MenuNames::GrantOneSecondCurrencyKey;
inline constexpr std::string_view GrantSecondCurrencyKey = "grant_tokens";
inline constexpr std::string_view GrantFirstCurrencyKey = "grant_coins";
inline constexpr std::string_view GrantBothCurrenciesKey = "grant_coins_tokens";
inline constexpr std::string_view GrantOneItemKey = "grant_one_item";
inline constexpr std::string_view GrantItemsKey = "grant_items";
inline constexpr std::string_view GrantOneMarkedItemKey = "grant_one_marked_item";
inline constexpr std::string_view GrantMarkedItemsKey = "grant_marked_items";
inline constexpr std::string_view GrantUpgradeKey = "grant_upgrade";
inline constexpr std::string_view GrantSingleItemKey = "grant_single_item";
inline constexpr std::string_view GrantFlagItemKey = "grant_flag_item";
inline constexpr std::string_view MarkedItemIdPrefix = "token_";

// The granted-item screens' headings.
inline constexpr std::string_view ItemGrantedTitleKey = "item_granted_title";
inline constexpr std::string_view ItemGrantedSubtitleKey = "item_granted_subtitle";
inline constexpr std::string_view ItemGrantedAltTitleKey = "item_granted_alt_title";
inline constexpr std::string_view ItemGrantedAltSubtitleKey = "item_granted_alt_subtitle";

// Rows and captions: a row's name ({0} its index, {1} the item's kind),
// a content's line ("Coin doubler - from the Starter pack"), a plain
// item's quantity ("Coins x 100").
inline constexpr std::string_view RowNameFormat = "Row{0}_{1}";
inline constexpr std::string_view RowIndexFormat = "D2";
inline constexpr std::string_view ContentNameSeparator = " - ";
inline constexpr std::string_view PackNamePrefix = "from ";
inline constexpr std::string_view PackNameSuffix = "";
inline constexpr std::string_view FormatPlaceholder = "{0}";
inline constexpr std::string_view QuantityPrefixFormat = "{0} ";
inline constexpr std::string_view QuantitySuffix = " x";
inline constexpr std::string_view ListSeparator = "|";
inline constexpr std::string_view QuantityListEntry = "1|";
inline constexpr std::string_view RewardGrantContext = "reward screen";
inline constexpr int RewardGrantReason = 2;

// The prize choice's headings (mode 1: the alternative pair).
inline constexpr std::string_view PrizeChoiceTitleKey = "prize_choice_title";
inline constexpr std::string_view PrizeChoiceSubtitleKey = "prize_choice_subtitle";
inline constexpr std::string_view PrizeChoiceAltTitleKey = "prize_choice_alt_title";
inline constexpr std::string_view PrizeChoiceAltSubtitleKey = "prize_choice_alt_subtitle";
inline constexpr std::string_view PrizeChoiceSource = "prize choice";

// The special offer's texts and the actions reported for it.
inline constexpr std::string_view SpecialOfferTitleKey = "special_offer_title";
inline constexpr std::string_view SpecialOfferRegularPriceKey = "special_offer_regular_price";
inline constexpr std::string_view OfferFirstCurrencyKey = "offer_coins";
inline constexpr std::string_view OfferSecondCurrencyKey = "offer_tokens";
inline constexpr std::string_view OfferBothCurrenciesKey = "offer_coins_tokens";
inline constexpr std::string_view OfferBuyAction = "buy";
inline constexpr std::string_view OfferDismissAction = "dismiss";

// The five upgrades with a text, their display keys and the key formats.
inline constexpr std::string_view UpgradeIdA = "runner_magnet";
inline constexpr std::string_view UpgradeIdB = "coin_bonus";
inline constexpr std::string_view UpgradeIdC = "boost_length";
inline constexpr std::string_view UpgradeIdD = "headstart";
inline constexpr std::string_view UpgradeIdE = "shield_time";
inline constexpr std::string_view UpgradeKeyA = "magnet";
inline constexpr std::string_view BonusPercentKey = "bonus";
inline constexpr std::string_view ScaledValueKey = "boost";
inline constexpr std::string_view UpgradeKeyD = "headstart";
inline constexpr std::string_view UpgradeKeyE = "shield";
inline constexpr std::string_view UpgradeTitleKeyFormat = "upgrade_title_{0}";
inline constexpr std::string_view UpgradeTextKeyFormat = "upgrade_text_{0}";
inline constexpr std::string_view UpgradeDescriptionKeyA = "upgrade_description_11";
inline constexpr std::string_view UpgradeDescriptionKeyB = "upgrade_description_12";
inline constexpr std::string_view UpgradeDescriptionKeyC = "upgrade_description_13";
inline constexpr std::string_view UpgradeDescriptionKeyD = "upgrade_description_14";
inline constexpr std::string_view UpgradeDescriptionKeyE = "upgrade_description_15";

// The download pop-ups' bar coroutine.
inline constexpr std::string_view ProgressCoroutineName = "UpdateProgress";

// The event screens' texts.
inline constexpr std::string_view EventDoneKey = "event_done";
inline constexpr std::string_view EventCompleteKey = "event_complete";
inline constexpr std::string_view EventProgressKey = "event_progress";
inline constexpr std::string_view RecordsDoneKey = "records_done";
inline constexpr std::string_view RecordsRemainingKey = "records_remaining";

// Picture bundles: their folder under the content base, their file end,
// the low-end variant's prefix, and the folder of the bundles the
// application carries (under its raw files).
inline constexpr std::string_view PictureBundlePath = "pictures";
inline constexpr std::string_view PictureBundleSuffix = ".orvan3d";
inline constexpr std::string_view LowEndPicturePrefix = "small_";
inline constexpr std::string_view PhotoAlertTitleKey = "photo_alert_title";
inline constexpr std::string_view PhotoAlertMessageKey = "photo_alert_message";
inline constexpr std::string_view PhotoAlertButtonKey = "photo_alert_button";

}  // namespace Game::RewardNames
