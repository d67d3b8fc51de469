#pragma once
// The fixed texts of the ad layers: placement and save keys, the date
// format of the saved counters, the native advert's field keys.
#include <string_view>

namespace Game::AdNames {

// Interstitial pacing: the placement text is the prefix and the kind's name.
inline constexpr std::string_view InterstitialPlacementPrefix = "Interstitial";
inline constexpr std::string_view InterstitialDateFormat = "yyyy-MM-dd HH:mm:ss";

// The native advert's fields.
inline constexpr std::string_view AdFieldTitle = "title";
inline constexpr std::string_view AdFieldBody = "body";
inline constexpr std::string_view AdFieldCallToAction = "cta";
inline constexpr std::string_view AdFieldButton = "button";
inline constexpr std::string_view AdFieldRating = "rating";
inline constexpr std::string_view AdFieldImage = "image";
inline constexpr std::string_view AdFieldIcon = "icon";
// The button-choice value that picks the second button.
inline constexpr std::string_view AdButtonSecond = "install";
inline constexpr std::string_view AdDefaultCallToAction = "Learn more";
inline constexpr std::string_view AdEllipsis = "...";
inline constexpr std::string_view AnimatedImageExtension = ".gif";
inline constexpr std::string_view NativeAdOpenedEvent = "NativeAdOpened";
inline constexpr std::string_view NativeAdOpenedParameter = "layout";

// The video and offer provider: its object, save key, the service's start
// texts, the currency asked for, the video's closing statuses and what a
// finished video reports.
inline constexpr std::string_view VideoAdProviderObject = "VideoAdProvider";
inline constexpr std::string_view OfferWallAppKey = "orvan-runner";
inline constexpr std::string_view OfferWallPlacement = "rewards";
inline constexpr std::string_view OfferWallCurrency = "coins";
inline constexpr std::string_view OfferRewardItem = "coins_small";
inline constexpr std::string_view VideoCompletedStatus = "completed";
inline constexpr std::string_view VideoSkippedStatus = "skipped";
inline constexpr std::string_view VideoFailedStatus = "failed";  // a video that never played
inline constexpr std::string_view VideoRewardSource = "rewarded video";
inline constexpr std::string_view OfferRewardSource = "offer wall";
inline constexpr std::string_view VideoRewardAttribute = "video_reward";
inline constexpr std::string_view VideoRewardAttributeType = "text";

}  // namespace Game::AdNames
