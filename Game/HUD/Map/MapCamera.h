#pragma once
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The post-run map's camera as the map's decorations read it: its size
// ratio (the starting orthographic size over the current one) and whether
// it is gliding from one stage to the next.
class MapCamera : public Singleton<MapCamera> {
    SR_CLASS(MapCamera, Singleton<MapCamera>);

public:
    SR_FIELD(float, sizeRatio) = 1.f;
    SR_FIELD(bool, inTransition) = false;

    // 1 without a camera.
    static float CurrentSizeRatio();
    static bool InStageTransition();
};

}  // namespace Game
