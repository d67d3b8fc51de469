#pragma once
// What the environment's scenery shows, for a headless run: every frame
// (late) the run summary gets "scenery combined" (the merged meshes under
// posts as "name:vertices" and how many source renderers are still on),
// "scenery fan" (the fan's turn about its forward axis, whole degrees),
// "scenery sign" (the sign scroller's offset in hundredths) and "scenery
// banner" (whether the gate trigger raised it) and "scenery water" (the
// pool's effective mode and for how many cameras it has a reflection
// camera, "mode 1 for 1 camera").
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class SceneryRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SceneryRunReport, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, posts);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, fan);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, sign);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, banner);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, water);

protected:
    SR_METHOD(LateUpdate);
    void LateUpdate();
};

}  // namespace Game
