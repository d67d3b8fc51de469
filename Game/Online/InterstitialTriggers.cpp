#include "Game/Online/InterstitialTriggers.h"

namespace Game {

void RepeatPlacementTrigger::OnEnable() {
    if ((Flags & kSeen) != 0 && placement != nullptr) placement->Show();
    Flags |= kSeen;
}

}  // namespace Game
