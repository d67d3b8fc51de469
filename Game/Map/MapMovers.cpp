#include "Game/Map/MapMovers.h"

#include <cmath>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Map/MapCamera.h"
#include "Game/Map/MapNames.h"
#include "Game/Map/MapProgressTracker.h"
#include "Game/Menus/MenuScreenManager.h"
#include "ScriptAPI/AnimationState.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/WrapMode.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void MapShownMover::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::MapShown>(self);
    EventBus::Listen<Events::MapHidden>(self);
}

void MapShownMover::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

bool MapShownMover::MayMove() const {
    return active && MapProgressTracker::get_Instance() != nullptr && !MapProgressTracker::IsMapBusy();
}

void MapZoomScaler::Awake() {
    target = get_transform();
    baseScale = target->get_localScale();
    startRatio = ratio;
}

void MapZoomScaler::Update() {
    const float r = MapCamera::get_SizeRatio();
    if (OrvanEngine::Mathf::Approximately(r, ratio)) return;
    ratio = mirrorInTransition && MapCamera::get_IsTransitioning() ? startRatio + (startRatio - r) : r;
    target->set_localScale(baseScale * ratio);
}

}  // namespace Game
