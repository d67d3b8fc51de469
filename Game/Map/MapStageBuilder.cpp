#include "Game/Map/MapStageBuilder.h"

#include <string>

#include "Game/Map/MapNames.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Application.h"

namespace Game {

using OrvanEngine::Vector3;

namespace {

sr::Ref<System::String> Lower(std::string_view text) { return sr::ToLowerInvariant(sr::Str(text).get()); }

bool HasValue(const sr::Ref<ConfigEntry>& entry) {
    return entry.get() != nullptr && entry->value.get() != nullptr && entry->value->Length() > 0;
}

sr::Ref<System::String> BuilderNodeKey(int32_t n, std::string_view suffix) {
    return sr::Str(MapNames::NodeKeyPrefix) + System::Int32::ToString(n) + sr::Str(suffix);
}

}  // namespace

sr::Ref<ConfigEntry> MapStageBuilder::FindValue(const ConfigParser::Sections& config, std::string_view section,
                                                const StringRef& key) {
    if (config.get() == nullptr) return nullptr;
    const ConfigParser::Entries entries = ConfigParser::FindSection(config, Lower(section));
    if (entries.get() == nullptr || entries->Length() == 0) return nullptr;
    return ConfigParser::FindKey(entries, key);
}

Vector3 MapStageBuilder::ParseVector(const StringRef& text) {
    const std::u16string_view all = text->View();
    const std::u16string_view inner = all.size() >= 2 ? all.substr(1, all.size() - 2) : std::u16string_view();
    const auto parts = System::String::New(inner)->Split(u',');
    if (parts->Length() < 3) throw sr::Error<System::IndexOutOfRangeException>();
    const auto culture = System::Globalization::CultureInfo::get_InvariantCulture();
    float v[3];
    for (int32_t i = 0; i < 3; ++i) v[i] = System::Single::Parse((*parts)[i].get(), System::kFloatStyle, culture.get());
    return Vector3(v[0], v[1], v[2]);
}

MapPath::MapStageKind MapStageBuilder::ParseKind(const StringRef& name) {
    return sr::EnumParse<MapPath::MapStageKind>(name->View(), false);
}

sr::Ref<OrvanEngine::GameObject> MapStageBuilder::FindPrefab(MapPath::MapStageKind kind) const {
    if (pathPrefabs.get() == nullptr) return nullptr;
    for (const sr::Ref<MapPathPrefab>& entry : *pathPrefabs)
        if (entry.get() != nullptr && entry->kind == kind && entry->prefab != nullptr) return entry->prefab;
    return nullptr;
}

sr::Ref<MapPath> MapStageBuilder::InstantiatePrefab(const sr::Ref<OrvanEngine::GameObject>& prefab) {
    if (prefab == nullptr) return nullptr;
    const auto instance = OrvanEngine::Object::Instantiate(prefab);
    if (instance == nullptr) return nullptr;
    if (OrvanEngine::Application::get_isPlaying() && pathParent != nullptr)
        instance->get_transform()->set_parent(pathParent->get_transform());
    return instance->GetComponent<MapPath>();
}

sr::Ref<MapPath> MapStageBuilder::Build(const ConfigParser::Sections& config) {
    sr::Ref<OrvanEngine::GameObject> prefab;
    const sr::Ref<ConfigEntry> kind = FindValue(config, MapNames::StageSettingsSection, sr::Str(MapNames::KindKey));
    if (HasValue(kind)) prefab = FindPrefab(ParseKind(kind->value));
    if (prefab == nullptr) prefab = FindPrefab(MapPath::MapStageKind::Kind1);
    const sr::Ref<MapPath> path = InstantiatePrefab(prefab);
    if (path == nullptr) return nullptr;
    path->set_FirstNode(nullptr);
    sr::Ref<MapPathNode> previous;
    for (int32_t n = 0;; ++n) {
        const sr::Ref<ConfigEntry> position = FindValue(config, MapNames::PathSection, BuilderNodeKey(n, MapNames::NodePositionSuffix));
        if (position.get() == nullptr) {
            path->Refresh();
            return path;
        }
        if (!HasValue(position)) continue;
        const Vector3 at = ParseVector(position->value);
        sr::Ref<CubicCurve::PointArray> controls;
        const StringRef controlKey = BuilderNodeKey(n, MapNames::NodeControlInfix);
        sr::Ref<ConfigEntry> control = FindValue(config, MapNames::PathSection, controlKey + System::Int32::ToString(0));
        if (control.get() != nullptr) {
            controls = CubicCurve::PointArray::New(4);
            for (int32_t i = 0; i < 4 && control.get() != nullptr; ++i) {
                if (HasValue(control)) (*controls)[i] = ParseVector(control->value);
                control = FindValue(config, MapNames::PathSection, controlKey + System::Int32::ToString(i + 1));
            }
        }
        const sr::Ref<MapPathNode> node = path->CreateNodeAt(controls, previous, at.x, at.y, at.z);
        if (node == nullptr) continue;
        if (path->get_FirstNode() == nullptr) path->set_FirstNode(node);
        if (previous != nullptr) previous->next = node;
        previous = node;
    }
}

}  // namespace Game
