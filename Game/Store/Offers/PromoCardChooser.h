#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Save/SaveDataSection.h"
#include "Game/Store/Offers/PromoCards.h"
#include "Game/Store/Offers/PromoSchedule.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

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

}  // namespace Game
