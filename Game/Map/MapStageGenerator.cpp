#include "Game/Map/MapStageGenerator.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStageHistory.h"
#include "Game/Map/MapStripManager.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"

namespace Game {

namespace {

sr::Ref<System::String> GeneratorNumber(float value) {
    return System::Single::ToString(value, {}, System::Globalization::CultureInfo::get_InvariantCulture().get());
}

bool GeneratorNamed(const sr::Ref<System::String>& text, std::string_view name) {
    return text.get() != nullptr && text->View() == sr::Str(name)->View();
}

sr::Ref<ConfigSection> SectionNamed(const ConfigParser::Sections& document, std::string_view name) {
    if (document.get() == nullptr) return nullptr;
    for (const sr::Ref<ConfigSection>& section : *document)
        if (GeneratorNamed(section->name, name)) return section;
    return nullptr;
}

sr::Ref<System::String> GeneratorKey(std::string_view prefix, int32_t i) { return sr::Str(prefix) + System::Int32::ToString(i); }

}  // namespace

bool MapStageGenerator::KindCount::Equals(const System::Object* other) const {
    const auto* counted = dynamic_cast<const KindCount*>(other);
    return counted != nullptr && counted->kind == kind;
}

sr::Ref<System::String> MapStageGenerator::KindCount::ToString() const {
    return sr::Str("[") + sr::EnumToString(kind) + sr::Str(": ") + System::Int32::ToString(count) + sr::Str("]");
}

void MapStageGenerator::Construct() {
    Singleton<MapStageGenerator>::Construct();
    generated = DocumentList::New();
}

void MapStageGenerator::Awake() {
    Singleton<MapStageGenerator>::Awake();
    history = MapStageHistory::get_Instance();
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
}

void MapStageGenerator::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    InteractionBlocker::Unregister(sr::Ref<System::Object>(this));
}

sr::Ref<MapStageHistory> MapStageGenerator::History() {
    if (history == nullptr) history = MapStageHistory::get_Instance();
    return history;
}

sr::Ref<MapStage> MapStageGenerator::Generate(const sr::Ref<MapStage>& previous) {
    if (previous.get() == nullptr) return nullptr;
    const sr::Ref<MapStage> stage = ChooseTemplate(previous);
    if (stage.get() == nullptr) return nullptr;
    const float length = ScaleLength(previous->end - previous->start);
    stage->start = previous->end;
    stage->end = previous->end + length;
    stage->customTrack = true;
    GenerateRewards(*stage);
    generated->Add(BuildStageConfig(*stage));
    return stage;
}

sr::Ref<MapStageGenerator::KindCountList> MapStageGenerator::CountKinds(
    const sr::Ref<System::Collections::Generic::List<MapStageKind>>& kinds) {
    auto counts = KindCountList::New();
    for (const MapStageKind kind : *sr::EnumGetValues<MapStageKind>()) {
        if (kind == MapStageKind::Kind0) continue;
        int32_t count = 0;
        if (kinds.get() != nullptr)
            for (const MapStageKind seen : *kinds) count += seen == kind;
        counts->Add(sr::New<KindCount>(kind, count));
    }
    // Fewest first; kinds of one count in their declared order.
    auto ordered = counts->ToArray();
    std::stable_sort(ordered->begin(), ordered->end(),
                     [](const sr::Ref<KindCount>& a, const sr::Ref<KindCount>& b) { return a->count < b->count; });
    counts = KindCountList::New();
    for (const auto& count : *ordered) counts->Add(count);
    return counts;
}

sr::Ref<MapStage> MapStageGenerator::ChooseTemplate(const sr::Ref<MapStage>& previous) {
    const sr::Ref<MapStageHistory> ring = History();
    const auto counts = CountKinds(ring != nullptr ? ring->GetRecentKinds(recentCount) : nullptr);
    const MapStageKind previousKind = previous.get() != nullptr ? previous->GetKind() : MapStageKind::Kind0;
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    if (strip == nullptr || strip->stages.get() == nullptr) return nullptr;
    sr::Ref<MapStage> picked;
    for (const sr::Ref<KindCount>& count : *counts) {
        auto candidates = StageList::New();
        for (const sr::Ref<MapStage>& stage : *strip->stages)
            if (stage.get() != nullptr && stage->name.get() != nullptr && stage->name->Length() > 0 &&
                stage->GetKind() == count->kind)
                candidates->Add(stage);
        if (candidates->Count() == 0) continue;
        picked = (*candidates)[OrvanEngine::Random::Range(0, candidates->Count())];
        if (count->kind != previousKind) break;
    }
    return picked.get() != nullptr ? picked->Clone() : nullptr;
}

float MapStageGenerator::ScaleLength(float base) {
    const sr::Ref<MapStageHistory> ring = History();
    const float average = (ring != nullptr ? ring->SumRecentValues(recentCount) : 0.f) / float(std::max(1, recentCount));
    // An empty curve (as the data gives for none) counts as none.
    const float factor = lengthCurve != nullptr && lengthCurve->get_length() > 0 ? lengthCurve->Evaluate(average) : 1.f;
    const float x = factor * base / 10.f;
    return 10.f * std::nearbyint(x);
}

void MapStageGenerator::GenerateRewards(MapStage& stage) {
    auto track = sr::New<MapRewardTrack>();
    track->name = sr::Str(MapNames::GeneratedRewardsSection);
    stage.rewardTrack = track;
    const int32_t n = OrvanEngine::Random::Range(minRewards, maxRewards);
    const int32_t items = rewardItemIds.get() != nullptr ? rewardItemIds->Length() : 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t roll = OrvanEngine::Random::Range(0, 100);
        const MapRewardKind kind = roll < figurePercent ? MapRewardKind::Figure : MapRewardKind::Item;
        const StringRef item = items > 0 ? (*rewardItemIds)[OrvanEngine::Random::Range(0, items)] : nullptr;
        track->rewards->Add(sr::New<MapReward>(kind, item));
    }
    MapRewardTracks::Normalise(*track);
}

ConfigParser::Sections MapStageGenerator::BuildStageConfig(MapStage& stage) {
    const StringRef startKey = sr::Str(MapNames::GeneratedStartKey), endKey = sr::Str(MapNames::GeneratedEndKey);
    sr::Ref<ConfigSection> settings = SectionNamed(stage.config, MapNames::StageSettingsSection);
    if (settings.get() == nullptr) {
        // A template without settings: its own settings section, first.
        settings = sr::New<ConfigSection>(sr::Str(MapNames::StageSettingsSection), sr::Array<sr::Ref<ConfigEntry>>::New(0));
        const int32_t count = stage.config.get() != nullptr ? stage.config->Length() : 0;
        auto document = sr::Array<sr::Ref<ConfigSection>>::New(count + 1);
        (*document)[0] = settings;
        for (int32_t i = 0; i < count; ++i) (*document)[i + 1] = (*stage.config)[i];
        stage.config = document;
    }
    sr::Ref<ConfigEntry> start, end;
    if (settings->entries.get() != nullptr)
        for (const sr::Ref<ConfigEntry>& entry : *settings->entries) {
            if (GeneratorNamed(entry->key, MapNames::GeneratedStartKey)) start = entry;
            if (GeneratorNamed(entry->key, MapNames::GeneratedEndKey)) end = entry;
        }
    if (start.get() != nullptr && end.get() != nullptr) {
        start->value = GeneratorNumber(stage.start);
        end->value = GeneratorNumber(stage.end);
    } else {
        const int32_t count = settings->entries.get() != nullptr ? settings->entries->Length() : 0;
        auto longer = sr::Array<sr::Ref<ConfigEntry>>::New(count + 2);
        for (int32_t i = 0; i < count; ++i) (*longer)[i] = (*settings->entries)[i];
        (*longer)[count] = sr::New<ConfigEntry>(startKey, GeneratorNumber(stage.start));
        (*longer)[count + 1] = sr::New<ConfigEntry>(endKey, GeneratorNumber(stage.end));
        settings->entries = longer;
    }
    auto track = sr::Array<sr::Ref<ConfigSection>>::New(1);
    (*track)[0] = MapRewardTracks::TrackToSection(*stage.rewardTrack);
    return ConfigParser::Parse(ConfigParser::ToText(stage.config) + ConfigParser::ToText(track));
}

sr::Ref<MapStageGenerator::StageList> MapStageGenerator::BuildGeneratedStages() const {
    auto stages = StageList::New();
    for (const ConfigParser::Sections& document : *generated) {
        const sr::Ref<MapStage> stage = MapStage::FromConfig(document, 0, true);
        const ConfigParser::Entries settings = ConfigParser::FindSection(document, sr::Str(MapNames::StageSettingsSection));
        if (settings.get() != nullptr && settings->Length() > 0) {
            ConfigParser::TryGetFloat(ConfigParser::FindKey(settings, sr::Str(MapNames::GeneratedStartKey)), stage->start);
            ConfigParser::TryGetFloat(ConfigParser::FindKey(settings, sr::Str(MapNames::GeneratedEndKey)), stage->end);
        }
        if (const sr::Ref<ConfigSection> rewards = SectionNamed(document, MapNames::GeneratedRewardsSection);
            rewards.get() != nullptr) {
            stage->rewardTrack = MapRewardTracks::TrackFromSection(rewards);
            MapRewardTracks::Normalise(*stage->rewardTrack);
        }
        stage->config = document;
        stage->customTrack = true;
        stages->Add(stage);
    }
    return stages;
}

bool MapStageGenerator::AnyOverlaps(const StageList& stages, int32_t count) const {
    for (const ConfigParser::Sections& document : *generated) {
        MapStageKind kind;
        float start, end;
        MapStage::ReadStageSettings(document, kind, start, end);
        for (int32_t i = 0; i < std::min(count, stages.Count()); ++i)
            if (stages[i].get() != nullptr && stages[i]->Contains(start)) return true;
    }
    return false;
}

void MapStageGenerator::ClearGenerated() {
    generated = DocumentList::New();
    SaveData::SetInt(sr::Str(SaveKeys::GeneratedCountKey), 0);
}

MapStageGenerator::StringRef MapStageGenerator::StoredForm(const ConfigParser::Sections& document) {
    const StringRef text = ConfigParser::ToText(document);
    if (text->IndexOf(sr::Str(MapNames::StoredLineJoiner)) >= 0) return nullptr;
    std::u16string stored;
    for (const StringRef& line : *text->Split(u'\n')) stored += std::u16string(line->View()) + u'|';
    return System::String::New(stored);
}

ConfigParser::Sections MapStageGenerator::FromStoredForm(const StringRef& text) {
    std::u16string lines;
    for (const StringRef& piece : *text->Split(u'|')) lines += std::u16string(piece->View()) + u'\n';
    return ConfigParser::Parse(System::String::New(lines));
}

void MapStageGenerator::OnSaveRequested() {
    if (generated->Count() == 0) return;
    const sr::Ref<MapProgressTracker> tracker = MapProgressTracker::get_Instance();
    const float current = tracker != nullptr ? tracker->currentDistance : 0.f;
    int32_t stored = 0;
    for (const ConfigParser::Sections& document : *generated) {
        MapStageKind kind;
        float start, end;
        MapStage::ReadStageSettings(document, kind, start, end);
        ConfigParser::Sections kept = document;
        if (current >= end) {
            kept = sr::Array<sr::Ref<ConfigSection>>::New(1);
            (*kept)[0] = SectionNamed(document, MapNames::StageSettingsSection);
        }
        const StringRef form = StoredForm(kept);
        if (form.get() == nullptr) {
            OrvanEngine::Debug::LogWarning(sr::Str("MapStageGenerator: a generated stage holds \"|\" and is not stored"));
            continue;
        }
        SaveData::SetString(GeneratorKey(SaveKeys::GeneratedStageKeyPrefix, stored++), form);
    }
    SaveData::SetInt(sr::Str(SaveKeys::GeneratedCountKey), stored);
}

void MapStageGenerator::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    // Each generated stage is an entry of its own: a count past the
    // section's entries is spoilt.
    const int32_t count = root->GetInt(sr::Str(SaveKeys::GeneratedCountKey), 0, 0, root->get_Count());
    generated = DocumentList::New();
    if (const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance(); strip != nullptr) strip->TrimToBaseStages();
    for (int32_t i = 0; i < count; ++i) {
        const StringRef text = root->GetString(GeneratorKey(SaveKeys::GeneratedStageKeyPrefix, i));
        if (text.get() == nullptr || text->Length() == 0) continue;
        if (const ConfigParser::Sections document = FromStoredForm(text); document.get() != nullptr) generated->Add(document);
    }
}

}  // namespace Game
