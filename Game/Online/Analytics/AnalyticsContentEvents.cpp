// The analytics of the limited-time content, which is the content packs'
// current pack: the content parameters other events carry while a pack is
// ready, the content mode block while a ticket run of it is on, the pack's
// progress (claimed or ended unfinished) and the resources it grants.
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/PackTokens.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Online/Analytics/AnalyticsValues.h"
#include "Game/Online/Analytics/EventAnalyticsService.h"
#include "ScriptAPI/Mathf.h"

namespace Game {

namespace {

std::string ContentText(const sr::Ref<System::String>& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }

double ContentNow() { return AnalyticsManager::UnixSeconds(System::DateTime::get_UtcNow()); }

}  // namespace

sr::Ref<PlayerRecord> AnalyticsManager::PresentContent() {
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    return manager != nullptr && BundleManager::get_HasReadyPack() ? manager->get_DataA() : nullptr;
}

bool AnalyticsManager::IsContentLive() {
    const sr::Ref<PlayerRecord> record = PresentContent();
    if (record == nullptr || !PlayerRecord::get_IsStatusOne(record.get())) return false;
    const sr::Ref<PackTickets> tickets = BundleManager::get_Instance()->get_DataB();
    return tickets != nullptr && (tickets->get_IsPending() || tickets->get_IsInUse());
}

std::string AnalyticsManager::ContentName(const PlayerRecord& record) {
    return ContentText(record.Id) + std::string(Names::ContentSeparator) + ContentText(record.Key);
}

int32_t AnalyticsManager::ContentShare(int32_t count, int32_t target) {
    return OrvanEngine::Mathf::ToInt32(double(float(count) * 100.f / float(target)));
}

void AnalyticsManager::AddContentParameters(RelayEvent& event) {
    const sr::Ref<PlayerRecord> record = PresentContent();
    if (record == nullptr) return;
    event.Add(Names::ContentKeyParameter, ContentText(record->Id) + ContentText(record->Key))
        .Add(Names::ContentStat136Parameter, PlayerStats::GetStat(136))
        .Add(Names::ContentCounterParameter, ProgressKeys::GetCounter())
        .Add(Names::ContentSecondsLeftParameter, UnixSeconds(record->EndTime) - ContentNow());
    const sr::Ref<System::String> key = BundleManager::GetFirstSeenKey();
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    const sr::Ref<System::String> saved = root->HasKey(key) ? root->GetString(key) : nullptr;
    if (saved.get() != nullptr && saved->Length() > 0) event.Add(Names::ContentSavedParameter, saved);
    else event.Add(Names::ContentSavedParameter, UnixSeconds(record->FirstSeen));
}

void AnalyticsManager::AddContentMode(RelayEvent& event, std::string_view fallback, bool withName) {
    if (!IsContentLive()) {
        event.Add(Names::ModeParameter, fallback);
        return;
    }
    if (withName)
        event.Add(Names::ContentNameParameter, ContentName(*PresentContent()))
            .Add(Names::ContentValueParameter, ContentValue());
    event.Add(Names::ModeParameter, Names::ContentModeText);
    AddShortProgressBlock(event);
}

int32_t AnalyticsManager::ContentValue() {
    const sr::Ref<PackTokenCounter> counter = PackTokenCounter::get_Instance();
    return counter != nullptr ? counter->get_Count() : 0;
}

void AnalyticsManager::LogContentResource(std::string_view name, std::string_view source, std::string_view currency) {
    RelayEvent event;
    event.Add(Names::ResourceNameParameter, name)
        .Add(Names::SourceParameter, source)
        .Add(Names::CurrencyParameter, currency);
    AddContentParameters(event);
    AddProgressBlock(event);
    event.Log(Names::ResourceGainedEvent);
}

void AnalyticsManager::LogContentProgress(const sr::Ref<PlayerRecord>& record, PackPopupKind status) {
    if (record == nullptr) return;
    const std::string name = ContentName(*record);
    const int32_t count = ProgressKeys::GetPackProgress(record.get());
    const double start = ProgressKeys::GetPackStartTime(record.get());
    const double elapsed = start != 0 ? ContentNow() - start : 0.0;
    std::string itemText;
    int32_t quantity = 0;
    if (status == PackPopupKind::Completed && Store::get_IsReady()) {
        const sr::Ref<StoreItem> item =
            record->OfferEntry != nullptr ? record->OfferEntry : PlayerRecord::GetFirstOfferEntry(record.get(), false);
        if (item != nullptr) {
            itemText = ContentText(item->id);
            quantity = item->kind != StoreItemKind::Pack   ? 1
                       : item->amounts->currentAmount > 0 ? item->amounts->currentAmount
                                                          : item->amounts->currentBonusAmount;
        }
    }
    RelayEvent event;
    event.Add(Names::ContentNameParameter, name)
        .Add(Names::ContentStatusParameter, status)
        .Add(Names::ContentValueParameter, count)
        .Add(Names::ContentElapsedParameter, elapsed)
        .Add(Names::ContentItemParameter, itemText)
        .Add(Names::RewardQuantityParameter, quantity);
    event.Log(Names::ContentProgressEvent);
    auto values = sr::New<AnalyticsValues>();
    values->SetText(Names::ContentNameEntryParameter, name);
    values->SetText(Names::ContentStatusEntryParameter, AnalyticsText::Of(status));
    values->SetInt(Names::ProgressCounterParameter, count);
    values->SetInt(Names::ProgressTargetParameter, record->Target);
    values->SetInt(Names::ProgressShareParameter, ContentShare(count, record->Target));
    values->SetText(Names::ContentItemEntryParameter, itemText);
    values->SetInt(Names::ContentQuantityParameter, quantity);
    EventAnalyticsService::LogEvent(Names::ContentProgressedEvent, values);
}

}  // namespace Game
