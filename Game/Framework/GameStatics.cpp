#include "Game/Framework/GameStatics.h"

namespace Game {

sr::StaticResetList& GameStatics() {
    static sr::StaticResetList* list = new sr::StaticResetList;  // lives for the run
    return *list;
}

void ResetGameStatics() { GameStatics().Reset(); }

}  // namespace Game
