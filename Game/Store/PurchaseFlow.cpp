#include "Game/Store/PurchaseFlow.h"

#include <algorithm>
#include <string>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Popups/PurchasedItemScreen.h"
#include "Game/Save/SaveHold.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Popups/ItemsReceivedScreen.h"
#include "Game/Daily/WheelNames.h"
#include "Game/Daily/WheelPrizeTable.h"
#include "Game/Online/Downloads/PictureDownloader.h"
#include "Game/Popups/NoticeService.h"
#include "Game/Popups/PackContentsScreen.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/NativeAds.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Store/OwedBundleContents.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Game/Online/Ads/VideoAdProvider.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/Online/UrlOpener.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

StringRef SourceTextOf(const sr::Ref<System::Object>& source) {
    if (source.get() == nullptr) return sr::Str("");
    if (auto* text = dynamic_cast<System::String*>(source.get())) return StringRef(text);
    return source->ToString();
}

bool IsCurrency(StoreCurrency currency) { return currency == StoreCurrency::Standard || currency == StoreCurrency::Premium; }

int32_t BalanceOf(StoreCurrency currency) {
    return currency == StoreCurrency::Standard ? RunStats::get_CounterB() : RunStats::get_CounterA();
}

void SendStandardChange(int32_t amount) { EventBus::Send<Events::RingBalanceChanged>(amount); }

void SendPremiumChange(int32_t amount, int32_t kind) {
    EventBus::Send<Events::SecondCurrencyChanged>(amount, kind);
}

}  // namespace

// --- Statics -----------------------------------------------------------

bool PurchaseFlow::IsPurchaseInProgress() { return instance != nullptr && instance->currentItem.get() != nullptr; }

void PurchaseFlow::Buy(const StringRef& id, int32_t count, int32_t rewardReason, int32_t silent,
                       const ObjectRef& source, int32_t context) {
    if (instance.get() == nullptr) {
        OrvanEngine::Debug::LogWarning(sr::Str("PurchaseFlow: no flow for the award of ") + (id.get() ? id : sr::Str("")));
        return;
    }
    instance->popupContext = context;
    instance->Award(id, count, rewardReason, silent, source);
}

void PurchaseFlow::GrantAmount(const StringRef& id, int32_t amount, int32_t rewardReason, int32_t silent,
                               const ObjectRef& source, int32_t context) {
    if (amount < 1) return;
    if (instance.get() != nullptr) instance->explicitAmount = amount;
    Buy(id, 1, rewardReason, silent, source, context);
    if (instance.get() != nullptr) instance->explicitAmount = -1;
}

void PurchaseFlow::ReportShortfall(const ItemRef& item, int32_t shortfall) {
    lastShortfall = shortfall;
    ++shortfalls;
    if (instance.get() == nullptr || item.get() == nullptr) return;
    instance->ReportResult(item, PurchaseOutcome::Failed, StoreNames::DefaultPurchaseReason);
    const StoreCurrency currency = StoreHelper::GetLevelValue(item, 0);
    if (currency == StoreCurrency::Premium) ShowPage(kPremiumPage);
    if (currency == StoreCurrency::Standard) ShowPage(kStandardPage);
}

void PurchaseFlow::GetOfferItem(const StringRef& id, int32_t quantity) {
    if (purchases.get() == nullptr) purchases = TextList::New();
    purchases->Add(sr::Str((id.get() != nullptr ? id->ToUtf8() : std::string()) + " x " + std::to_string(quantity)));
}

void PurchaseFlow::SetBusy() {
    if (instance.get() == nullptr) return;
    instance->busy = true;
    instance->busyTime = kBusySeconds;
}

PurchaseFlow::PairArray& PurchaseFlow::get_AdRewardPairs() {
    if (adRewardPairs.get() == nullptr) {
        adRewardPairs = PairArray::New(9);
        for (int32_t i = 0; i < 6; ++i) {
            const StringRef item = sr::Str(StoreNames::AdPairItemIds[i]);
            // Only the first pays with another item than the one bought.
            (*adRewardPairs)[i] = sr::New<AdRewardPair>(item, i == 0 ? sr::Str(StoreNames::AdPairRewardId1) : item);
        }
        // The prize wheel's video spin: the watched video grants the spin
        // item itself, which the wheel turns on.
        const StringRef wheelSpin = sr::Str(WheelNames::WheelVideoSpinItemId);
        (*adRewardPairs)[6] = sr::New<AdRewardPair>(wheelSpin, wheelSpin);
        // The home's rewarded offer: the watched video grants the offer's
        // item itself, which arms the offer's claim.
        const StringRef offer = sr::Str(StoreNames::RewardedOfferItemId);
        (*adRewardPairs)[7] = sr::New<AdRewardPair>(offer, offer);
        // The event's ticket for a video: the watched video grants the
        // ticket item itself, which the tickets count on its purchase.
        const StringRef ticket = sr::Str(Names::TicketBonusItemId);
        (*adRewardPairs)[8] = sr::New<AdRewardPair>(ticket, ticket);
    }
    return *adRewardPairs;
}

void PurchaseFlow::ShowPage(int32_t page) {
    if (showPage) {
        showPage(page);
        return;
    }
    ScreenShortcuts::ShowScreenPage(page);
}

// --- Engine steps and events ------------------------------------------

void PurchaseFlow::Awake() {
    instance = sr::Ref<PurchaseFlow>(this);
    const ObjectRef self(this);
    for (EventId name : {Events::StoreReady, Events::GrantRequested, Events::PurchaseFailed})
        EventBus::Listen(name, self);
    OwedBundleContents::Listen(*this);
}

void PurchaseFlow::OnDestroy() {
    EventBus::RemoveAllListeners(ObjectRef(this));
    OwedBundleContents::Forget(*this);
}

void PurchaseFlow::Update() {
    if (!busy) return;
    busyTime -= UnscaledTime::get_DeltaTime();
    if (busyTime <= 0) busy = false;
}

void PurchaseFlow::OnStoreReady() {
    for (const sr::Ref<AdRewardPair>& pair : get_AdRewardPairs()) {
        pair->itemId = Store::NormaliseId(pair->itemId);
        pair->rewardId = Store::NormaliseId(pair->rewardId);
    }
}

void PurchaseFlow::OnGrantRequested(StringRef id, StringRef, StringRef, int32_t count, int32_t, int32_t rewardReason,
                                    int32_t silent, ObjectRef source) {
    Award(id, count, rewardReason, silent, source);
}

void PurchaseFlow::OnPurchaseFailed(StringRef detail, int32_t code) {
    if (currentItem.get() == nullptr) return;
    ShowPage(kPurchaseFailedPage);
    AnalyticsManager::LogPurchaseOutcome(currentItem, detail, false, code);
    ReportResult(currentItem, PurchaseOutcome::Failed, StoreNames::DefaultPurchaseReason);
    if (code == 2 && failureAd != nullptr) failureAd->Show();
}

// --- Offers and purchases ---------------------------------------------

void PurchaseFlow::StartOffer(const StringRef& id, int32_t flag) {
    const ItemRef item = Store::GetItemEntry(id, true);
    if (item.get() == nullptr) return;
    const StringRef owned = StoreHelper::GetOwnedList(nullptr);
    bool refused = false;
    if (item->contents.get() != nullptr && item->contents->get_Count() > 0) {
        const StringRef again = StoreHelper::GetOwnedList(nullptr);
        for (int32_t u = 0; u < item->contents->get_Count(); ++u) {
            if (item->contentsExclusive.get() == nullptr || u >= item->contentsExclusive->get_Count() ||
                !(*item->contentsExclusive)[u])
                continue;
            const ItemRef content = Store::GetItemEntry((*item->contents)[u], true);
            if (content.get() != nullptr && StoreHelper::RefreshOwnedFromList(content, again)) refused = true;
        }
    }
    // An owned Flag item may be bought again; other owned items are refused.
    if (refused || (StoreHelper::RefreshOwnedFromList(item, owned) && item->kind != StoreItemKind::Flag)) {
        EventBus::Send<Events::StoreItemsChanged>();
        return;
    }
    StartPurchase(item, flag);
}

PurchaseFlow::ItemRef PurchaseFlow::StartPurchase(const ItemRef& item, int32_t) {
    currentItem = item;
    ++purchaseNumber;
    EventBus::Send<Events::StorePurchaseStarted>(item);
    RunGuarded(item, [this, &item] { Proceed(item); });
    return item;
}

void PurchaseFlow::RunGuarded(const ItemRef& item, const std::function<void()>& step) {
    try {
        step();
    } catch (const sr::ScriptError& error) {
        // The grant gave back what it had taken: the purchase was not made.
        OrvanEngine::Debug::LogWarning(sr::Str("PurchaseFlow: the purchase of ") + item->id +
                                       sr::Str(" failed: " + std::string(error.what())));
        if (currentItem.get() == item.get())
            ReportResult(item, PurchaseOutcome::Failed, StoreNames::PurchaseAbortedReason);
    }
}

int32_t PurchaseFlow::PaymentHoldFrames() {
    if (paymentHoldFrames) return paymentHoldFrames();
    return getPurchaseHoldFrames();
}

sr::Coro PurchaseFlow::AwaitPayment(ItemRef item, int32_t frames, int32_t number) {
    for (int32_t i = 0; i < frames; ++i) co_yield nullptr;
    // An abort ended it meanwhile (another purchase, even of the same item,
    // may be under way since): nothing to charge.
    if (currentItem.get() != item.get() || purchaseNumber != number) co_return;
    RunGuarded(item, [this, &item] { ChargeAndGrant(item); });
}

void PurchaseFlow::Proceed(const ItemRef& item) {
    switch (StoreHelper::GetLevelValue(item, 1)) {
        case StoreCurrency::Link:
            ClaimLinkReward(item);
            break;
        case StoreCurrency::Free:
            Grant(item, 1, false, 0, sr::Str(StoreNames::FreeItemSource));
            ReportResult(item, PurchaseOutcome::Succeeded, StoreNames::DefaultPurchaseReason);
            ShowDelivered(item);
            break;
        case StoreCurrency::DeviceGated:
            if (item->requiredCapabilities == 4) {
                ShowVideoOffer(item);
            } else if (item->requiredCapabilities == 8) {
                ShowRewardedVideo(item);
            } else {
                // Nothing could ever end this purchase: end it now.
                OrvanEngine::Debug::LogWarning(sr::Str("PurchaseFlow: no video pays for ") + item->id);
                ReportResult(item, PurchaseOutcome::Failed, StoreNames::DefaultPurchaseReason);
            }
            break;
        default:
            BuyWithCurrency(item);
            break;
    }
}

void PurchaseFlow::AbortPurchase() {
    if (currentItem.get() != nullptr) ReportResult(currentItem, PurchaseOutcome::Failed, StoreNames::PurchaseAbortedReason);
    ShowPage(kAbortedPage);
}

void PurchaseFlow::BuyWithCurrency(const ItemRef& item) {
    // A device whose payment answer comes later keeps the purchase under
    // way until then: offers are refused meanwhile.
    if (const int32_t hold = PaymentHoldFrames(); hold > 0) {
        StartCoroutine(AwaitPayment(item, hold, purchaseNumber));
        return;
    }
    ChargeAndGrant(item);
}

void PurchaseFlow::ChargeAndGrant(const ItemRef& item) {
    const int32_t price = StoreHelper::GetPrice(item, 1);
    const StoreCurrency currency = StoreHelper::GetLevelValue(item, 1);
    // Only the two currencies charge: an unavailable level (price -1) is
    // never sold for nothing.
    if (!IsCurrency(currency) || price < 0) {
        ReportResult(item, PurchaseOutcome::Failed, StoreNames::NotEnoughFundsReason);
        return;
    }
    if (BalanceOf(currency) >= price) {
        AnalyticsManager::LogItemBought(item);
        Grant(item, 1, true, 0, sr::Str(StoreNames::CurrencyPurchaseSource));
        ReportResult(item, PurchaseOutcome::Succeeded, StoreNames::DefaultPurchaseReason);
        ShowDelivered(item);
        return;
    }
    switch (StoreHelper::GetLevelValue(item, 0)) {
        case StoreCurrency::Premium:
            ReportResult(item, PurchaseOutcome::Failed, StoreNames::NotEnoughPremiumReason);
            ShowPage(kPremiumPage);
            break;
        case StoreCurrency::Standard:
            ReportResult(item, PurchaseOutcome::Failed, StoreNames::NotEnoughStandardReason);
            ShowPage(kStandardPage);
            break;
        default:
            ReportResult(item, PurchaseOutcome::Failed, StoreNames::NotEnoughFundsReason);
            break;
    }
}

void PurchaseFlow::ShowDelivered(const ItemRef& item) {
    // An action item's purchase is its event; nothing was delivered.
    if (item->kind == StoreItemKind::Action) return;
    if (item->contents.get() == nullptr || item->contents->get_Count() == 0) {
        PurchasedItemScreen::AddPurchase(item);
        return;
    }
    auto delivered = System::Collections::Generic::List<ItemRef>::New();
    delivered->Add(item);
    ItemsReceivedScreen::ShowItems(delivered);
}

void PurchaseFlow::ClaimLinkReward(const ItemRef& item) {
    Grant(item, 0, false, 0, sr::Str(StoreNames::LinkItemSource));
    ReportResult(item, PurchaseOutcome::Succeeded, StoreNames::DefaultPurchaseReason);
    Buy(sr::Str(StoreNames::PrizeItemB), item->amounts->currentAmount, item->actionCode, 0,
        sr::Str(StoreNames::LinkRewardSource), 0);
    SetBusy();
    OpenItemApp(*item);
}

void PurchaseFlow::OpenItemApp(const StoreItem& item) {
    // The link that opens goes to the run summary's "links opened", as the
    // menus' links do.
    if (!System::String::IsNullOrEmpty(item.appUrl) && UrlOpener::OpenIfPossible(item.appUrl)) {
        OrvanEngine::RunSummary::Append(sr::Str("links opened"), item.appUrl);
        return;
    }
    if (System::String::IsNullOrEmpty(item.storeUrl)) return;
    OrvanEngine::RunSummary::Append(sr::Str("links opened"), item.storeUrl);
    OrvanEngine::Application::OpenURL(item.storeUrl);
}

void PurchaseFlow::ShowVideoOffer(const ItemRef& item) {
    if (!NativeAds::IsVideoOfferAvailable()) {
        ReportResult(item, PurchaseOutcome::Failed, StoreNames::DefaultPurchaseReason);
        ShowPage(kVideoOfferPage);
        return;
    }
    ReportResult(item, PurchaseOutcome::Pending, StoreNames::DefaultPurchaseReason);
    NativeAds::SetPendingReward(sr::Str(StoreNames::PrizeItemB));
    NativeAds::ShowVideoOffer();
    SetBusy();
}

PurchaseFlow::StringRef PurchaseFlow::SetRewardForItem(const ItemRef& item) {
    for (const sr::Ref<AdRewardPair>& pair : get_AdRewardPairs()) {
        if (!(pair->itemId == item->id)) continue;
        NativeAds::SetPendingReward(pair->rewardId);
        NativeAds::SetRewardedVideoReward(pair->rewardId);
        return pair->rewardId;
    }
    return nullptr;
}

void PurchaseFlow::ShowRewardedVideo(const ItemRef& item) {
    const StringRef rewardId = SetRewardForItem(item);
    if (rewardId.get() == nullptr) {
        // No reward to grant: refuse it rather than leave it under way.
        OrvanEngine::Debug::LogWarning(sr::Str("PurchaseFlow: no video reward for ") + item->id);
        ReportResult(item, PurchaseOutcome::Failed, StoreNames::DefaultPurchaseReason);
        return;
    }
    if (DeviceQuality::IsLowEndDevice() || !NativeAds::IsRewardedVideoEnabled() ||
        !NativeAds::IsAdReady(sr::Str(StoreNames::DailyRewardVideoPlacement))) {
        ReportResult(item, PurchaseOutcome::Failed, StoreNames::DefaultPurchaseReason);
        ShowPage(kRewardedVideoPage);
        return;
    }
    ReportResult(item, PurchaseOutcome::Pending, StoreNames::DefaultPurchaseReason);
    AnalyticsManager::LogRewardedAdStart(std::to_string(VideoAdProvider::get_ProviderKind()),
                                         sr::EnumToString(StoreHelper::GetLevelValue(item, 0))->ToUtf8(), rewardId);
    // Memory release before a native overlay is off in this game, so the
    // video starts at once; a video watched to its end sends GrantRequested
    // for the reward named above.
    NativeAds::ShowRewardedVideo();
    SetBusy();
}

// --- Awards and grants ------------------------------------------------

PurchaseFlow::ObjectRef PurchaseFlow::WithPrizeSource(const ObjectRef& source, int32_t rewardReason) {
    // A wheel prize's report names where the wheel's prize came from.
    if (rewardReason != WheelNames::WheelRewardReason || WheelPrizeTable::Instance == nullptr) return source;
    return SourceTextOf(source) + sr::Str(" " + std::to_string(WheelPrizeTable::CurrentPrizeSource()));
}

bool PurchaseFlow::IsAwardable(int32_t characterIndex) {
    if (characterIndex == -1) return true;
    // Character 11 is never kept by a load: granting it would vanish.
    return characterIndex != CharacterUnlocks::kNeverLoadedUnlocked &&
           !CharacterSelection::IsCharacterUnlocked(characterIndex);
}

void PurchaseFlow::Award(const StringRef& rawId, int32_t count, int32_t rewardReason, int32_t silent,
                         const ObjectRef& source) {
    const StringRef id = Store::NormaliseId(rawId);
    if (count < 1) return;
    const ItemRef item = Store::GetItem(id);
    if (item.get() == nullptr) return;
    if (item->kind == StoreItemKind::Action) {
        EventBus::Send<Events::ActionItemAwarded>(item);
        return;
    }
    const int32_t character = CharacterUnlocks::IndexOfItemId(id);
    if (IsAwardable(character)) {
        Grant(item, count, false, 1, WithPrizeSource(source, rewardReason));
        if (silent == 0) {
            // A reply that comes during a run (a video's reward, a restored
            // purchase) tells of its grant at the home, not over the run.
            NoticeService::ShowOutsideRun(rewardReason, item, count, popupContext);
            popupContext = 0;
            if (item->contents.get() != nullptr && item->contents->get_Count() > 0) PackContentsScreen::Show(item);
        }
        if (character != -1 && TrackTutorial::get_Exists() && !TrackTutorial::get_IsInPlay()) {
            // The character choice takes it (in the menu state); without one
            // the game's current character is the awarded one.
            if (const auto selection = CharacterSelection::get_Instance(); selection != nullptr)
                selection->SelectCharacter(character);
            else
                CharacterSelection::currentCharacter = character;
        }
        lastAwarded = item;
        EventBus::Send<Events::ItemAwarded>();
    }
    SaveData::Save(0);
}

void PurchaseFlow::Grant(const ItemRef& item, int32_t count, bool charge, int32_t premiumKind,
                         const ObjectRef& source) {
    // The charge and what it pays for are written together, or not at all:
    // a listener that saves on the balance event saves once the grant is whole.
    SaveHold hold;
    const StoreCurrency next = StoreHelper::GetLevelValue(item, 1);
    // What a grant that fails half-way gives back: the balances and the
    // owned list from before its charge. The held save is dropped with the
    // error, and nothing of the purchase stays in memory for a later save.
    const int32_t standardBefore = BalanceOf(StoreCurrency::Standard);
    const int32_t premiumBefore = BalanceOf(StoreCurrency::Premium);
    const StringRef ownedBefore = StoreHelper::GetOwnedList(nullptr);
    const bool wasOwned = item->Has(StoreItemFlags::Owned);
    int32_t reported = count;
    AnalyticsManager::CurrencyGain gain{0, 0};
    try {
        if (charge && IsCurrency(next)) {
            const int32_t price = StoreHelper::GetPrice(item, 1);
            if (next == StoreCurrency::Standard)
                SendStandardChange(-price);
            else
                SendPremiumChange(-price, 0);
        }
        StoreHelper::MarkOwned(item);
        ApplyKind(item, count, premiumKind, reported, gain.first, gain.second);
    } catch (...) {
        if (item->Has(StoreItemFlags::OwnedListed)) {
            item->Set(StoreItemFlags::Owned, wasOwned);
            SaveData::SetString(sr::Str(SaveKeys::StoreOwnedListKey),
                                ownedBefore.get() != nullptr ? ownedBefore : sr::Str(""));
        }
        if (const int32_t back = standardBefore - BalanceOf(StoreCurrency::Standard); back != 0) SendStandardChange(back);
        if (const int32_t back = premiumBefore - BalanceOf(StoreCurrency::Premium); back != 0) SendPremiumChange(back, 0);
        throw;
    }
    if (reported > 0)
        AnalyticsManager::LogItemAcquired(item, reported, sr::ToUtf8(SourceTextOf(source).get()), charge && IsCurrency(next),
                                          gain);

    if (item->id == StoreNames::LinkTrackedItemId || item->id == StoreNames::LoginProviderName)
        lastTrackedItemId = item->id;
    if (next == StoreCurrency::Free && !System::String::IsNullOrEmpty(lastTrackedItemId)) {
        AnalyticsManager::LogSingleItemGranted(lastTrackedItemId->ToUtf8(), item->id->ToUtf8(), reported);
        lastTrackedItemId = sr::Str("");
    }
    if (item->Has(StoreItemFlags::RemovesAds)) FeatureSwitches::set_AdsSuppressed(true);

    if (item->contents.get() == nullptr) return;
    for (const StringRef& entry : *item->contents) {
        if (System::String::IsNullOrEmpty(entry)) continue;
        // Owed in the data the bundle's own write takes, and granted soon.
        if (const ItemRef content = Store::GetItemEntry(entry, true); content.get() != nullptr)
            OwedBundleContents::Owe(*this, content, kBundleGrantDelay);
    }
}

void PurchaseFlow::ApplyKind(const ItemRef& item, int32_t count, int32_t premiumKind, int32_t& reported,
                             int32_t& standardGained, int32_t& premiumGained) {
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    switch (item->kind) {
        case StoreItemKind::Pack: {
            const bool exact = explicitAmount >= 0;
            const int32_t standard = exact ? (item->amounts->currentAmount > 0 ? explicitAmount : 0)
                                           : count * item->amounts->currentAmount;
            if (standard >= 1) SendStandardChange(standard);
            const int32_t premium = exact ? (item->amounts->currentBonusAmount > 0 ? explicitAmount : 0)
                                          : count * item->amounts->currentBonusAmount;
            if (premium >= 1) SendPremiumChange(premium, premiumKind);
            reported = premium >= 1 ? premium : (standard >= 1 ? standard : count);
            standardGained = std::max(standard, 0);
            premiumGained = std::max(premium, 0);
            break;
        }
        case StoreItemKind::Counted:
            reported = count * item->count;
            PowerupGenerator::AddOwned(item->upgradeRow, character, reported);
            break;
        case StoreItemKind::Upgrade: {
            // A flat-priced upgrade is sold whole: it goes to the top level.
            const int32_t levels = UpgradeLevelTable::GetLevelCount(item->upgradeRow, character);
            const int32_t level = PowerupGenerator::GetUpgradeLevelRaw(item->upgradeRow, character);
            const int32_t raised = item->flatPrice ? level + levels : level + count;
            PowerupGenerator::SetUpgradeLevel(item->upgradeRow, character, std::min(raised, levels - 1));
            break;
        }
        case StoreItemKind::Character:
            CharacterUnlocks::Unlock(item->character);
            SaveData::Save(0);
            break;
        case StoreItemKind::Flag:
            PictureDownloader::OnItemGranted(item);
            break;
        case StoreItemKind::Action:
            break;
    }
}

sr::Coro PurchaseFlow::GrantLater(float delay, ItemRef item) {
    return OwedBundleContents::GrantAfter(sr::Ref<PurchaseFlow>(this), delay, std::move(item));
}

// --- Results ------------------------------------------------------------

void PurchaseFlow::ReportResult(const ItemRef& item, PurchaseOutcome outcome, std::string_view reason) {
    if (outcome == PurchaseOutcome::Failed) {
        auto values = sr::New<AnalyticsValues>();
        values->SetText(StoreNames::FailReasonKey, reason);
        EventAnalyticsService::LogEvent(StoreNames::PurchaseFailedEvent, values);
    } else if (outcome == PurchaseOutcome::Succeeded) {
        SaveData::Save(0);
        if (purchaseSound != nullptr) GameAudioManager::PlaySfx(purchaseSound->get_clip(), purchaseSound->get_loop());
        if (item.get() != nullptr) LogSuccess(item);
    }
    const ItemRef completed = currentItem;
    currentItem = nullptr;
    EventBus::Send<Events::StorePurchaseCompleted>(completed, sr::Box(outcome));
}

void PurchaseFlow::LogSuccess(const ItemRef& item) {
    const int32_t price = StoreHelper::GetPrice(item, 1);
    const StoreCurrency currency = StoreHelper::GetLevelValue(item, 0);
    auto values = sr::New<AnalyticsValues>();
    values->SetText(StoreNames::ItemKindKey, sr::EnumToString(item->kind)->ToUtf8());
    values->SetText(StoreNames::ItemIdKey, sr::ToUtf8(item->id.get()));
    values->SetInt(StoreNames::StandardBalanceKey, RunStats::get_CounterB());
    values->SetInt(StoreNames::PremiumBalanceKey, RunStats::get_CounterA());
    values->SetInt(StoreNames::StandardSpentKey, currency == StoreCurrency::Standard ? price : 0);
    values->SetInt(StoreNames::PremiumSpentKey, currency == StoreCurrency::Premium ? price : 0);
    values->SetText(StoreNames::PriceTextKey, StoreNames::NoPriceText);
    EventAnalyticsService::LogEvent(StoreNames::PurchaseSucceededEvent, values);
}

}  // namespace Game
