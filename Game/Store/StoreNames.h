#pragma once
// The store's fixed texts: its events, configuration sections and keys,
// save keys and resource paths.
#include <string_view>

namespace Game::StoreNames {

// Events.
inline constexpr std::string_view StoreReady = "StoreReady";
inline constexpr std::string_view StoreOwnershipRefreshed = "StoreOwnershipRefreshed";
inline constexpr std::string_view FeatureRestrictionsChanged = "FeatureRestrictionsChanged";

// The catalogue: the variants section, the per-character id's joiner and
// the icons' resources.
inline constexpr std::string_view StoreVariantsSection = "StoreVariants";
inline constexpr std::string_view CharacterIdSeparator = "_";
inline constexpr std::string_view StoreResourcePathFormat = "Store/Icons/{0}";
inline constexpr std::string_view StoreDefaultResource = "Store/Icons/Default";

// The owned list and its keys.
inline constexpr std::string_view StoreOwnedListKey = "StoreOwnedItems";
inline constexpr std::string_view StoreUpgradeKeyPrefix = "upgrade_";

// The character unlock flags.
inline constexpr std::string_view CharacterUnlockFlagsKey = "CharacterUnlockFlags";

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
inline constexpr std::string_view AgeGateAgeKey = "AgeGateAge";
inline constexpr std::string_view AgeGateTextKey = "AgeGateText";
inline constexpr std::string_view AgeGateTextDefault = "";
inline constexpr std::string_view RestrictionsOffText = "restrictions off";
inline constexpr std::string_view RestrictionsStatusPrefix = "blocked ";
inline constexpr std::string_view RestrictionsStatusSeparator = " of ";
inline constexpr std::string_view RestrictionsStatusSuffix = "";

// Run-summary keys of the store's report.
inline constexpr std::string_view StoreEventsSummary = "store events";
inline constexpr std::string_view QualityLevelSummary = "store quality level";

}  // namespace Game::StoreNames
