// A tween's life: waking, and the callbacks it sends.
#include "Game/Utilities/Tween/TweenEngine.h"

namespace Game {

void TweenEngine::Awake() { ReadArguments(); }

// The callbacks are not sent yet: the per-frame run and its messages come
// with the life cycle.
void TweenEngine::SendCallback(sr::Ref<System::String>) {}

}  // namespace Game
