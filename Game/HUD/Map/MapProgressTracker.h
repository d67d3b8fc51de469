#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The post-run map's distances as the panels read them: the distances of
// the rewards along the path, in order, and the progress from the reward
// before a distance to the one after it; whether the map's progress is
// being revealed.
class MapProgressTracker : public Singleton<MapProgressTracker> {
    SR_CLASS(MapProgressTracker, Singleton<MapProgressTracker>);

public:
    SR_FIELD(sr::Ref<sr::Array<float>>, rewardDistances);
    SR_NONSERIALIZED_FIELD(bool, revealing) = false;

    // The icon of a reward's item on the widget: the store's picture of the
    // item; false, leaving the widget, for an item the store has no
    // picture of.
    static bool LoadRewardIcon(const sr::Ref<System::String>& itemId, const sr::Ref<Panelkit::UITexture>& texture);
    // False without a tracker.
    static bool IsRevealing() {
        const sr::Ref<MapProgressTracker> tracker = get_Instance();
        return tracker != nullptr && tracker->revealing;
    }

    // Whether a reward lies beyond the distance.
    bool HasRewardAhead(int32_t distance) const;
    // 0 at the reward before the distance (or the start), 1 at the next one.
    float RewardSpanProgress(int32_t distance) const;
};

}  // namespace Game
