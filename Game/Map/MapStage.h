#pragma once
#include <cstdint>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Map/MapPath.h"
#include "Game/Map/MapRewardTracks.h"
#include "Game/Map/MapRewardTrack.h"
#include "Game/Map/ScenerySet.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// One stage of the post-run map: its number, the half-open range of map
// distance it covers, the stage file it came from, its configuration and,
// once placed, its path, scenery and reward track.
class MapStage : public System::Object {
    SR_CLASS(MapStage, System::Object);
    SR_SERIALIZABLE();

public:
    using StringRef = sr::Ref<System::String>;
    using MapStageKind = MapPath::MapStageKind;
    using EntryList = System::Collections::Generic::List<sr::Ref<ConfigEntry>>;

    MapStage() = default;
    MapStage(int32_t index, StringRef name, float start, float end)
        : start(start), end(end), name(std::move(name)), index(index) {}

    SR_FIELD(float, start) = 0.f;
    SR_FIELD(float, end) = 0.f;
    SR_FIELD(StringRef, name);
    SR_FIELD(int32_t, index) = 0;
    SR_NONSERIALIZED_FIELD(ConfigParser::Sections, config);
    SR_NONSERIALIZED_FIELD(sr::Ref<MapPath>, path);
    SR_NONSERIALIZED_FIELD(sr::Ref<ScenerySet>, scenery);
    SR_NONSERIALIZED_FIELD(sr::Ref<MapRewardTrack>, rewardTrack);
    SR_NONSERIALIZED_FIELD(bool, customTrack) = false;
    // Stages placed since the last reset.
    SR_STATIC_FIELD(int32_t, BuiltCount) = 0;

    int32_t get_Index() const { return index; }
    float get_Start() const { return start; }
    float get_End() const { return end; }
    bool get_HasPath() const { return path != nullptr; }

    // Index -1, no name, the same range and a copy of the configuration.
    sr::Ref<MapStage> Clone() const;
    // Places the stage once (see the class comment of MapStripManager).
    bool Spawn(bool unused = false);
    void ClearSpawned();
    static void ResetBuiltCount() { BuiltCount = 0; }
    sr::Ref<EntryList> ToConfigEntries() const;
    // The stage of the section "mapstage_<index>" at that place of the
    // array (IndexOutOfRangeException past it); with blank, an empty stage.
    static sr::Ref<MapStage> FromConfig(const ConfigParser::Sections& sections, int32_t index, bool blank);

    bool Contains(float distance) const { return start <= distance && distance < end; }
    float Progress(float distance) const;
    float DistanceAt(float fraction) const;
    void SetRewards(const sr::Ref<MapRewardTrack::RewardList>& list);
    MapStageKind GetKind() const;
    // The kind (1 without one) and the generated range (-1, -1 without
    // one) of a configuration's settings; an unknown kind raises
    // ArgumentException.
    static void ReadStageSettings(const ConfigParser::Sections& config, MapStageKind& kind, float& valueA, float& valueB);
    bool SameConfig(const MapStage& other) const;
    sr::Ref<System::String> ToString() const override;

private:
    void SpawnFigures();
};

}  // namespace Game
