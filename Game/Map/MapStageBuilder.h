#pragma once
#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/Singleton.h"
#include "Game/Map/MapPath.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// The path prefab of one stage kind.
class MapPathPrefab : public System::Object {
    SR_CLASS(MapPathPrefab, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(MapPath::MapStageKind, kind) = MapPath::MapStageKind::Kind1;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, prefab);
};

// Turns a stage's configuration into its path on the map: the path prefab
// of the stage's kind (kind 1's when its kind has none), then the nodes of
// the path section in order (node 0, 1, ... up to the first missing one;
// one with an empty position is passed over), refreshed at the end.
class MapStageBuilder : public Singleton<MapStageBuilder> {
    SR_CLASS(MapStageBuilder, Singleton<MapStageBuilder>);

public:
    using Vector3 = OrvanEngine::Vector3;
    using PrefabList = System::Collections::Generic::List<sr::Ref<MapPathPrefab>>;
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, pathParent);
    SR_FIELD(sr::Ref<PrefabList>, pathPrefabs);
    SR_FIELD(sr::Ref<MapPath>, editPath);

    sr::Ref<MapPath> get_EditPath() const { return editPath; }
    // Null when no prefab could be made; an unknown kind name raises
    // ArgumentException, a malformed vector FormatException or
    // IndexOutOfRangeException.
    sr::Ref<MapPath> Build(const ConfigParser::Sections& config);
    sr::Ref<MapPath> BuildFromText(const StringRef& text) { return Build(ConfigParser::Parse(text)); }
    sr::Ref<OrvanEngine::GameObject> FindPrefab(MapPath::MapStageKind kind) const;
    sr::Ref<MapPath> InstantiatePrefab(const sr::Ref<OrvanEngine::GameObject>& prefab);

    // The value of the key in the section, both matched lower-cased; null
    // for a null configuration or a missing or empty section.
    static sr::Ref<ConfigEntry> FindValue(const ConfigParser::Sections& config, std::string_view section,
                                          const StringRef& key);
    // "(x, y, z)": the first and the last character dropped, the rest split
    // at commas; fewer than three parts raise IndexOutOfRangeException.
    static Vector3 ParseVector(const StringRef& text);
    // The kind named so; ArgumentException for a name that is no kind.
    static MapPath::MapStageKind ParseKind(const StringRef& name);
};

}  // namespace Game
