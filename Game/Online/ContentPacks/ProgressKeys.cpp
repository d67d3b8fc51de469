#include "Game/Online/ContentPacks/ProgressKeys.h"

#include "Game/Progress/PlayerStats.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

// The statistics the active pack's ticket runs count.
constexpr int32_t kKeysTicketRunStats[] = {136, 137};

ProgressKeys::StringRef KeysText(const ProgressKeys::StringRef& text) {
    return text.get() != nullptr ? text : System::String::Empty();
}

}  // namespace

ProgressKeys::StringRef ProgressKeys::KeyOf(const PlayerRecord* pack, std::string_view suffix) {
    const StringRef separator = sr::Str(Names::PackKeySeparator);
    return separator + separator + KeysText(pack->Id) + KeysText(pack->Key) + sr::Str(Names::PackKeyTag) + sr::Str(suffix);
}

ProgressKeys::StringRef ProgressKeys::ProgressKey(const PlayerRecord* pack) { return KeyOf(pack, Names::PackProgressSuffix); }
ProgressKeys::StringRef ProgressKeys::StateKey(const PlayerRecord* pack) { return KeyOf(pack, Names::PackStateSuffix); }
ProgressKeys::StringRef ProgressKeys::StartTimeKey(const PlayerRecord* pack) {
    return KeyOf(pack, Names::PackStartTimeSuffix);
}

PackProgressState ProgressKeys::GetPackState(const PlayerRecord* pack) {
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    const StringRef key = StateKey(pack);
    if (!root->HasKey(key)) return PackProgressState::NotStarted;
    const StringRef text = root->GetString(key);
    int32_t number = 0;
    if (System::Int32::TryParse(text.get(), number) && sr::EnumIsDefined(PackProgressState(number)))
        return PackProgressState(number);
    try {
        return sr::EnumParse<PackProgressState>(text->View(), false);
    } catch (const sr::Error<System::ArgumentException>&) {
        OrvanEngine::Debug::LogError(sr::Str(Names::PackStateUnreadable));
        return PackProgressState::NotStarted;
    }
}

void ProgressKeys::SetPackState(const PlayerRecord* pack, PackProgressState state) {
    SaveData::SetString(StateKey(pack), sr::EnumToString(state));
    SaveData::Save(0);
}

int32_t ProgressKeys::GetPackProgress(const PlayerRecord* pack) { return SaveData::get_Root()->GetInt(ProgressKey(pack)); }

void ProgressKeys::SetPackProgress(const PlayerRecord* pack, int32_t count) {
    SaveData::SetInt(ProgressKey(pack), count);
    SaveData::Save(2);
}

double ProgressKeys::GetPackStartTime(const PlayerRecord* pack) {
    return SaveData::get_Root()->GetDouble(StartTimeKey(pack));
}

void ProgressKeys::SetPackStartTime(const PlayerRecord* pack, double seconds) {
    SaveData::SetDouble(StartTimeKey(pack), seconds);
    SaveData::Save(0);
}

int32_t ProgressKeys::GetActiveCounter() { return HasActivePack ? ActivePack->Target : 0; }

int32_t ProgressKeys::GetRemaining() { return HasActivePack ? ActivePack->Target - Counter : 0; }

bool ProgressKeys::IsActivePackComplete() { return HasActivePack && Counter >= ActivePack->Target; }

void ProgressKeys::StartPack(const PackRef& pack) {
    PopupQueue::Show(int32_t(PackPopupKind::Started), pack);
    SetPackStartTime(pack.get(), AnalyticsManager::UnixSeconds(System::DateTime::get_UtcNow()));
    SetPackState(pack.get(), PackProgressState::Started);
    EventBus::Send<Events::PackStarted>();
}

void ProgressKeys::SetActivePack(const PackRef& pack) {
    ActivePack = pack;
    Counter = GetPackProgress(pack.get());
    HasActivePack = true;
    EventBus::Send<Events::ActivePackSet>();
}

void ProgressKeys::AddProgress() {
    if (!HasActivePack) return;
    ++Counter;
    if (const sr::Ref<PopupQueue> queue = PopupQueue::get_Instance(); queue != nullptr) queue->LoadEventTier();
    SetPackProgress(ActivePack.get(), Counter);
}

void ProgressKeys::CheckActivePack() {
    if (HasActivePack && IsActivePackComplete()) ShowPackCompleted(ActivePack);
}

void ProgressKeys::CompleteActivePack() {
    if (!HasActivePack) return;
    Counter = GetActiveCounter();
    SetPackProgress(ActivePack.get(), Counter);
    ShowPackCompleted(ActivePack);
}

void ProgressKeys::ShowPackCompleted(const PackRef& pack) { PopupQueue::Show(int32_t(PackPopupKind::Completed), pack); }

void ProgressKeys::ShowPackInfo(const PackRef& pack) { PopupQueue::Show(int32_t(PackPopupKind::Info), pack); }

void ProgressKeys::EndPackUnfinished(const PackRef& pack) {
    AnalyticsManager::LogContentProgress(pack, PackPopupKind::EndedUnfinished);
    LastEndedPack = pack;
    PopupQueue::Show(int32_t(PackPopupKind::EndedUnfinished), pack);
    SetPackState(pack.get(), PackProgressState::EndedUnfinished);
}

void ProgressKeys::MarkPackClaimed(const PackRef& pack) {
    if (pack.get() == ActivePack.get()) ClearActivePack();
    SetPackState(pack.get(), PackProgressState::Claimed);
    AnalyticsManager::LogContentProgress(pack, PackPopupKind::Completed);
    BundleManager::DropCurrentIf(pack);
}

void ProgressKeys::ClearActivePack() {
    if (!HasActivePack) return;
    ActivePack->ResetRewards();
    for (int32_t stat : kKeysTicketRunStats) PlayerStats::SetStat(stat, 0);
    Counter = 0;
    ActivePack = nullptr;
    HasActivePack = false;
}

void ProgressKeys::ResetPack(const PackRef& pack) {
    SetPackProgress(pack.get(), 0);
    SetPackState(pack.get(), PackProgressState::NotStarted);
}

void ProgressKeys::ResetActiveProgress() {
    Counter = 0;
    if (HasActivePack) ResetPack(ActivePack);
}

}  // namespace Game
