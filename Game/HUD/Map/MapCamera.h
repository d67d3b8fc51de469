#pragma once
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// The post-run map's camera as the map's decorations read it: its size
// ratio (the starting orthographic size over the current one) and whether
// it is gliding from one stage to the next; the drag controller takes it
// over by hand, handing it an offset to move by on its next frame.
class MapCamera : public Singleton<MapCamera> {
    SR_CLASS(MapCamera, Singleton<MapCamera>);

public:
    SR_FIELD(float, sizeRatio) = 1.f;
    SR_FIELD(bool, inTransition) = false;
    SR_NONSERIALIZED_FIELD(bool, manualControl) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, pendingOffset);

    void BeginManual() { manualControl = true; }
    void EndManual() { manualControl = false; }
    void SetPendingOffset(OrvanEngine::Vector3 offset) { pendingOffset = offset; }

    // 1 without a camera.
    static float CurrentSizeRatio();
    static bool InStageTransition();
    // A menu screen lies over the map or the camera glides between stages:
    // the map's small movers hold still.
    static bool IsMapBusy();
};

}  // namespace Game
