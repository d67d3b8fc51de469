#include "Game/GameImage.h"

#include "Game/Framework/GameStatics.h"
#include "Game/Framework/ImageProbes.h"
#include "Game/Framework/Singleton.h"

namespace Game {

sr::Image* RegisterImage_Game() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("Game");
        i->AddClass(detail::SingletonDefinitionClass());
        // The image's probe classes.
        AddGameClass<GameImageProbe>(i);
        AddGameClass<GameKeptSingleton>(i);
        AddGameClass<GameSingletonReader>(i);
        AddGameClass<GameSpareProbe>(i);
        return i;
    }();
    return image;
}

}  // namespace Game
