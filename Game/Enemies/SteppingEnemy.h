#pragma once
// The enemies that stand on the track and step from lane to lane on one
// shared beat, so the player can read their rhythm; they stop once the
// hero comes near. The spiked one turns to face its way before a step and
// turns back towards the hero once it stops.
#include <cstdint>

#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/LaneSteppingEnemy.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class SteppingEnemy : public LaneSteppingEnemy {
    SR_CLASS(SteppingEnemy, LaneSteppingEnemy);
    SR_ATTRIBUTE(sr::Attr<OrvanEngine::ComponentMenuPathAttribute>(sr::Str("Game/Enemies/SteppingEnemy")));

public:
    SR_FIELD(sr::Ref<System::String>, waitAnimation);
    SR_FIELD(sr::Ref<System::String>, warnAnimation);

    void Restart() override;

private:
    sr::Coro StepRoutine();
};

}  // namespace Game
