#include "Game/Map/MapStageHistory.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <cstdlib>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStripManager.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace {

sr::Ref<System::String> HistoryKey(std::string_view prefix, int32_t i) { return sr::Str(prefix) + System::Int32::ToString(i); }

}  // namespace

void MapStageHistory::Awake() {
    Singleton<MapStageHistory>::Awake();
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::ConfigLoaded>(self);
    EventBus::Listen<Events::RunEnded>(self);
    values = ValueList::New();
    kinds = KindList::New();
}

void MapStageHistory::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    InteractionBlocker::Unregister(sr::Ref<System::Object>(this));
}

void MapStageHistory::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    loaded = true;
    if (root->HasKey(sr::Str(SaveKeys::HistoryHeadKey))) {
        // A spoilt length would leave no ring to wrap in, or size one past
        // any real history; the head is brought into the ring before use.
        length = root->GetInt(sr::Str(SaveKeys::HistoryLengthKey), kDefaultLength, 1, kMaxLength);
        head = root->GetInt(sr::Str(SaveKeys::HistoryHeadKey), 0, 0, INT32_MAX);
        NormaliseHead();
        const int32_t days = DaysSinceSave(*root);
        LoadEntries(*root);
        ClearRange(head + 1, days);
        head += days;
        NormaliseHead();
    } else {
        head = 0;
        LoadEntries(*root);
        ClearRange(0, length);
    }
}

// Whole days between the UTC dates of the save and of now; the earliest
// date for a missing or unreadable time.
int32_t MapStageHistory::DaysSinceSave(const SaveDataSection& root) const {
    const System::DateTime saved = root.GetDateTime(sr::Str(SaveKeys::HistorySavedAtKey));
    const int64_t days = (System::DateTime::get_UtcNow().get_Date().get_Ticks() - saved.get_Date().get_Ticks()) /
                         System::TimeSpan::kTicksPerDay;
    return int32_t(std::clamp<int64_t>(days, INT32_MIN / 2, INT32_MAX / 2));
}

// The ring as saved, a fresh list each load (a restored save replaces the
// ring it finds).
void MapStageHistory::LoadEntries(const SaveDataSection& root) {
    values = ValueList::New();
    kinds = KindList::New();
    for (int32_t i = 0; i < length; ++i) {
        const auto valueKey = HistoryKey(SaveKeys::HistoryValueKeyPrefix, i), kindKey = HistoryKey(SaveKeys::HistoryKindKeyPrefix, i);
        if (root.HasKey(valueKey) && root.HasKey(kindKey)) {
            values->Add(root.GetFloat(valueKey));
            kinds->Add(static_cast<MapStageKind>(root.GetInt(kindKey)));
        } else {
            values->Add(0.f);
            kinds->Add(MapStageKind::Kind0);
        }
    }
}

void MapStageHistory::ClearRange(int32_t start, int32_t n) {
    const int32_t count = std::min(length, n);
    if (count < 1) return;
    int32_t i = length < n ? 0 : start % length;
    for (int32_t step = 0; step < count; ++step) {
        if (i < values->Count()) (*values)[i] = 0.f;
        if (i < kinds->Count()) (*kinds)[i] = MapStageKind::Kind0;
        ++i;
        if (i >= length || i >= values->Count() || i >= kinds->Count()) i = 0;
    }
}

void MapStageHistory::NormaliseHead() {
    if (head < 0) head = 0;
    else if (head >= length) head %= length;
}

void MapStageHistory::RefreshLength() {
    if (!configReady) return;
    const int32_t n = GameConfig::GetInt(kDefaultLength, sr::Str(MapNames::HistoryConfigSection),
                                         sr::Str(SaveKeys::HistoryLengthKey));
    if (n >= 1 && n <= kMaxLength && n != length) Resize(n);
}

void MapStageHistory::Resize(int32_t n) {
    const int32_t diff = n - values->Count();
    for (int32_t i = 0; i < std::abs(diff); ++i) {
        if (diff > 0) {
            values->Add(0.f);
            kinds->Add(MapStageKind::Kind0);
        } else {
            values->RemoveAt(values->Count() - 1);
            kinds->RemoveAt(kinds->Count() - 1);
        }
    }
    head = std::min(head, n);
    length = n;
}

void MapStageHistory::RecordRunValue() {
    if (!loaded || head < 0 || head >= values->Count()) return;
    (*values)[head] = PlayerStats::GetStatFloat(Stats::MapRunDistance);
}

void MapStageHistory::Advance() {
    head = head + 1 >= length ? 0 : head + 1;
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    const sr::Ref<MapStage> stage = strip != nullptr ? strip->get_CurrentStage() : nullptr;
    if (head < kinds->Count()) (*kinds)[head] = stage.get() != nullptr ? stage->GetKind() : MapStageKind::Kind0;
}

sr::Ref<MapStageHistory::KindList> MapStageHistory::GetRecentKinds(int32_t n) const {
    auto recent = KindList::New();
    if (!loaded) return recent;
    const int32_t count = std::min(length, n);
    int32_t i = head;
    for (int32_t step = 0; step < count; ++step) {
        if (i >= 0 && i < values->Count()) recent->Add((*kinds)[i]);
        i = (i <= 0 ? length : i) - 1;
    }
    return recent;
}

float MapStageHistory::SumRecentValues(int32_t n) const {
    if (!loaded) return 0.f;
    float sum = 0.f;
    const int32_t count = std::min(length, n);
    int32_t i = head;
    for (int32_t step = 0; step < count; ++step) {
        if (i >= 0 && i < values->Count()) sum += (*values)[i];
        i = (i <= 0 ? length : i) - 1;
    }
    return sum;
}

void MapStageHistory::Save() {
    if (!loaded) return;
    NormaliseHead();
    if (head >= 0 && head < values->Count()) (*values)[head] = PlayerStats::GetStatFloat(Stats::MapRunDistance);
    SaveData::SetInt(sr::Str(SaveKeys::HistoryHeadKey), head);
    SaveData::SetString(sr::Str(SaveKeys::HistorySavedAtKey),
                        System::DateTime::get_UtcNow().ToString(MapNames::HistorySavedAtFormat,
                                                                System::Globalization::CultureInfo::get_InvariantCulture().get()));
    SaveData::SetInt(sr::Str(SaveKeys::HistoryLengthKey), length);
    for (int32_t i = 0; i < values->Count(); ++i) SaveData::SetFloat(HistoryKey(SaveKeys::HistoryValueKeyPrefix, i), (*values)[i]);
    for (int32_t i = 0; i < kinds->Count(); ++i)
        SaveData::SetInt(HistoryKey(SaveKeys::HistoryKindKeyPrefix, i), static_cast<int32_t>((*kinds)[i]));
}

}  // namespace Game
