#pragma once
#include "Game/Hero/CharacterMotion.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Rings/Trails/TrailServices.h"  // TransformPose
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class CharacterMotionStateMachine;

// What a state sees of the hero in one frame; copied into every call.
struct CharacterMotionContext {
    SR_STRUCT(CharacterMotionContext);

public:
    SR_FIELD(sr::Ref<SplineTracker>, Tracker);  // may be null
    SR_FIELD(sr::Ref<CharacterMotionStateMachine>, Machine);
    SR_FIELD(TransformPose, Pose);  // the hero's pose before this frame's motion
    SR_FIELD(sr::Ref<CharacterMotion>, Motion);
    SR_FIELD(sr::Ref<CharacterPathController>, PathController);
    SR_FIELD(bool, FallWhenDone) = false;  // a state ending in the air falls
    SR_FIELD(bool, HoldAltitude) = false;  // a jump stays at its apex
};

}  // namespace Game
