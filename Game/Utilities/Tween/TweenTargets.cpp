// Start and end values and the per-kind application.
#include "Game/Utilities/Tween/TweenEngine.h"

namespace Game {

// No kind captures its values yet: the tween binds no application.
void TweenEngine::GenerateTargets() {}

}  // namespace Game
