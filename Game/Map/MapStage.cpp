#include "Game/Map/MapStage.h"

#include "Game/Map/MapNames.h"
#include "Game/Map/MapStageBuilder.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Map/MapWalker.h"
#include "Game/Map/SceneryManager.h"
#include "Game/Map/SceneryRoot.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Random.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {

sr::Ref<System::String> Number(float value) {
    return System::Single::ToString(value, {}, System::Globalization::CultureInfo::get_InvariantCulture().get());
}

bool Named(const sr::Ref<System::String>& text, std::string_view name) {
    return text.get() != nullptr && text->View() == sr::Str(name)->View();
}

sr::Ref<System::String> StageObjectText(const sr::Ref<System::Object>& value) {
    return value.get() != nullptr ? value->ToString() : sr::Str("null");
}

}  // namespace

sr::Ref<MapStage> MapStage::Clone() const {
    auto copy = sr::New<MapStage>(-1, sr::Str(""), start, end);
    copy->config = ConfigParser::Parse(ConfigParser::ToText(config));
    return copy;
}

bool MapStage::Spawn(bool) {
    if (config.get() == nullptr) return false;
    if (path != nullptr) return true;
    path = MapStageBuilder::get_Instance()->Build(config);
    if (path == nullptr) return false;
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    path->get_transform()->set_position(strip->stageOrigin->get_position() + strip->stageSpacing * float(BuiltCount));
    ++BuiltCount;
    if (SceneryManager::get_Instance() != nullptr) {
        const sr::Ref<ScenerySet> set = SceneryManager::BuildSet(config, path);
        if (set->records->get_Count() > 0) {
            set->root->Rebuild();
            scenery = set;
        }
    }
    if (!customTrack) {
        const sr::Ref<MapRewardTracks> tracks = MapRewardTracks::get_Instance();
        rewardTrack = tracks == nullptr ? nullptr
                                        : tracks->FindTrack(sr::Str(MapNames::TrackNamePrefix) + System::Int32::ToString(index));
    }
    SpawnFigures();
    return true;
}

void MapStage::SpawnFigures() {
    if (rewardTrack.get() == nullptr) return;
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    for (const sr::Ref<MapReward>& reward : *rewardTrack->rewards) {
        if (reward->kind != MapRewardKind::Figure) continue;
        const Vector3 point = path->PositionAt(reward->position);
        const sr::Ref<OrvanEngine::GameObject>& prefab =
            OrvanEngine::Random::Range(0, 10) < 5 ? strip->figurePrefabA : strip->figurePrefabB;
        if (prefab == nullptr) continue;
        const auto figure = sr::Ref<OrvanEngine::GameObject>(dynamic_cast<OrvanEngine::GameObject*>(
            OrvanEngine::Object::Instantiate(prefab, point, OrvanEngine::Quaternion::get_identity()).get()));
        if (strip->figureParent != nullptr) figure->get_transform()->set_parent(strip->figureParent->get_transform());
        const sr::Ref<OrvanEngine::Transform> body = figure->get_transform();
        if (body->get_childCount() == 0) continue;
        const sr::Ref<MapWalker> walker = body->GetChild(0)->GetComponent<MapWalker>();
        if (walker == nullptr) continue;
        walker->stage = sr::Ref<MapStage>(const_cast<MapStage*>(this));
        walker->placed = true;
        walker->pathPosition = reward->position;
    }
}

void MapStage::ClearSpawned() {
    scenery = nullptr;
    rewardTrack = nullptr;
    path = nullptr;
}

sr::Ref<MapStage::EntryList> MapStage::ToConfigEntries() const {
    auto entries = EntryList::New();
    entries->Add(sr::New<ConfigEntry>(sr::Str(MapNames::StageStartKey), Number(start)));
    entries->Add(sr::New<ConfigEntry>(sr::Str(MapNames::StageEndKey), Number(end)));
    entries->Add(sr::New<ConfigEntry>(sr::Str(MapNames::StageNameKey), name.get() != nullptr ? name : sr::Str("")));
    return entries;
}

sr::Ref<MapStage> MapStage::FromConfig(const ConfigParser::Sections& sections, int32_t index, bool blank) {
    if (sections.get() == nullptr) return nullptr;
    if (blank) return sr::New<MapStage>(index, sr::Str(""), 0.f, 0.f);
    const sr::Ref<ConfigSection>& section = (*sections)[index];
    auto one = sr::Array<sr::Ref<ConfigSection>>::New(1);
    (*one)[0] = section;
    const ConfigParser::Entries entries = ConfigParser::FindSection(
        one, sr::Str(MapNames::StageSectionPrefix) + sr::Str(MapNames::StageSectionSeparator) + System::Int32::ToString(index));
    float from = 0.f, to = 0.f;
    StringRef file;
    if (entries.get() != nullptr && entries->Length() > 0) {
        ConfigParser::TryGetFloat(ConfigParser::FindKey(entries, sr::Str(MapNames::StageStartKey)), from);
        ConfigParser::TryGetFloat(ConfigParser::FindKey(entries, sr::Str(MapNames::StageEndKey)), to);
        ConfigParser::TryGetString(ConfigParser::FindKey(entries, sr::Str(MapNames::StageNameKey)), file);
    }
    return sr::New<MapStage>(index, file, from, to);
}

float MapStage::Progress(float distance) const { return OrvanEngine::Mathf::Clamp01((distance - start) / (end - start)); }

float MapStage::DistanceAt(float fraction) const { return start + OrvanEngine::Mathf::Clamp01(fraction) * (end - start); }

void MapStage::SetRewards(const sr::Ref<MapRewardTrack::RewardList>& list) {
    if (list.get() != nullptr) rewardTrack = sr::New<MapRewardTrack>(list);
}

MapStage::MapStageKind MapStage::GetKind() const {
    if (path != nullptr) return path->get_Kind();
    MapStageKind kind;
    float a, b;
    ReadStageSettings(config, kind, a, b);
    return kind;
}

void MapStage::ReadStageSettings(const ConfigParser::Sections& config, MapStageKind& kind, float& valueA, float& valueB) {
    kind = MapStageKind::Kind1;
    valueA = valueB = -1.f;
    if (config.get() == nullptr) return;
    for (const sr::Ref<ConfigSection>& section : *config) {
        if (!Named(section->name, MapNames::StageSettingsSection) || section->entries.get() == nullptr) continue;
        for (const sr::Ref<ConfigEntry>& entry : *section->entries) {
            if (Named(entry->key, MapNames::KindKey))
                kind = MapStageBuilder::ParseKind(entry->value.get() ? entry->value : sr::Str(""));
            else if (Named(entry->key, MapNames::GeneratedStartKey))
                ConfigParser::TryGetFloat(entry, valueA);
            else if (Named(entry->key, MapNames::GeneratedEndKey))
                ConfigParser::TryGetFloat(entry, valueB);
        }
    }
}

bool MapStage::SameConfig(const MapStage& other) const {
    if (config.get() == nullptr || other.config.get() == nullptr) return false;
    return ConfigParser::ToText(config)->View() == ConfigParser::ToText(other.config)->View();
}

sr::Ref<System::String> MapStage::ToString() const {
    const sr::Ref<System::String> texts[] = {
        System::Int32::ToString(index), Number(start), Number(end), name.get() ? name : sr::Str("null"),
        config.get() ? ConfigParser::ToText(config) : sr::Str("null"), StageObjectText(path), StageObjectText(scenery),
        StageObjectText(rewardTrack), System::Boolean::ToString(get_HasPath())};
    return sr::Str("Stage ") + texts[0] + sr::Str(" [") + texts[1] + sr::Str(", ") + texts[2] + sr::Str(") file ") +
           texts[3] + sr::Str(" config ") + texts[4] + sr::Str(" path ") + texts[5] + sr::Str(" scenery ") + texts[6] +
           sr::Str(" rewards ") + texts[7] + sr::Str(" placed ") + texts[8];
}

}  // namespace Game
