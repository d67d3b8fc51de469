#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Map/MapRewardTrack.h"
#include "Game/Utilities/ConfigParser.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class MapStage;

// The map's reward tracks, one a stage, read from the map data when it
// arrives and found by name; until map data brings tracks, those of the
// application's own track file (shippedTrackFile, below the streaming
// assets), so the shipped stages have their rewards and goals. It also
// holds which items the map may give: the shipped tracks' items and the
// generator's, never a currency pack.
class MapRewardTracks : public Singleton<MapRewardTracks> {
    SR_CLASS(MapRewardTracks, Singleton<MapRewardTracks>);

public:
    using TrackList = System::Collections::Generic::List<sr::Ref<MapRewardTrack>>;
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(StringRef, fallbackItemId);
    SR_FIELD(sr::Ref<sr::Array<StringRef>>, allowedItemIds);
    SR_FIELD(StringRef, shippedTrackFile);
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackList>, tracks);
    SR_NONSERIALIZED_FIELD(bool, dataTracks) = false;  // map data brought tracks

    void Construct() override;
    // Replaces the tracks when the list holds sections; normalises them.
    void Load(const ConfigParser::Sections& sections);
    void LoadText(const StringRef& text) { Load(ConfigParser::Parse(text)); }
    void NormaliseAll();
    sr::Ref<MapRewardTrack> FindTrack(const StringRef& name) const;
    static StringRef get_FallbackItemId();

    // A track of a section's entries: a "reward" key begins a reward, a
    // "kind" key names its kind, an "item" key its item. A kind or item
    // before any reward, or an unknown kind, raises FormatException.
    static sr::Ref<MapRewardTrack> TrackFromSection(const sr::Ref<ConfigSection>& section);
    static sr::Ref<ConfigSection> TrackToSection(const MapRewardTrack& track);
    // Ends the track with a goal (unless it does) and spreads the rewards
    // from 0.001 to 1.
    static void Normalise(MapRewardTrack& track);
    // Whether the map may grant the item: listed here or among the
    // generator's items, and no currency pack.
    static bool MayGrant(const StringRef& itemId);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnMapDataLoaded);
    sr::Coro Start();
    void OnDestroy();
    void OnMapDataLoaded(sr::Ref<System::Object> sections);
};

}  // namespace Game
