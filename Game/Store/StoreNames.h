#pragma once
// The store's fixed texts: its events, configuration sections and keys,
// save keys and resource paths.
#include <string_view>

namespace Game::StoreNames {

// The special tab's item that low-end devices do not list.
inline constexpr std::string_view LowEndExcludedItemId = "video_recording";

// Why a purchase ended, and where a grant came from (analytics texts).
inline constexpr std::string_view DefaultPurchaseReason = "default";
inline constexpr std::string_view NotEnoughStandardReason = "not enough coins";
inline constexpr std::string_view NotEnoughPremiumReason = "not enough gems";
inline constexpr std::string_view NotEnoughFundsReason = "not enough funds";
inline constexpr std::string_view PurchaseAbortedReason = "aborted";
inline constexpr std::string_view CurrencyPurchaseSource = "currency purchase";
inline constexpr std::string_view FreeItemSource = "free item";
inline constexpr std::string_view LinkItemSource = "link item";
inline constexpr std::string_view LinkRewardSource = "link reward";
inline constexpr std::string_view BundleContentSource = "bundle content";
inline constexpr std::string_view FreeGrantSourceLabel = "free grant";

// The purchase flow's analytics events and keys.
inline constexpr std::string_view PurchaseFailedEvent = "store_purchase_failed";
inline constexpr std::string_view PurchaseSucceededEvent = "store_purchase";
inline constexpr std::string_view FailReasonKey = "reason";
inline constexpr std::string_view ItemKindKey = "item_kind";
inline constexpr std::string_view ItemIdKey = "item_id";
inline constexpr std::string_view StandardBalanceKey = "coins";
inline constexpr std::string_view PremiumBalanceKey = "gems";
inline constexpr std::string_view StandardSpentKey = "coins_spent";
inline constexpr std::string_view PremiumSpentKey = "gems_spent";
inline constexpr std::string_view PriceTextKey = "price";
inline constexpr std::string_view NoPriceText = "none";

// Ids the flow knows: the prize of a link or video, the two tracked link
// items, and the items paid by rewarded videos with what each grants.
inline constexpr std::string_view PrizeItemB = "gems_prize";
inline constexpr std::string_view LinkTrackedItemId = "follow_link";
inline constexpr std::string_view LoginProviderName = "social_login";
inline constexpr std::string_view AdPairItemIds[6] = {"video_gems", "video_headstart", "video_magnet",
                                                        "video_rings", "video_revive", "video_booster"};
inline constexpr std::string_view AdPairRewardId1 = "gems_prize";
// The home's rewarded offer's item, paid by a watched video.
inline constexpr std::string_view RewardedOfferItemId = "RewardedOfferItem";
inline constexpr std::string_view DailyRewardVideoPlacement = "daily_reward_video";

// The presenter's string-table keys (formats with {0}, and {1} for the
// "Both" ones), its currency sprites and the texts it compares link texts
// with.
inline constexpr std::string_view AmountTextOne = "store_amount_one";
inline constexpr std::string_view AmountTextBonus = "store_amount_bonus";
inline constexpr std::string_view AmountTextBoth = "store_amount_both";
inline constexpr std::string_view AmountAfterOne = "store_amount_after_one";
inline constexpr std::string_view AmountAfterBonus = "store_amount_after_bonus";
inline constexpr std::string_view AmountAfterBoth = "store_amount_after_both";
inline constexpr std::string_view AmountBeforeOne = "store_amount_before_one";
inline constexpr std::string_view AmountBeforeBonus = "store_amount_before_bonus";
inline constexpr std::string_view AmountBeforeBoth = "store_amount_before_both";
inline constexpr std::string_view WasPriceFormat = "store_was_price";
inline constexpr std::string_view NowPriceFormat = "store_now_price";
inline constexpr std::string_view BuyLabelDoneKey = "store_done";
inline constexpr std::string_view StandardCurrencySprite = "CoinIcon";
inline constexpr std::string_view PremiumCurrencySprite = "GemIcon";
inline constexpr std::string_view OwnedLinkText = "store_owned";
inline constexpr std::string_view AppLinkMarker = "[app]";
inline constexpr std::string_view StoreLinkMarker = "[store]";

// The seen markers' save keys, the badge's text and the store menu's
// visibility event (shown or not).
inline constexpr std::string_view SeenKeySeparator = "_";
inline constexpr std::string_view SeenKeySuffix = "Seen";
inline constexpr std::string_view BadgeLabelText = "!";

// The character unlocks' events, configuration and promotion ids.
inline constexpr std::string_view CharacterAvailabilitySection = "CharacterAvailability";
inline constexpr std::string_view PromotionOwnedIds[3] = {"promo_a", "promo_b", "promo_c"};

// The catalogue: the variants section, the per-character id's joiner and
// the icons' resources.
inline constexpr std::string_view StoreVariantsSection = "StoreVariants";
inline constexpr std::string_view CharacterIdSeparator = "_";
inline constexpr std::string_view StoreResourcePathFormat = "Store/Icons/{0}";
inline constexpr std::string_view StoreDefaultResource = "Store/Icons/Default";

// The owned list and its keys.
inline constexpr std::string_view StoreUpgradeKeyPrefix = "upgrade_";


// The overrides' documents: their raw files (URL-table entries 8 and 9),
// sections and keys.
inline constexpr std::string_view StoreOverridesFileA = "store-overrides-a.txt";
inline constexpr std::string_view StoreOverridesFileB = "store-overrides-b.txt";
inline constexpr std::string_view ItemOverrideSection = "storeitem";
inline constexpr std::string_view GlobalOverrideSection = "storeglobal";
inline constexpr std::string_view OverrideIdKey = "id";
inline constexpr std::string_view OverrideOwnedListedKey = "ownedlisted";
inline constexpr std::string_view OverrideOnSaleKey = "sale";
inline constexpr std::string_view OverrideRemovesAdsKey = "removesads";
inline constexpr std::string_view OverridePriceFactorKey = "pricefactor";
inline constexpr std::string_view OverrideAmountFactorKey = "amountfactor";
inline constexpr std::string_view OverrideBonusFactorKey = "bonusfactor";
inline constexpr std::string_view OverrideAmountKey = "amount";
inline constexpr std::string_view OverrideBonusAmountKey = "bonusamount";
inline constexpr std::string_view OverrideCountKey = "count";
inline constexpr std::string_view OverridePriceKey = "price";
inline constexpr std::string_view OverrideLevelPricePrefix = "price";  // "price1", "price2", ...
inline constexpr std::string_view OverrideRibbonKey = "ribbon";
inline constexpr std::string_view OverrideCurrencyKey = "currency";
inline constexpr std::string_view CurrencyNameStandard = "coins";
inline constexpr std::string_view CurrencyNamePremium = "gems";

// The feature restrictions and the age gate's saved answer.
inline constexpr std::string_view FeatureRestrictionsSection = "FeatureRestrictionsSection";
inline constexpr std::string_view AgeGateTextDefault = "";
inline constexpr std::string_view RestrictionsOffText = "restrictions off";
inline constexpr std::string_view RestrictionsStatusPrefix = "blocked ";
inline constexpr std::string_view RestrictionsStatusSeparator = " of ";
inline constexpr std::string_view RestrictionsStatusSuffix = "";

// Run-summary keys of the store's report.
inline constexpr std::string_view StoreEventsSummary = "store events";
inline constexpr std::string_view QualityLevelSummary = "store quality level";
// "frame=N <button> offered|unoffered", each time an offer switch recomputes.
inline constexpr std::string_view OfferSwitchSummary = "store offer switch";

}  // namespace Game::StoreNames
