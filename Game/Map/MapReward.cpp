#include "Game/Map/MapReward.h"

#include "Game/Framework/EventBus.h"
#include "Game/Map/MapAudio.h"
#include "Game/Map/MapDataLoader.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapRewardTracks.h"
#include "Game/Map/MapStage.h"
#include "Game/Map/MapStageGenerator.h"
#include "Game/Map/MapStripManager.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Online/WebRequest.h"
#include "Game/Popups/NoticeService.h"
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

namespace {

// The reward's item, a short real-time wait after its pop-up: the map
// shows while the run's time stands still.
sr::Coro GrantLater(sr::Ref<StoreItem> item, float delay) {
    for (float waited = 0.f; waited < delay; waited += OrvanEngine::Time::get_unscaledDeltaTime()) co_yield nullptr;
    PurchaseFlow::Buy(item->id, 1, MapReward::kGrantReason, 1, nullptr, 0);
    AnalyticsManager::LogItemGift(item);
    EventBus::Send<Events::MapRewardGranted>(item);
}

}  // namespace

void MapReward::Grant() {
    const sr::Ref<MapStripManager> strip = MapStripManager::get_Instance();
    if (strip != nullptr && strip->mapAudio != nullptr) strip->mapAudio->PlayReward();
    switch (kind) {
        case MapRewardKind::Empty:
            return;
        case MapRewardKind::Goal:
            EventBus::Send<Events::MapGoalReached>();
            return;
        case MapRewardKind::Item:
        case MapRewardKind::Figure:
            break;
    }
    const sr::Ref<StoreItem> item = itemId.get() != nullptr ? Store::GetItem(itemId) : nullptr;
    if (item.get() == nullptr) return;
    if (!MapRewardTracks::MayGrant(item->id)) {
        OrvanEngine::Debug::LogWarning(sr::Str("MapReward: the map may not grant \"") + item->id + sr::Str("\""));
        return;
    }
    NoticeService::Show(kGrantReason, item, 1, 0);
    if (strip != nullptr) strip->StartCoroutine(GrantLater(item, kGrantDelay));
}

}  // namespace Game
