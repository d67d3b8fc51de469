#pragma once
// The games at the top of a spring's flight, each holding the hero where he
// is until the track has been rebuilt for the landing, then asking for the
// descent. The tricks prompt a sequence of gestures, one window each; the
// targets are tapped as they fly up before the camera; the boss's aiming
// turns every gesture into an aim command for the boss and, once the aiming
// is over, plans the landing itself (perhaps in another theme). Each of
// those states has a header of its own; here is the switch they read.

#include "Game/Hero/SpringLaunchStates.h"
#include "Game/Framework/GameFlowManager.h"  // GameFlowState
#include "Game/Track/SpringServices.h"
#include "Game/Track/SpringTarget.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class TrackGenerator;

// The debug switch that also stops obstacles from being laid; while it is
// on, the flight's tricks answer themselves.
class SpawnSwitch : public System::Object {
    SR_CLASS(SpawnSwitch, System::Object);

public:
    SR_STATIC_FIELD(bool, Flag) = false;
};

}  // namespace Game
