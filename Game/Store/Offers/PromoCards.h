#pragma once
// The main menu's promo cards. Each card points the player at something to
// do (an upgrade, a character, the daily challenges, a video, a link, a
// store offer), optionally with one of its store items. The chooser takes
// the first due schedule record's card, else a card of a weighted
// rotation: a shuffled pass of slots says whether the next card is a video
// card; the other slots draw between the promoted list, the general list
// and the whole pool, built from each card's show and hide conditions over
// the player's progress. A chosen card rests for a few choices. The panel
// of the promo screens shows the chosen card: its texts, picture, item
// icon, store block and a buy button shown while the item can be bought.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Save/SaveDataSection.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

namespace PromoNames {
inline constexpr std::string_view PromoDefaultTitleKey = "PromoTitle";
inline constexpr std::string_view PromoScreenPlain = "PromoCardScreen";
inline constexpr std::string_view PromoScreenWithItem = "PromoCardItemScreen";
inline constexpr std::string_view VideoCardKey = "PromoVideo";
inline constexpr std::string_view VideoRewardPlacement = "promo_video";
inline constexpr std::string_view TitleChildTag = "CardTitle";
inline constexpr std::string_view DescriptionChildTag = "CardDescription";
inline constexpr std::string_view PictureChildTag = "CardPicture";
inline constexpr std::string_view IconChildTag = "CardIcon";
inline constexpr std::string_view BuyButtonLoopName = "UpdateBuyButton";
// A schedule record's configuration section; its keys and its save key
// are the record's name followed by these suffixes.
inline constexpr std::string_view ScheduleConfigSection = "PromoSchedules";
inline constexpr std::string_view MinRunsSuffix = "MinRuns";
inline constexpr std::string_view CooldownSuffix = "Cooldown";
inline constexpr std::string_view UnlimitedSuffix = "Unlimited";
inline constexpr std::string_view ShowLimitSuffix = "ShowLimit";
inline constexpr std::string_view CardsSummary = "promo cards";
}  // namespace PromoNames

SR_ENUM_CLASS(PromoCardCategory, int32_t, "", AnySlot = 0, General = 1, RateGated = 2, RatioGated = 3, Video = 4);

class PromoCard : public System::Object {
    SR_CLASS(PromoCard, System::Object);
    SR_SERIALIZABLE();

public:
    using StringRef = sr::Ref<System::String>;
    using StringArray = sr::Array<StringRef>;

    PromoCard();

    SR_FIELD(PromoCardCategory, category) = PromoCardCategory::AnySlot;
    SR_FIELD(int32_t, showWhen) = 0;
    SR_FIELD(int32_t, hideWhen) = 0;
    SR_FIELD(bool, enabled) = false;
    SR_FIELD(StringRef, textKey);
    SR_FIELD(sr::Ref<OrvanEngine::Texture2D>, picture);
    SR_FIELD(sr::Ref<StringArray>, itemIds);
    SR_FIELD(int32_t, offerKind) = 0;
    SR_FIELD(bool, isStoreCard) = false;
    SR_FIELD(StringRef, storeTitleKey);
    SR_FIELD(StringRef, priceData);
    SR_FIELD(StringRef, offerTitleKey);
    SR_FIELD(StringRef, offerTextKey);
    SR_FIELD(StringRef, priceTextKey);

    bool SameAs(const PromoCard& other) const;
    StringRef ItemIdAt(int32_t index) const;
};

}  // namespace Game
