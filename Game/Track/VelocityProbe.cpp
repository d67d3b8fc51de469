#include "Game/Track/VelocityProbe.h"

#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Vector3;

VelocityProbe::VelocityProbe(sr::Ref<OrvanEngine::Transform> target, const sr::Ref<OrvanEngine::ScriptBehaviour>& host,
                             float window)
    : Target(std::move(target)), Window(window) {
    host->StartCoroutine(Sample());
}

sr::Coro VelocityProbe::Sample() {
    Vector3 previous = Target->get_position();
    AverageVelocity = Vector3::get_zero();
    for (;;) {
        Vector3 position = Target->get_position();
        Velocity = (position - previous) / OrvanEngine::Time::get_fixedDeltaTime();
        AverageVelocity = (AverageVelocity * Window + Velocity) / (Window + 1);
        previous = position;
        co_yield sr::New<OrvanEngine::WaitForFixedUpdate>();
    }
}

}  // namespace Game
