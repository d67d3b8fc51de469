#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class MapStage;

// A figure standing on a stage's path: the carrier of a figure reward,
// placed by its stage at the reward's place along the path.
class MapWalker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MapWalker, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<MapStage>, stage);
    SR_NONSERIALIZED_FIELD(bool, placed) = false;
    SR_NONSERIALIZED_FIELD(float, pathPosition) = 0.f;
};

}  // namespace Game
