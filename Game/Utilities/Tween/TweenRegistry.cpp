// The registry of live tweens: discarding and conflicts.
#include "Game/Utilities/Tween/TweenEngine.h"

namespace Game {

// No conflict check yet: tweens of one kind on one object run side by side.
void TweenEngine::ResolveConflicts() {}

}  // namespace Game
