// The analytics events of the store and the economy: an item opened, one
// bought with an in-game currency, items and currencies gained, gifts,
// single grants, the daily challenges' rewards and the video reward.
#include <optional>
#include <string>

#include "Game/Framework/Events.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/Analytics/AnalyticsSources.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

using Item = sr::Ref<StoreItem>;

int32_t Stat(int32_t id) { return (*PlayerStats::get_Data().ints)[id]; }

// A pack's four amounts: first and second currency, and their overrides.
int32_t First(const StoreItem& item) { return item.amounts->amount; }
int32_t Second(const StoreItem& item) { return item.amounts->bonusAmount; }
int32_t FirstOverride(const StoreItem& item) { return item.amounts->currentAmount; }
int32_t SecondOverride(const StoreItem& item) { return item.amounts->currentBonusAmount; }
bool HasFirst(const StoreItem& item) { return First(item) != 0 || FirstOverride(item) != 0; }
bool HasSecond(const StoreItem& item) { return Second(item) != 0 || SecondOverride(item) != 0; }
int32_t FirstGrant(const StoreItem& item) { return FirstOverride(item) != 0 ? FirstOverride(item) : First(item); }
int32_t SecondGrant(const StoreItem& item) { return SecondOverride(item) != 0 ? SecondOverride(item) : Second(item); }

// Entry i of the item's price array (a missing array or entry is an error).
int32_t Price(const StoreItem& item, int32_t i) { return (*item.levels->currentPrices)[i]; }

int32_t CurrentLevel(const StoreItem& item) { return StoreHelper::UpgradeLevel(item);
}

void AddStats8790(RelayEvent& event) {
    event.Add(Names::Stat87Parameter, Stat(87)).Add(Names::Stat90Parameter, Stat(90));
}

// The payment type of an item sold for real money; the catalogue's
// currencies have no such member, so no item is.
constexpr int32_t kRealMoney = 2;
// Items carry no product record (nothing is sold for real money): its id,
// currency and price texts go empty.
constexpr std::string_view kNoProductText = "";

// The reward amount of an item at a multiplier; none for kind 3.
std::optional<std::string> RewardAmount(const StoreItem& item, int32_t multiplier) {
    switch (item.kind) {
    case StoreItemKind::Pack: {
        const int32_t f = multiplier * FirstOverride(item), s = multiplier * SecondOverride(item);
        if (f > 0 && s > 0)
            return std::string(Names::AmountPrefixA) + AnalyticsText::Of(f) + std::string(Names::AmountPrefixB) +
                   AnalyticsText::Of(s);
        return AnalyticsText::Of(f < 1 ? s : f);
    }
    case StoreItemKind::Counted: return AnalyticsText::Of(multiplier * item.count);
    case StoreItemKind::Action: return std::nullopt;
    default: return std::string("1");
    }
}

// The item's title: its name text without any TitleRemoveText; a missing
// name text is an error.
std::string ItemTitle(const StoreItem& item) {
    if (item.titleKey.get() == nullptr) sr::detail::ThrowNullReference();
    std::string title = item.titleKey->ToUtf8();
    for (size_t at = title.find(Names::TitleRemoveText); at != std::string::npos;
         at = title.find(Names::TitleRemoveText, at))
        title.erase(at, Names::TitleRemoveText.size());
    return title;
}

bool IsFreeSource(std::string_view source) {
    return !source.empty() &&
           (source.find(Names::FreeSourceMarker) != std::string_view::npos || source == Names::FreeSourceText);
}

}  // namespace

sr::Ref<System::String> AnalyticsManager::GetRewardName(const sr::Ref<StoreItem>& item) {
    switch (item->kind) {
    case StoreItemKind::Pack:
        if (HasFirst(*item)) return sr::Str(Names::FirstCurrencyName);
        if (HasSecond(*item)) return sr::Str(Names::SecondCurrencyName);
        return item->id;
    case StoreItemKind::Counted:
    case StoreItemKind::Upgrade: return sr::Str(AnalyticsText::Of(UpgradeRow(item->upgradeRow)));
    case StoreItemKind::Character: return sr::Str(AnalyticsText::Of(CharacterId(item->character)));
    case StoreItemKind::Flag: return (*item->names)[0];
    default: return item->id;
    }
}

void AnalyticsManager::LogStoreItemOpened(const sr::Ref<StoreItem>& item) {
    RelayEvent event;
    event.Add(Names::ItemKindParameter, item->kind).Add(Names::ItemIdParameter, item->id);
    AddStats8790(event);
    AddProgressBlock(event);
    event.Add(Names::StoreContextParameter, ContextCode)
        .Add(Names::CurrencyParameter, StoreHelper::GetLevelValue(item, 0))
        .Add(Names::PriceParameter, Price(*item, 0));
    event.Log(Names::StoreItemOpenedEvent);
}

void AnalyticsManager::LogItemBought(const sr::Ref<StoreItem>& item) {
    const StoreCurrency next = StoreHelper::GetLevelValue(item, 1);
    if (next != StoreCurrency::Standard && next != StoreCurrency::Premium) return;
    RelayEvent event;
    event.Add(Names::NextPaymentTypeParameter, next);
    int32_t paid = 0;
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    if (item->kind == StoreItemKind::Upgrade) {
        auto values = sr::New<AnalyticsValues>();
        values->SetText(Names::DefaultCharacterParameter,
                        AnalyticsText::Of(CharacterId(CharacterSelection::get_DefaultCharacter())));
        constexpr std::pair<std::string_view, int32_t> kRows[] = {{Names::Upgrade9Parameter, 9},
                                                                  {Names::Upgrade6Parameter, 6},
                                                                  {Names::Upgrade5Parameter, 5},
                                                                  {Names::Upgrade2Parameter, 2},
                                                                  {Names::Upgrade1Parameter, 1}};
        for (const auto& [key, row] : kRows) values->SetInt(key, GetUpgradeLevel(row, character));
        EventAnalyticsService::LogEvent(Names::UpgradeBoughtEvent, values);
        paid = Price(*item, GetUpgradeLevel(item->upgradeRow, character) + 1);
    } else {
        paid = Price(*item, 0);
    }
    event.Add(Names::PaidPriceParameter, paid)
        .Add(Names::PaidBalanceParameter,
             next == StoreCurrency::Standard ? RunStats::get_CounterB() : RunStats::get_CounterA())
        .Add(Names::ResourceKindParameter, item->kind)
        .Add(Names::BoughtItemIdParameter, item->id)
        .Add(Names::BoughtQuantityParameter, item->count > 1 ? item->count : 1)
        .Add(Names::BoughtLevelParameter, item->kind == StoreItemKind::Counted ? CurrentLevel(*item) : 1);
    AddProgressBlock(event);
    event.Log(Names::ItemBoughtEvent);
}

void AnalyticsManager::LogItemAcquired(const sr::Ref<StoreItem>& item, int32_t amount, std::string_view source,
                                       bool charged, CurrencyGain gain) {
    // An item of the current content pack is the content's resource.
    if (BundleManager::IsCurrentPackItem(item)) {
        LogContentResource(AnalyticsText::Of(item->id), source, AnalyticsText::Of(StoreHelper::GetLevelValue(item, 1)));
        return;
    }
    if (item->kind != StoreItemKind::Pack) {
        LogResourceGained(item, amount, source, AnalyticsText::Of(item->id), 1, charged);
        return;
    }
    // The grant is applied already: the balance before it is the one the
    // gain is added to, so the report's balance is the one now held. The
    // gain is what the grant added (five of a one-gem pack are five), not
    // the pack's amount for one.
    if (gain.first > 0)
        LogResourceGained(item, gain.first, source, Names::FirstCurrencyName, RunStats::get_CounterB() - gain.first,
                          charged);
    if (gain.second > 0)
        LogResourceGained(item, gain.second, source, Names::SecondCurrencyName, RunStats::get_CounterA() - gain.second,
                          charged);
}

void AnalyticsManager::LogResourceGained(const sr::Ref<StoreItem>& item, int32_t amount, std::string_view source,
                                         std::string_view name, int32_t previous, bool charged) {
    const bool upgrade = item->kind == StoreItemKind::Upgrade;
    std::string resource(name);
    if (upgrade) resource += std::string(Names::ContentSeparator) + AnalyticsText::Of(CurrentLevel(*item));
    // Nothing was paid for a gain that charged nothing, whatever its source.
    const bool free = !charged || IsFreeSource(source);
    // A counted item's level already holds the gain.
    const int32_t balance = item->kind == StoreItemKind::Counted ? CurrentLevel(*item) : amount + previous;
    RelayEvent event;
    event.Add(Names::ResourceNameParameter, resource)
        .Add(Names::ResourceKindParameter, item->kind)
        .Add(Names::AmountParameter, amount)
        .Add(Names::BalanceParameter, balance)
        .Add(Names::SourceParameter, source);
    if (free)
        event.Add(Names::CurrencyParameter, Names::FreePaymentText).Add(Names::PriceParameter, "0");
    else
        event.Add(Names::CurrencyParameter, StoreHelper::GetLevelValue(item, 0))
            .Add(Names::PriceParameter, Price(*item, upgrade ? CurrentLevel(*item) : 0));
    AddProgressBlock(event);
    event.Log(Names::ResourceGainedEvent);
}

void AnalyticsManager::LogFirstCurrencyGained(int32_t amount) {
    LogCurrencyGained(Names::FirstCurrencyName, amount, amount + RunStats::get_CounterB(), Names::RunSourceText);
}

void AnalyticsManager::LogSecondCurrencyGained(int32_t amount, int32_t sourceKind) {
    LogCurrencyGained(Names::SecondCurrencyName, amount, RunStats::get_CounterA(),
                      sourceKind == 2 ? Names::PickupSourceText : Names::RunSourceText);
}

void AnalyticsManager::LogCurrencyGained(std::string_view name, int32_t amount, int32_t balance,
                                         std::string_view source) {
    RelayEvent event;
    event.Add(Names::ResourceNameParameter, name)
        .Add(Names::ResourceKindParameter, Names::CurrencyParameter)
        .Add(Names::AmountParameter, amount)
        .Add(Names::BalanceParameter, balance)
        .Add(Names::SourceParameter, source)
        .Add(Names::CurrencyParameter, Names::FreePaymentText)
        .Add(Names::PriceParameter, "0");
    AddProgressBlock(event);
    event.Log(Names::ResourceGainedEvent);
}

void AnalyticsManager::LogItemGift(const sr::Ref<StoreItem>& item) {
    if (!ProgressMap::get_Exists()) sr::detail::ThrowNullReference();
    auto values = sr::New<AnalyticsValues>();
    auto map = sr::New<AnalyticsValues>();
    map->SetInt(Names::MapLevelParameter, ProgressMap::GetLevel());
    map->SetInt(Names::MapPercentParameter, int32_t(ProgressMap::GetPercent()));
    map->SetInt(Names::MapTotalParameter, ProgressMap::GetTotal());
    values->SetNested(Names::MapProgressParameter, map);
    RelayEvent event;
    event.Add(Names::ProgressLevelParameter, ProgressMap::GetLevel())
        .Add(Names::ProgressTotalParameter, ProgressMap::GetTotal())
        .Add(Names::ProgressLevelValueParameter, ProgressMap::GetLevelValue())
        .Add(Names::ProgressFieldAParameter, ProgressMap::GetFieldA())
        .Add(Names::ProgressFieldBParameter, ProgressMap::GetFieldB())
        .Add(Names::ProgressPercentParameter, ProgressMap::GetPercent());
    std::string reward;
    int32_t quantity = 0;
    if (item->kind != StoreItemKind::Pack) {
        reward = AnalyticsText::Of(item->id);
        quantity = StoreHelper::GetQuantity(item);
    } else {
        if (HasFirst(*item)) {
            reward = Names::FirstCurrencyName;
            quantity = FirstGrant(*item);
        }
        if (HasSecond(*item)) {
            reward = Names::SecondCurrencyName;
            quantity = SecondGrant(*item);
        }
    }
    auto rewardValues = sr::New<AnalyticsValues>();
    rewardValues->SetText(Names::RewardNameEntryParameter, reward);
    rewardValues->SetText(Names::ItemIdEntryParameter, AnalyticsText::Of(item->id));
    values->SetNested(Names::RewardParameter, rewardValues);
    EventAnalyticsService::LogEvent(Names::ItemGiftRewardEvent, values);
    event.Add(Names::RewardNameParameter, reward).Add(Names::RewardQuantityParameter, quantity);
    AddProgressBlock(event);
    AddStats8790(event);
    event.Log(Names::ItemGiftEvent);
}

void AnalyticsManager::LogSingleItemGranted(std::string_view context, std::string_view itemId, int32_t amount) {
    RelayEvent event;
    event.Add(Names::GrantContextParameter, context);
    AddProgressBlock(event);
    event.Add(Names::RewardNameParameter, itemId).Add(Names::RewardAmountParameter, amount);
    event.Log(Names::SingleItemGrantedEvent);
}

void AnalyticsManager::LogDailyReward(const sr::Ref<StoreItem>& item, int32_t multiplier) {
    const std::string day = AnalyticsText::Of(DailyChallenges::GetDayIndex() + 1);
    auto values = sr::New<AnalyticsValues>();
    values->SetText(Names::DayNumberParameter, day);
    values->SetText(Names::DayDataParameter, AnalyticsText::Of(DailyChallenges::GetDayData()));
    values->SetText(Names::DayTextParameter, AnalyticsText::Of(DailyChallenges::GetDayText()));
    RelayEvent event;
    event.Add(Names::DayNumberTextParameter, day).Add(Names::RewardLabelParameter, GetRewardName(item));
    auto reward = sr::New<AnalyticsValues>();
    const std::string id = AnalyticsText::Of(item->id);
    std::string amount;
    bool joined = false;
    if (item->kind == StoreItemKind::Counted) {
        reward->SetInt(Names::RewardNameEntryParameter, int32_t(StoreItemKind::Counted));
        reward->SetText(Names::ItemIdEntryParameter, id);
        amount = AnalyticsText::Of(multiplier * item->count);
    } else if (item->kind == StoreItemKind::Pack) {
        const int32_t f = multiplier * FirstOverride(*item), s = multiplier * SecondOverride(*item);
        if (f > 0 && s > 0) {
            reward->SetText(Names::RewardNameEntryParameter, Names::FirstCurrencyName);
            reward->SetText(Names::ItemIdEntryParameter, id);
            reward->SetText(Names::SecondRewardNameParameter, Names::SecondCurrencyAltName);
            reward->SetText(Names::SecondItemIdParameter, id);
            event.Add(Names::RewardQuantityParameter, std::string(Names::AmountPrefixA) + AnalyticsText::Of(f) +
                                                          std::string(Names::AmountPrefixB) + AnalyticsText::Of(s));
            joined = true;
        } else {
            reward->SetText(Names::RewardNameEntryParameter,
                            f < 1 ? Names::SecondCurrencyAltName : Names::FirstCurrencyName);
            reward->SetText(Names::ItemIdEntryParameter, id);
            amount = AnalyticsText::Of(f < 1 ? s : f);
        }
    } else {
        amount = AnalyticsText::Of(multiplier);
    }
    if (!joined) event.Add(Names::RewardQuantityParameter, amount);
    values->SetNested(Names::RewardEntryParameter, reward);
    values->SetInt(Names::CyclePositionParameter, DailyChallenges::GetDayInCycle());
    EventAnalyticsService::LogEvent(Names::DailyRewardClaimedEvent, values);
    event.Log(Names::DailyRewardEvent);
}

void AnalyticsManager::LogRealMoneyPurchase(const sr::Ref<StoreItem>& item, std::string_view a, std::string_view b,
                                            bool flag) {
    if (int32_t(StoreHelper::GetLevelValue(item, 0)) != kRealMoney) return;
    for (const int32_t id : {90, 91, 92}) PlayerStats::AddToStat(id, 1);
    auto values = sr::New<AnalyticsValues>();
    values->SetInt(Names::ItemKindEntryParameter, int32_t(item->kind));
    values->SetText(Names::ProductIdParameter, kNoProductText);
    values->SetInt(Names::FirstCurrencyBalanceParameter, RunStats::get_CounterB());
    values->SetInt(Names::SecondCurrencyBalanceParameter, RunStats::get_CounterA());
    values->SetText(Names::MarkerEntryParameter, "0");
    values->SetText(Names::SpentAmountParameter, "0");
    values->SetText(Names::ProductPriceEntryParameter, kNoProductText);
    EventAnalyticsService::LogEvent(EventName(Events::StorePurchaseCompleted), values);
    RelayEvent event;
    AddStats8790(event);
    AddProgressBlock(event);
    event.Add(Names::CurrencyParameter, kNoProductText)
        .Add(Names::PriceParameter, kNoProductText)
        .Add(Names::ItemIdParameter, kNoProductText)
        .Add(Names::PurchaseFlagParameter, flag)
        .Add(Names::PurchaseTextAParameter, a)
        .Add(Names::PurchaseTextBParameter, b);
    event.Log(Names::RealMoneyPurchaseEvent);
}

void AnalyticsManager::LogPurchaseOutcome(const sr::Ref<StoreItem>& item, const sr::Ref<System::String>& text,
                                          bool flag, int32_t status) {
    if (item == nullptr) sr::detail::ThrowNullReference();
    RelayEvent event;
    event.Add(Names::Stat90Parameter, Stat(90))
        .Add(Names::CurrencyParameter, kNoProductText)
        .Add(Names::PriceParameter, kNoProductText)
        .Add(Names::PurchaseErrorParameter, text)
        .Add(Names::PurchaseStatusParameter, status)
        .Add(Names::PurchaseFlagParameter, flag);
    event.Log(Names::PurchaseOutcomeEvent);
}

void AnalyticsManager::LogDailyProgress(int32_t count) {
    RelayEvent event;
    event.Add(Names::DayNumberTextParameter, count);
    AddProgressBlock(event);
    event.Log(Names::DailyProgressEvent);
}

void AnalyticsManager::AddRewardAmount(RelayEvent& event, const sr::Ref<StoreItem>& item, int32_t multiplier) {
    if (const auto amount = RewardAmount(*item, multiplier)) event.Add(Names::RewardAmountTextParameter, *amount);
    event.Add(Names::ItemTitleParameter, ItemTitle(*item));
}

void AnalyticsManager::LogVideoReward(const sr::Ref<StoreItem>& item, int32_t multiplier, std::string_view price) {
    sr::Ref<RewardPanel> panel = RewardPanel::get_Current();
    if (panel.get() == nullptr) {
        // No reward panel open (a video granted from the store or the run):
        // reported as a plain one, paid with no amounts.
        OrvanEngine::Debug::Log(sr::Str("AnalyticsManager: video reward without a reward panel, reported as paid"));
        panel = sr::New<RewardPanel>();
    }
    auto values = sr::New<AnalyticsValues>();
    values->SetInt(Names::RewardTotalParameter, panel->GetTotal());
    RelayEvent event;
    std::string_view paid = price;
    if (panel->get_Flag()) {
        values->SetText(Names::RewardSourceParameter, Names::RewardSourceFree);
        values->SetText(Names::RewardPriceParameter, "0");
        event.Add(Names::StateParameter, Names::FreePaymentText);
        paid = "0";
    } else {
        values->SetText(Names::RewardSourceParameter, Names::RewardSourcePaid);
        values->SetText(Names::RewardPriceParameter, paid);
        event.Add(Names::StateParameter, Names::RewardStatePaid);
    }
    event.Add(Names::PriceParameter, paid);
    AddRewardAmount(event, item, multiplier);
    values->SetText(Names::ItemIdEntryParameter, ItemTitle(*item));
    EventAnalyticsService::LogEvent(Names::VideoRewardGrantedEvent, values);
    event.Add(Names::RewardTotalTextParameter, panel->GetTotal());
    AddProgressBlock(event);
    event.Log(Names::VideoRewardEvent);
}

}  // namespace Game
