#include "Game/Scene/SceneComponents.h"

#include "Game/Track/RunObjectRegistry.h"

namespace Game {

void SplineRegistrant::Start() { RunObjectRegistry::Register(get_gameObject()); }

}  // namespace Game
