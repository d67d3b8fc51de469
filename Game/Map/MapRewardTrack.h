#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Map/MapReward.h"
#include "Game/Utilities/ConfigParser.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class MapStage;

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

}  // namespace Game
