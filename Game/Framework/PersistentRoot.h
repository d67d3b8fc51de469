#pragma once
#include "Game/Framework/Singleton.h"

namespace Game {

// Marks the game's persistent root object: a restart keeps the first root
// object that carries one.
class PersistentRoot : public Singleton<PersistentRoot> {
    SR_CLASS(PersistentRoot, Singleton<PersistentRoot>);
};

}  // namespace Game
