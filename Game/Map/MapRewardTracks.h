#pragma once
#include <cstdint>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class MapStage;

SR_ENUM_CLASS(MapRewardKind, int32_t, "", Empty = 0, Goal = 1, Item = 2, Figure = 3);

// One reward along a stage: what it is, the store item it carries
// (normalised) and where it lies, 0 at the stage's start and 1 at its end.
class MapReward : public System::Object {
    SR_CLASS(MapReward, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr float kGrantDelay = 0.6f;
    // The reason the purchase flow is given for a map reward.
    static constexpr int32_t kGrantReason = 3;

    MapReward() = default;
    explicit MapReward(MapRewardKind kind) : kind(kind) {}
    MapReward(MapRewardKind kind, StringRef itemId) : kind(kind), itemId(std::move(itemId)) {}

    SR_NONSERIALIZED_FIELD(MapRewardKind, kind) = MapRewardKind::Empty;
    SR_NONSERIALIZED_FIELD(StringRef, itemId);
    SR_NONSERIALIZED_FIELD(float, position) = 0.f;

    float get_Position() const { return position; }
    void set_Position(float value) { position = value; }
    // The reward sound; a goal announces itself; an item or a figure's item
    // shows the reward pop-up and is granted 0.6 s of real time later, but
    // only an item the map may give (see MapRewardTracks::MayGrant).
    void Grant();
};

// The rewards of one stage, in order.
class MapRewardTrack : public System::Object {
    SR_CLASS(MapRewardTrack, System::Object);

public:
    using RewardList = System::Collections::Generic::List<sr::Ref<MapReward>>;
    MapRewardTrack() : rewards(RewardList::New()) {}
    explicit MapRewardTrack(sr::Ref<RewardList> list) : rewards(std::move(list)) {}

    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, name);
    SR_NONSERIALIZED_FIELD(sr::Ref<RewardList>, rewards);

    int32_t get_Count() const { return rewards->Count(); }
    // The first reward but the empty ones whose distance in the stage lies
    // in (from, to]; null (and 0) when none does.
    sr::Ref<MapReward> FindRewardBetween(const MapStage& stage, float& distance, float from, float to) const;
    // The reward before the given one (found from index 1 on) and its
    // distance; null and 0 for the first reward or one not on the track.
    sr::Ref<MapReward> RewardBefore(const MapStage& stage, const sr::Ref<MapReward>& reward, float& distance) const;
};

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
