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

// A schedule record: its card is shown once the player has played
// minRuns runs, then again after each cool-down of choices, at most
// showLimit times unless unlimited. The show count is kept in the save.
class PromoSchedule : public System::Object {
    SR_CLASS(PromoSchedule, System::Object);
    SR_SERIALIZABLE();

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(StringRef, name);
    SR_FIELD(sr::Ref<PromoCard>, card);
    SR_FIELD(int32_t, minRuns) = 3;
    SR_FIELD(int32_t, cooldown) = 3;
    SR_FIELD(int32_t, showLimit) = 3;
    SR_FIELD(bool, unlimited) = false;
    SR_NONSERIALIZED_FIELD(int32_t, shown) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, cooldownLeft) = 0;
    SR_NONSERIALIZED_FIELD(bool, exhausted) = false;

    // Counts the cool-down down by one (once the card has been shown).
    bool IsDue(int32_t runs);
    void MarkShown();
    void ApplyConfig();
    void Load(const sr::Ref<SaveDataSection>& root);
    void Save() const;

private:
    StringRef Key(std::string_view suffix) const;
    bool ItemsUsable() const;
};

class PromoCardChooser : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PromoCardChooser, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using CardRef = sr::Ref<PromoCard>;
    using CardList = System::Collections::Generic::List<CardRef>;
    using ScheduleList = System::Collections::Generic::List<sr::Ref<PromoSchedule>>;
    using IdList = std::vector<std::string>;
    // Re-picks of an unshowable card before the first showable one is taken.
    static constexpr int32_t kMaxPicks = 64;

    SR_FIELD(int32_t, slotCount) = 2;
    SR_FIELD(StringRef, titleKey);
    SR_FIELD(int32_t, poolChance) = 15;
    SR_FIELD(int32_t, priorityChance) = 55;
    SR_FIELD(sr::Ref<CardList>, cards);
    SR_FIELD(sr::Ref<ScheduleList>, schedules);
    SR_NONSERIALIZED_FIELD(bool, skipSchedules) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<CardList>, activeCards);
    SR_NONSERIALIZED_FIELD(int32_t, slotIndex) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Random>, random);

    SR_STATIC_FIELD(sr::Ref<PromoCardChooser>, instance);

    // The rest of each card after its last choice, by textKey.
    std::map<std::string, int32_t> cooldowns;
    // The slot pass, used from its end; empty until the first Refresh.
    std::vector<PromoCardCategory> slots;

    void Construct() override;

    static CardRef PickCard();
    static int32_t GetItemIndex(const CardRef& card);
    static bool IsShowable(const CardRef& card);
    static void ShowCard(const CardRef& card, int32_t itemIndex);
    static sr::Ref<CardList> GetCards();
    static sr::Ref<ScheduleList> GetSchedules() { return instance->schedules; }
    static StringRef GetTitleKey() { return instance->titleKey; }
    static CardRef PickFromRotationOnly() { return instance->PickFromRotation(true); }
    static void StartCycling();
    // Shows the next card once (the home screen's promo button).
    static void ShowNextCard();

    void Refresh(bool useRemote);
    CardRef PickFromRotation(bool skipGated);
    sr::Ref<PromoSchedule> FirstDueSchedule();
    CardRef PickRandomActive();
    void ApplyScheduleConfig();
    // The list a non-video draw (0 to 99) chooses.
    sr::Ref<CardList> ListForDraw(int32_t draw, const sr::Ref<CardList>& pool, const sr::Ref<CardList>& general,
                                  const sr::Ref<CardList>& priority) const;

    // The conditions and the candidate lists.
    void CollectConditionLists(IdList& promotedIds, IdList& excludedIds);
    void BuildCandidateLists(const sr::Ref<CardList>& candidates, sr::Ref<CardList>& pool, sr::Ref<CardList>& general,
                             sr::Ref<CardList>& priority, sr::Ref<CardList>& video, const IdList& promotedIds,
                             const IdList& excludedIds, bool skipGated);
    static void FilterVideoCards(const sr::Ref<CardList>& video);
    static bool HasFlag(int32_t flags, int32_t bit) { return (flags & bit) == bit; }
    static bool ShowConditionHolds(int32_t bit, const std::vector<int32_t>& leastRows, int32_t lowestLevel);
    static bool HideConditionHolds(int32_t bit);

    // The home screen's promo button.
    void OnPromoButton() { ShowNextCard(); }
    void OnSettingsLoaded();
    void OnConfigLoaded() { ApplyScheduleConfig(); }
    void OnSaveRequested();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnPromoButton);
    SR_METHOD(OnSettingsLoaded);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void Start();
    void OnDestroy();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);
    sr::Coro CycleCards(float interval);
    void ReshuffleSlots();
    void CollectActiveCards();
    CardRef FirstShowable(const sr::Ref<CardList>& pool) const;
};

class PromoCardPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PromoCardPanel, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(GameObjectRef, storeRoot);
    SR_FIELD(GameObjectRef, bundleLayout2);
    SR_FIELD(GameObjectRef, bundleLayout3);
    SR_FIELD(GameObjectRef, bundleLayout4);
    SR_FIELD(GameObjectRef, buyButton);
    SR_FIELD(GameObjectRef, priceObject);
    SR_FIELD(GameObjectRef, titleObject);
    SR_FIELD(GameObjectRef, descriptionObject);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, itemIcon);
    SR_FIELD(sr::Ref<Panelkit::UITexture>, picture);

    SR_STATIC_FIELD(sr::Ref<PromoCard>, card);
    SR_STATIC_FIELD(int32_t, itemIndex) = -1;

    static void SetCard(const sr::Ref<PromoCard>& value, int32_t index) {
        card = value;
        itemIndex = index;
    }

    void FindWidgets();
    void Fill();
    // Whether the card's item can be bought now.
    bool IsBuyable() const;

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(WaitAndFill);
    SR_METHOD(UpdateBuyButton);
    void OnEnable();
    void OnDisable();
    sr::Coro WaitAndFill();
    sr::Coro UpdateBuyButton();
    void SetTexts(const StringRef& titleKey, const StringRef& textKey);
    void ShowPicture();
    void ShowItemIcon();
    void ShowStoreInfo();
    void ShowSingleOffer();
    void ShowBundle();
};

}  // namespace Game
