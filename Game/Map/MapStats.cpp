#include "Game/Map/MapStats.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStripManager.h"

namespace Game {

namespace {

// A decimal integer and nothing else.
bool ReadInt(const std::string& text, int32_t& value) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

sr::Ref<MapStats> Loaded() {
    const sr::Ref<MapStats> stats = MapStats::get_Instance();
    return stats != nullptr && stats->loaded ? stats : nullptr;
}

}  // namespace

void MapStats::Start() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, nullptr);
    EventBus::Listen<Events::StageChanged>(self);
    EventBus::Listen<Events::SaveRequested>(self);
    EventBus::Listen<Events::MapRewardGranted>(self);
    EventBus::Listen<Events::MapShown>(self);
}

void MapStats::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    InteractionBlocker::Unregister(sr::Ref<System::Object>(this));
}

void MapStats::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    if (skipNextLoad) {
        skipNextLoad = false;
        return;
    }
    stageCounts.clear();
    const sr::Ref<System::String> key = sr::Str(SaveKeys::MapStageCountsKey);
    if (root->HasKey(key)) {
        const std::string text = root->GetString(key)->ToUtf8();
        for (size_t from = 0; from <= text.size();) {
            const size_t bar = std::min(text.find('|', from), text.size());
            const std::string part = text.substr(from, bar - from);
            const size_t comma = part.find(',');
            int32_t stage = 0, count = 0;
            if (comma != std::string::npos && part.find(',', comma + 1) == std::string::npos &&
                ReadInt(part.substr(0, comma), stage) && ReadInt(part.substr(comma + 1), count))
                stageCounts.emplace_back(stage, count);
            from = bar + 1;
        }
    } else {
        pendingFirstStage = true;
    }
    // A store without them (a new player's, or one started over) counts from 0.
    counterB = root->HasKey(sr::Str(SaveKeys::MapFirstCounterKey)) ? root->GetInt(sr::Str(SaveKeys::MapFirstCounterKey)) : 0;
    counterA = root->HasKey(sr::Str(SaveKeys::MapSecondCounterKey)) ? root->GetInt(sr::Str(SaveKeys::MapSecondCounterKey)) : 0;
    loaded = true;
}

void MapStats::Save() {
    std::string text;
    for (const StageCount& pair : stageCounts) text += "|" + std::to_string(pair.first) + "," + std::to_string(pair.second) + "|";
    SaveData::SetString(sr::Str(SaveKeys::MapStageCountsKey), sr::Str(text));
    SaveData::SetInt(sr::Str(SaveKeys::MapFirstCounterKey), counterB);
    SaveData::SetInt(sr::Str(SaveKeys::MapSecondCounterKey), counterA);
}

void MapStats::CountEvent() {
    ++counterA;
    ++counterB;
}

void MapStats::CountStage() {
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    if (strip != nullptr && strip->get_CurrentStage().get() != nullptr) IncrementStage(strip->get_CurrentStageIndex());
    counterB = 0;
}

void MapStats::RecordFirstStage() {
    if (!pendingFirstStage) return;
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    if (strip == nullptr || strip->get_CurrentStage().get() == nullptr) return;
    stageCounts.emplace_back(strip->get_CurrentStageIndex(), 1);
    pendingFirstStage = false;
}

void MapStats::IncrementStage(int32_t stage) {
    for (StageCount& pair : stageCounts)
        if (pair.first == stage) {
            ++pair.second;
            return;
        }
    stageCounts.emplace_back(stage, 1);
}

int32_t MapStats::CountForStage() {
    const sr::Ref<MapStats> stats = Loaded();
    if (stats == nullptr) return -1;
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    const int32_t last = strip != nullptr ? strip->get_LastStageIndex() : 0;
    for (const StageCount& pair : stats->stageCounts)
        if (pair.first == last) return pair.second;
    return 0;
}

int32_t MapStats::TotalCount() {
    const sr::Ref<MapStats> stats = Loaded();
    if (stats == nullptr) return -1;
    int32_t total = 0;
    for (const StageCount& pair : stats->stageCounts) total += pair.second;
    return total;
}

int32_t MapStats::get_CounterA() {
    const sr::Ref<MapStats> stats = Loaded();
    return stats == nullptr ? -1 : stats->counterA;
}

int32_t MapStats::get_CounterB() {
    const sr::Ref<MapStats> stats = Loaded();
    return stats == nullptr ? -1 : stats->counterB;
}

}  // namespace Game
