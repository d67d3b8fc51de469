#include "Game/Enemies/EnemyBeatClock.h"

#include <algorithm>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/WrapMode.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Vector3;

void EnemyBeatClock::Tick(float dt) {
    const float previous = elapsed;
    elapsed += dt;
    const float warnAt = period - leadTime;
    warning = previous < warnAt && elapsed >= warnAt;
    beat = elapsed >= period;
    if (beat) elapsed = 0;
}

void EnemyBeatClock::Awake() {
    Instance = sr::Ref<EnemyBeatClock>(this);
    Clear();
}

void EnemyBeatClock::Start() {
    EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this));
    Clear();
}

void EnemyBeatClock::Update() { Tick(OrvanEngine::Time::get_deltaTime()); }

void EnemyBeatClock::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

}  // namespace Game
