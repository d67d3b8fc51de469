#include "Game/Audio/AudioRegistration.h"

#include "Game/Audio/ButtonSound.h"
#include "Game/Audio/GameAudioManager.h"
#include "Game/Audio/MusicDirector.h"
#include "Game/Audio/MusicPlayer.h"
#include "Game/Audio/SfxSequence.h"
#include "Game/Framework/GameStatics.h"

namespace Game {

void RegisterAudioClasses(sr::Image* i) {
    AddGameClass<PooledSfxState>(i);
    AddGameClass<GameAudioManager>(i);
    AddGameClass<SfxSequence>(i);
    AddGameClass<SingleSfxPlayer>(i);
    AddGameClass<MusicPlayer>(i);
    AddGameClass<MusicDirector>(i);
    // Button sounds.
    i->Add<ButtonSoundTrigger>();
    AddGameClass<ButtonSound>(i);
    AddGameClass<ButtonSoundRandom>(i);
}

}  // namespace Game
