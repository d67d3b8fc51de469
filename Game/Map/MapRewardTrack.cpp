#include "Game/Map/MapRewardTrack.h"

#include "Game/Framework/EventBus.h"
#include "Game/Map/MapAudio.h"
#include "Game/Map/MapDataLoader.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapReward.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStageGenerator.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/WebRequest.h"
#include "Game/Popups/RewardNotices.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreServices.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"

namespace Game {

sr::Ref<MapReward> MapRewardTrack::FindRewardBetween(const MapStage& stage, float& distance, float from, float to) const {
    for (const sr::Ref<MapReward>& reward : *rewards) {
        if (reward->kind == MapRewardKind::Empty) continue;
        const float at = stage.DistanceAt(reward->position);
        if (from < at && at <= to) {
            distance = at;
            return reward;
        }
    }
    distance = 0.f;
    return nullptr;
}

sr::Ref<MapReward> MapRewardTrack::RewardBefore(const MapStage& stage, const sr::Ref<MapReward>& reward,
                                                float& distance) const {
    for (int32_t k = 1; k < rewards->Count(); ++k) {
        if ((*rewards)[k].get() != reward.get()) continue;
        const sr::Ref<MapReward>& before = (*rewards)[k - 1];
        distance = stage.DistanceAt(before->position);
        return before;
    }
    distance = 0.f;
    return nullptr;
}

}  // namespace Game
