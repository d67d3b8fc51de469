#include "Game/Map/MapDataBuild.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <regex>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Map/MapDataLoader.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapPath.h"
#include "Game/Map/MapRewardTracks.h"
#include "Game/Map/MapRewardTrack.h"
#include "Game/Map/MapReward.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStageBuilder.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Map/SceneryRoot.h"
#include "Game/Map/SceneryManager.h"
#include "Game/Map/ScenerySet.h"
#include "Game/Map/SceneryRecord.h"
#include "Game/Store/Store.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {

constexpr std::string_view kStageSectionPrefix = "stage";
constexpr std::string_view kStageFolder = "MapStages/";

// The stages the last generation wrote, for the strip's check.
struct GeneratedStage {
    int32_t index = 0;
    std::string file;
    float start = 0.f, end = 0.f;
};
std::vector<GeneratedStage>& Generated() {
    static std::vector<GeneratedStage> stages;
    return stages;
}

std::string Utf8(const sr::Ref<System::String>& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }

// A source's faults: each at the line that holds its key in the section
// read (the sections repeat their keys), else at the section's own line.
struct Source {
    const std::string& file;
    const std::string& text;
    std::vector<DataBuildFault>& faults;
    std::string section;  // the section read, lower-cased
    bool Refuse(const std::string& key, const std::string& why) {
        faults.push_back(DataBuildFault{file, file, LineOf(key), why});
        return false;
    }
    int LineOf(const std::string& key) const {
        std::string lower = text;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        size_t from = 0;
        if (!section.empty()) {
            const std::regex heading("section\\s*=\\s*" + section + "\\s*(\\n|$)");
            std::smatch found;
            if (std::regex_search(lower, found, heading)) from = size_t(found.position(0));
        }
        const size_t at = key.empty() ? std::string::npos : lower.find(key, from);
        const size_t line = at == std::string::npos ? from : at;
        return int(std::count(lower.begin(), lower.begin() + std::ptrdiff_t(line), '\n')) + 1;
    }
};

// The entries of one stage section, by key.
class StageEntries {
public:
    explicit StageEntries(const ConfigParser::Entries& entries) {
        if (entries.get() != nullptr)
            for (const sr::Ref<ConfigEntry>& entry : *entries) values[Utf8(entry->key)] = entry->value;
    }
    sr::Ref<System::String> Get(const std::string& key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : found->second;
    }
    const std::map<std::string, sr::Ref<System::String>>& All() const { return values; }

private:
    std::map<std::string, sr::Ref<System::String>> values;
};

// The vector of the key, refused at its line when it has fewer than three
// parts or a number that does not read.
std::optional<Vector3> VectorOf(Source& source, const StageEntries& entries, const std::string& key,
                                std::optional<Vector3> absent = std::nullopt) {
    const sr::Ref<System::String> value = entries.Get(key);
    if (value.get() == nullptr) {
        if (!absent) source.Refuse(key, "the entry \"" + key + "\" is missing");
        return absent;
    }
    try {
        return MapStageBuilder::ParseVector(value);
    } catch (const sr::ScriptError&) {
        source.Refuse(key, "the entry \"" + key + "\" is no vector of three numbers: \"" + Utf8(value) + "\"");
        return std::nullopt;
    }
}

std::optional<float> NumberOf(Source& source, const StageEntries& entries, const std::string& key) {
    const auto value = entries.Get(key);
    float number = 0.f;
    if (value.get() == nullptr || !ConfigParser::TryGetFloat(sr::New<ConfigEntry>(sr::Str(key), value), number)) {
        source.Refuse(key, "the entry \"" + key + "\" is no number");
        return std::nullopt;
    }
    return number;
}

// The control points of the curve from node i to node i + 1, as offsets
// from node i: a curve through the nodes with Catmull-Rom tangents.
sr::Ref<CubicCurve::PointArray> SmoothCurve(const std::vector<Vector3>& nodes, size_t i) {
    const auto tangent = [&](size_t k) {
        if (k == 0) return nodes[1] - nodes[0];
        if (k + 1 == nodes.size()) return nodes[k] - nodes[k - 1];
        return (nodes[k + 1] - nodes[k - 1]) * 0.5f;
    };
    const Vector3 span = nodes[i + 1] - nodes[i];
    auto points = CubicCurve::PointArray::New(4);
    (*points)[0] = Vector3::get_zero();
    (*points)[1] = tangent(i) / 3.f;
    (*points)[2] = span - tangent(i + 1) / 3.f;
    (*points)[3] = span;
    return points;
}

// The stage file: the path written by the map's own path, the scenery by
// the scenery manager, from objects made for the purpose and dropped after.
std::string StageText(MapPath::MapStageKind kind, const std::vector<Vector3>& nodes,
                      const std::vector<sr::Ref<SceneryRecord>>& scenery) {
    const auto root = OrvanEngine::GameObject::Create(sr::Str("MapStageSource"));
    const sr::Ref<MapPath> path = root->AddComponent<MapPath>();
    root->AddComponent<SceneryRoot>();
    path->kind = kind;
    sr::Ref<MapPathNode> previous;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto object = OrvanEngine::GameObject::Create(sr::Str("MapNodeSource"));
        object->get_transform()->set_parent(root->get_transform());
        const sr::Ref<MapPathNode> node = object->AddComponent<MapPathNode>();
        node->Setup(i + 1 < nodes.size() ? SmoothCurve(nodes, i) : nullptr, previous, nodes[i]);
        if (previous != nullptr) previous->next = node;
        else path->set_FirstNode(node);
        previous = node;
    }
    const sr::Ref<ScenerySet> set = ScenerySet::Create(path);
    for (const sr::Ref<SceneryRecord>& record : scenery) set->Add(record, false);
    const std::string text = Utf8(path->ToConfigText()) + Utf8(SceneryManager::ExportText());
    ScenerySet::Current = nullptr;
    OrvanEngine::Object::DestroyImmediate(root);
    return text;
}

// One stage section of the source, written; false when refused.
bool GenerateStage(Source& source, const sr::Ref<ConfigSection>& section, int32_t index,
                   std::vector<GeneratedRawFile>& files, const sr::Ref<MapStripManager::StageList>& stages,
                   const sr::Ref<System::Collections::Generic::List<sr::Ref<ConfigSection>>>& tracks) {
    const StageEntries entries(section->entries);
    for (const auto& [key, value] : entries.All())
        if (Utf8(value).find(MapNames::StoredLineJoiner) != std::string::npos)
            return source.Refuse(key, "the entry \"" + key + "\" holds \"|\", which the stored stages cannot hold");
    const std::string file = Utf8(entries.Get("file"));
    if (file.empty() || file.find('/') != std::string::npos || file.find('\\') != std::string::npos)
        return source.Refuse(Utf8(section->name), "the stage \"" + Utf8(section->name) + "\" needs a plain file name");
    const auto start = NumberOf(source, entries, "start"), end = NumberOf(source, entries, "end");
    if (!start || !end) return false;
    MapPath::MapStageKind kind = MapPath::MapStageKind::Kind1;
    if (const auto name = entries.Get("kind"); name.get() != nullptr) {
        try {
            kind = MapStageBuilder::ParseKind(name);
        } catch (const sr::ScriptError&) {
            return source.Refuse("kind", "\"" + Utf8(name) + "\" is no stage kind");
        }
    }
    std::vector<Vector3> nodes;
    for (int32_t n = 0; entries.Get("node" + std::to_string(n)).get() != nullptr; ++n) {
        const auto at = VectorOf(source, entries, "node" + std::to_string(n));
        if (!at) return false;
        nodes.push_back(*at);
    }
    if (nodes.size() < 2) return source.Refuse(Utf8(section->name), "the stage \"" + Utf8(section->name) + "\" needs two nodes");
    std::vector<sr::Ref<SceneryRecord>> scenery;
    for (int32_t n = 0;; ++n) {
        const std::string key = "scenery" + std::to_string(n);
        const auto resource = entries.Get(key);
        if (resource.get() == nullptr) break;
        const auto position = VectorOf(source, entries, key + "_position");
        const auto rotation = VectorOf(source, entries, key + "_rotation", Vector3::get_zero());
        const auto scale = VectorOf(source, entries, key + "_scale", Vector3::get_one());
        if (!position || !rotation || !scale) return false;
        scenery.push_back(sr::New<SceneryRecord>(resource, *position, *rotation, *scale));
    }
    auto track = sr::New<MapRewardTrack>();
    track->name = sr::Str(MapNames::TrackNamePrefix) + System::Int32::ToString(index);
    for (int32_t n = 0;; ++n) {
        const std::string key = "reward" + std::to_string(n);
        const auto kindName = entries.Get(key);
        if (kindName.get() == nullptr) break;
        auto reward = sr::New<MapReward>();
        try {
            reward->kind = sr::EnumParse<MapRewardKind>(kindName->View(), false);
        } catch (const sr::ScriptError&) {
            return source.Refuse(key, "\"" + Utf8(kindName) + "\" is no reward kind");
        }
        if (const auto item = entries.Get(key + "_item"); item.get() != nullptr) reward->itemId = Store::NormaliseId(item);
        track->rewards->Add(reward);
    }
    if (track->get_Count() > 0) tracks->Add(MapRewardTracks::TrackToSection(*track));

    const std::string text = StageText(kind, nodes, scenery);
    const auto written = ConfigParser::Parse(sr::Str(text));
    const auto problem = written.get() == nullptr ? sr::Str("it holds no configuration")
                                                  : MapDataLoader::CheckFile(MapDataFile::StageFile, written);
    if (problem.get() != nullptr)
        return source.Refuse(Utf8(section->name), "the stage file " + file + " does not read back: " + Utf8(problem));
    files.push_back(GeneratedRawFile{std::string(kStageFolder) + file, text});
    stages->Add(sr::New<MapStage>(index, sr::Str(file), *start, *end));
    Generated().push_back(GeneratedStage{index, file, *start, *end});
    return true;
}

}  // namespace

void GenerateMapData(const std::string& file, const std::string& text, std::vector<GeneratedRawFile>& files,
                     std::vector<DataBuildFault>& faults) {
    Source source{file, text, faults};
    Generated().clear();
    const ConfigParser::Sections sections = ConfigParser::Parse(sr::Str(text));
    if (sections.get() == nullptr) {
        source.Refuse("", "the map's source holds no stage");
        return;
    }
    auto stages = MapStripManager::StageList::New();
    auto tracks = System::Collections::Generic::List<sr::Ref<ConfigSection>>::New();
    for (const sr::Ref<ConfigSection>& section : *sections) {
        const std::string name = Utf8(section->name);
        if (name != std::string(kStageSectionPrefix) + std::to_string(stages->Count())) {
            source.Refuse(name, "the section \"" + name + "\" should be \"" + std::string(kStageSectionPrefix) +
                                    std::to_string(stages->Count()) + "\"");
            return;
        }
        source.section = name;
        if (!GenerateStage(source, section, stages->Count(), files, stages, tracks)) return;
    }
    files.push_back(GeneratedRawFile{std::string(kStageFolder) + std::string(MapNames::DefaultStageListFile),
                                     Utf8(ConfigParser::ToText(MapStripManager::SectionsOf(stages)))});
    const auto trackSections = tracks->ToArray();
    files.push_back(GeneratedRawFile{std::string(kStageFolder) + std::string(MapNames::DefaultTrackFile),
                                     Utf8(ConfigParser::ToText(trackSections))});
    if (trackSections->Length() == 0) return;
    const auto reread = ConfigParser::Parse(ConfigParser::ToText(trackSections));
    const auto problem = reread.get() == nullptr ? sr::Str("it holds no configuration")
                                                 : MapDataLoader::CheckFile(MapDataFile::TrackFile, reread);
    if (problem.get() != nullptr) source.Refuse("reward", "the reward tracks do not read back: " + Utf8(problem));
}

void CheckMapStripStages(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    const std::vector<GeneratedStage>& generated = Generated();
    if (generated.empty()) return;
    for (const BuiltObjectView& built : objects) {
        const auto* strip = dynamic_cast<MapStripManager*>(built.object.get());
        if (strip == nullptr) continue;
        const int32_t count = strip->stages.get() != nullptr ? strip->stages->Count() : 0;
        std::string problem;
        if (count != int32_t(generated.size())) {
            problem = "lists " + std::to_string(count) + " stages, the map's source " + std::to_string(generated.size());
        } else {
            for (int32_t i = 0; i < count && problem.empty(); ++i) {
                const MapStage& stage = *(*strip->stages)[i];
                const GeneratedStage& expected = generated[size_t(i)];
                if (stage.index != expected.index || Utf8(stage.name) != expected.file || stage.start != expected.start ||
                    stage.end != expected.end)
                    problem = "has stage " + std::to_string(i) + " \"" + Utf8(stage.name) + "\" where the map's source has \"" +
                              expected.file + "\" (" + std::to_string(expected.start) + " to " + std::to_string(expected.end) + ")";
            }
        }
        if (!problem.empty()) faults.push_back(DataBuildFault{built.file, built.name, built.line, "the map's strip " + problem});
    }
}

void AddMapContentChecks() {
    GetDataBuildHooks().AddGenerator("post-run map", GenerateMapData);
    GetDataBuildHooks().AddCheck("map stages", CheckMapStripStages);
}

}  // namespace Game
