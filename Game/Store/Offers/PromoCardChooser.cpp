#include "Game/Store/Offers/PromoCardChooser.h"

#include <algorithm>
#include <cmath>

#include "Game/Boosts/Loadout.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/WheelSpinTimer.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Online/NativeAds.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Progress/RunCounterLabel.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Store/Offers/LinkCard.h"
#include "Game/Store/Offers/LinkPrompts.h"
#include "Game/Store/Offers/PromoCardParts.h"
#include "Game/Store/Offers/PromoCards.h"
#include "Game/Store/Offers/PromoCardPanel.h"
#include "Game/Store/Offers/PromoSchedule.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Utilities/GameUtil.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

using PromoCardParts::Str;
using PromoCardParts::Utf8;
using PromoCardParts::IsOnline;
using PromoCardParts::FindItem;
using PromoCardParts::IsAvailable;

using StringRef = sr::Ref<System::String>;
using CardRef = sr::Ref<PromoCard>;
using CardList = PromoCardChooser::CardList;

namespace {

using StringRef = sr::Ref<System::String>;
using CardRef = sr::Ref<PromoCard>;
using CardList = PromoCardChooser::CardList;

CardRef FirstWithKey(const sr::Ref<CardList>& list, const std::string& key) {
    for (const auto& card : *list)
        if (card != nullptr && Utf8(card->textKey) == key) return card;
    return nullptr;
}

int32_t IndexOfKey(const sr::Ref<CardList>& list, const std::string& key) {
    for (int32_t i = 0; i < list->get_Count(); ++i)
        if ((*list)[i] != nullptr && Utf8((*list)[i]->textKey) == key) return i;
    return -1;
}

constexpr int32_t kShowBits[] = {1, 2, 4, 8, 16, 32, 128, 256};
constexpr int32_t kHideBits[] = {2, 4, 8, 16, 32, 64, 128, 512, 1024, 2048, 4096, 8192, 16384, 32768, 65536};
// The upgrade row a show bit (2 to 32) or a hide bit (8 to 128) stands for.
int32_t RowOfShowBit(int32_t bit) {
    switch (bit) {
        case 2: return 1;
        case 4: return 2;
        case 8: return 5;
        case 16: return 6;
        case 32: return 9;
        default: return -1;
    }
}

int32_t RowOfHideBit(int32_t bit) { return RowOfShowBit(bit / 4); }

}  // namespace

void PromoCardChooser::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    titleKey = Str(PromoNames::PromoDefaultTitleKey);
    cards = CardList::New();
    schedules = ScheduleList::New();
    random = sr::New<System::Random>(int32_t(uint32_t(uint64_t(GameClock::GetNow().ticks))));
}

void PromoCardChooser::Awake() { instance = sr::Ref<PromoCardChooser>(this); }

void PromoCardChooser::Start() {
    Refresh(GameSettings::get_StaticFlag());
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::SettingsLoaded>(self);
    EventBus::Listen<Events::ConfigLoaded>(self);
    EventBus::Listen<Events::SaveRequested>(self);
    InteractionBlocker::Register(self, 0, nullptr);
}

void PromoCardChooser::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
    if (instance.get() == this) instance = nullptr;
}

void PromoCardChooser::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    for (const auto& schedule : *schedules)
        if (schedule != nullptr) schedule->Load(root);
}

void PromoCardChooser::OnSaveRequested() {
    for (const auto& schedule : *schedules)
        if (schedule != nullptr) schedule->Save();
}

void PromoCardChooser::Refresh(bool useRemote) {
    const int32_t remoteCount = useRemote ? GameSettings::GetInt(Setting::PromoSlotCount) : -1;
    if (slots.empty()) {
        // At least one slot besides the video slot: the shuffle needs two.
        const int32_t n = std::max(1, remoteCount > 0 ? remoteCount : slotCount);
        slots.assign(n + 1, PromoCardCategory::AnySlot);
        slots[0] = PromoCardCategory::Video;
        slotIndex = -1;
    }
    CollectActiveCards();
}

void PromoCardChooser::CollectActiveCards() {
    if (activeCards == nullptr) activeCards = CardList::New();
    activeCards->Clear();
    for (const auto& card : *cards)
        if (card != nullptr && card->enabled) activeCards->Add(card);
}

void PromoCardChooser::OnSettingsLoaded() {
    slots.clear();
    Refresh(true);
    skipSchedules = GameSettings::GetInt(Setting::PromoSchedulesOn) == 0;
    ApplyScheduleConfig();
}

void PromoCardChooser::ApplyScheduleConfig() {
    for (const auto& schedule : *schedules)
        if (schedule != nullptr) schedule->ApplyConfig();
}

sr::Ref<PromoCardChooser::CardList> PromoCardChooser::GetCards() {
    instance->Refresh(GameSettings::get_StaticFlag());
    return instance->cards;
}

PromoCardChooser::CardRef PromoCardChooser::PickCard() {
    if (instance == nullptr) return nullptr;
    if (!instance->skipSchedules) {
        const auto due = instance->FirstDueSchedule();
        if (due != nullptr && IsShowable(due->card)) {
            due->MarkShown();
            return due->card;
        }
    }
    return instance->PickFromRotation(false);
}

sr::Ref<PromoSchedule> PromoCardChooser::FirstDueSchedule() {
    const int32_t runs = PlayerStats::GetStat(0);
    sr::Ref<PromoSchedule> first;
    for (const auto& schedule : *schedules) {
        if (schedule == nullptr || schedule->card == nullptr || !schedule->card->enabled) continue;
        if (schedule->IsDue(runs) && first == nullptr) first = schedule;
    }
    return first;
}

PromoCardChooser::CardRef PromoCardChooser::PickRandomActive() {
    if (activeCards == nullptr || activeCards->get_Count() == 0) return nullptr;
    return (*activeCards)[OrvanEngine::Random::Range(0, activeCards->get_Count())];
}

void PromoCardChooser::ReshuffleSlots() {
    const PromoCardCategory last = slots.back();
    std::vector<PromoCardCategory> left = slots, taken;
    for (int32_t k = static_cast<int32_t>(left.size()); k > 1; --k) {
        const int32_t j = random->Next(0, k);
        taken.push_back(left[j]);
        left[j] = left[k - 1];
    }
    taken.push_back(left[0]);
    if (last == PromoCardCategory::Video && taken[0] == PromoCardCategory::Video) std::swap(taken[0], taken[1]);
    slots = taken;
    slotIndex = static_cast<int32_t>(slots.size()) - 1;
}

sr::Ref<CardList> PromoCardChooser::ListForDraw(int32_t draw, const sr::Ref<CardList>& pool,
                                                const sr::Ref<CardList>& general,
                                                const sr::Ref<CardList>& priority) const {
    if (draw <= poolChance) return pool;
    if (draw > 100 - priorityChance) {
        if (priority->get_Count() > 0) return priority;
        return general->get_Count() > 0 ? general : pool;
    }
    return general->get_Count() > 0 ? general : pool;
}

PromoCardChooser::CardRef PromoCardChooser::FirstShowable(const sr::Ref<CardList>& pool) const {
    for (const auto& card : *pool)
        if (IsShowable(card)) return card;
    return cards->get_Count() > 0 ? (*cards)[0] : nullptr;
}

PromoCardChooser::CardRef PromoCardChooser::PickFromRotation(bool skipGated) {
    if (slots.empty()) Refresh(false);
    // A card can be switched on or off at run time: the rotation takes the
    // enabled set as it is now.
    CollectActiveCards();
    auto candidates = CardList::New();
    for (const auto& card : *activeCards)
        if (card->category == PromoCardCategory::Video || cooldowns[Utf8(card->textKey)] <= 0) candidates->Add(card);
    if (slotIndex == -1) ReshuffleSlots();

    IdList promotedIds, excludedIds;
    CollectConditionLists(promotedIds, excludedIds);
    sr::Ref<CardList> pool, general, priority, video;
    BuildCandidateLists(candidates, pool, general, priority, video, promotedIds, excludedIds, skipGated);
    if (pool->get_Count() == 0) {
        if (cards->get_Count() == 0) return nullptr;
        pool->Add((*cards)[0]);
    }

    const PromoCardCategory slot = slots[slotIndex];
    slotIndex -= 1;
    sr::Ref<CardList> list;
    if (slot == PromoCardCategory::Video) {
        list = video->get_Count() > 0 ? video : pool;
    } else {
        list = ListForDraw(OrvanEngine::Random::Range(0, 100), pool, general, priority);
        for (auto& [key, rest] : cooldowns)
            if (rest > 0) rest -= 1;
    }

    CardRef card = (*list)[OrvanEngine::Random::Range(0, list->get_Count())];
    int32_t picks = 0;
    while (!IsShowable(card)) {
        if (++picks > kMaxPicks) {
            card = FirstShowable(pool);
            OrvanEngine::Debug::LogError(Str("PromoCardChooser: no showable card drawn; the first one is taken"));
            break;
        }
        card = (*pool)[OrvanEngine::Random::Range(0, pool->get_Count())];
    }
    if (card == nullptr) return nullptr;
    // A card outside the active cards (the first card, added while disabled)
    // rests nothing.
    if (IndexOfKey(activeCards, Utf8(card->textKey)) >= 0)
        cooldowns[Utf8(card->textKey)] += std::min(5, activeCards->get_Count() - 1);
    return card;
}

bool PromoCardChooser::IsShowable(const CardRef& card) {
    if (card == nullptr) return false;
    const int32_t i = GetItemIndex(card);
    if (i == -1) return true;
    const auto item = FindItem(card->ItemIdAt(i));
    return item == nullptr || IsAvailable(item);
}

int32_t PromoCardChooser::GetItemIndex(const CardRef& card) {
    if (card == nullptr || !HasFlag(card->offerKind, 1) || card->itemIds == nullptr) return -1;
    std::vector<int32_t> valid;
    for (int32_t i = 0; i < card->itemIds->Length(); ++i)
        if (FindItem((*card->itemIds)[i]) != nullptr) valid.push_back(i);
    if (valid.empty()) return -1;
    return valid[OrvanEngine::Random::Range(0, static_cast<int32_t>(valid.size()))];
}

void PromoCardChooser::ShowCard(const CardRef& card, int32_t itemIndex) {
    if (!MenuScreenManager::get_Exists()) return;
    const auto screen = MenuScreenManager::FindScreen(
        Str(itemIndex == -1 ? PromoNames::PromoScreenPlain : PromoNames::PromoScreenWithItem));
    if (screen == nullptr) return;
    PromoCardPanel::SetCard(card, itemIndex);
    OrvanEngine::RunSummary::Append(Str(PromoNames::CardsSummary), sr::Str("shown " + Utf8(card->textKey)));
}

void PromoCardChooser::ShowNextCard() {
    const auto card = PickCard();
    if (card != nullptr) ShowCard(card, GetItemIndex(card));
}

void PromoCardChooser::StartCycling() {
    const auto chooser = OrvanEngine::Object::FindObjectOfType<PromoCardChooser>();
    if (chooser != nullptr) chooser->StartCoroutine(chooser->CycleCards(2.f));
}

sr::Coro PromoCardChooser::CycleCards(float interval) {
    while (get_gameObject()->get_activeInHierarchy()) {
        ShowNextCard();
        co_yield sr::New<OrvanEngine::WaitForSeconds>(interval);
    }
}

bool PromoCardChooser::ShowConditionHolds(int32_t bit, const std::vector<int32_t>& leastRows, int32_t lowestLevel) {
    switch (bit) {
        case 1: {
            // 0 / 0 and n / 0 are no ratio below 0.2.
            const float ratio = static_cast<float>(PlayerStats::GetStat(56)) / static_cast<float>(PlayerStats::GetStat(1));
            return std::isfinite(ratio) && ratio < 0.2f;
        }
        case 128: return lowestLevel == 0;
        case 256: return !DailyChallenges::AreAllComplete();
        default: {
            const int32_t row = RowOfShowBit(bit);
            return row >= 0 && std::find(leastRows.begin(), leastRows.end(), row) != leastRows.end();
        }
    }
}

bool PromoCardChooser::HideConditionHolds(int32_t bit) {
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    switch (bit) {
        case 2: return PlayerStats::GetStat(57) >= 1 || GameSettings::GetInt(Setting::RowZeroItemRetired) >= 1;
        case 4: return PowerupGenerator::GetCount(7, character) > 0;
        case 512: return PowerupGenerator::AllPowerupsMaxed();
        case 1024: return CharacterSelection::IsCharacterUnlocked(1);
        case 2048: return CharacterSelection::IsCharacterUnlocked(3);
        case 4096: return CharacterSelection::IsCharacterUnlocked(2);
        case 8192: {
            if (!Store::get_IsReady() || CharacterSelection::IsCharacterUnlocked(4)) return true;
            const auto ids = CharacterUnlocks::characterItemIds;
            const auto item = ids != nullptr && ids->Length() > 4 ? FindItem((*ids)[4]) : nullptr;
            return item != nullptr && item->Has(1);
        }
        case 16384: return true;
        // No timer: no free spin is ready.
        case 32768: return WheelSpinTimer::Instance == nullptr || !WheelSpinTimer::Instance->freeSpinReady;
        case 65536: {
            const auto slots = Loadout::GetSlots();
            return slots != nullptr && slots->Length() > 0 && (*slots)[0] != Loadout::kEmpty;
        }
        default: {
            const int32_t row = RowOfHideBit(bit);
            return row >= 0 && UpgradeLevelTable::GetLevelCount(row, character) ==
                                   PowerupGenerator::GetUpgradeLevel(row, character) + 1;
        }
    }
}

void PromoCardChooser::CollectConditionLists(IdList& promotedIds, IdList& excludedIds) {
    promotedIds.clear();
    excludedIds.clear();
    const bool online = IsOnline();
    for (const auto& card : *activeCards) {
        const std::string key = Utf8(card->textKey);
        int32_t lowest = 0;
        std::vector<int32_t> least;
        for (const int32_t row : *PowerupGenerator::LowestPowerupRows(lowest)) least.push_back(row);
        for (const int32_t bit : kShowBits)
            if (HasFlag(card->showWhen, bit) && ShowConditionHolds(bit, least, lowest)) promotedIds.push_back(key);
        if (!online && card->itemIds != nullptr)
            for (const auto& id : *card->itemIds) {
                if (System::String::IsNullOrEmpty(id)) continue;
                // An item whose content still downloads cannot be shown offline.
                const auto item = Store::GetItemEntry(id, true);
                if (item != nullptr && item->Has(StoreItemFlags::Downloading)) excludedIds.push_back(key);
            }
        for (const int32_t bit : kHideBits)
            if (HasFlag(card->hideWhen, bit) && HideConditionHolds(bit)) excludedIds.push_back(key);
        for (const auto& id : excludedIds)
            if (auto at = std::find(promotedIds.begin(), promotedIds.end(), id); at != promotedIds.end())
                promotedIds.erase(at);
    }
}

void PromoCardChooser::BuildCandidateLists(const sr::Ref<CardList>& candidates, sr::Ref<CardList>& pool,
                                           sr::Ref<CardList>& general, sr::Ref<CardList>& priority,
                                           sr::Ref<CardList>& video, const IdList& promotedIds,
                                           const IdList& excludedIds, bool skipGated) {
    pool = CardList::New();
    for (const auto& card : *candidates) pool->Add(card);
    general = CardList::New();
    priority = CardList::New();
    video = CardList::New();
    for (const auto& id : excludedIds)
        if (const int32_t at = IndexOfKey(pool, id); at >= 0) pool->RemoveAt(at);
    const auto addCategory = [&](PromoCardCategory category) {
        for (const auto& card : *pool)
            if (card->category == category) general->Add(card);
    };
    if (!skipGated) {
        if (RingRateTracker::get_RingsPerMinute() < 30.f) addCategory(PromoCardCategory::RateGated);
        // A run that fell well short of the score to beat (none yet: never).
        if (SessionState::GetValueB() > 0 && SessionState::ScoreToBeatRatio() < 0.75f)
            addCategory(PromoCardCategory::RatioGated);
    }
    addCategory(PromoCardCategory::General);
    for (const auto& id : promotedIds)
        if (const auto card = FirstWithKey(pool, id); card != nullptr) priority->Add(card);
    for (const auto& card : *pool)
        if (card->category == PromoCardCategory::Video) video->Add(card);
    FilterVideoCards(video);
}

void PromoCardChooser::FilterVideoCards(const sr::Ref<CardList>& video) {
    for (int32_t i = video->get_Count() - 1; i >= 0; --i) {
        if (Utf8((*video)[i]->textKey) != PromoNames::VideoCardKey) continue;
        const StringRef placement = Str(PromoNames::VideoRewardPlacement);
        NativeAds::LoadAd(placement);
        if (DeviceQuality::IsLowEndDevice() || !NativeAds::IsRewardedVideoEnabled() || !NativeAds::IsAdReady(placement))
            video->RemoveAt(i);
    }
}

}  // namespace Game
