#include "Game/Utilities/SceneComponents.h"

#include "Game/Track/RunObjectRegistry.h"

namespace Game {

void SplineRegistrant::Start() { RunObjectRegistry::Register(get_gameObject()); }

}  // namespace Game
