#include "Game/Tutorial/PlayKindDisplays.h"

#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Tutorial/TrackTutorial.h"

namespace Game {

void PlayKindSprite::Start() {
    const sr::Ref<TrackTutorial> state = TrackTutorial::get_Instance();
    if (Sprite == nullptr || state == nullptr) return;
    const int32_t kind = state->get_PlayKind();
    const StringRef name = kind == 1 ? NameForKind1 : kind == 2 ? NameForKind2 : NameForKind0;
    if (System::String::IsNullOrEmpty(name)) {
        Sprite->set_enabled(false);
        return;
    }
    Sprite->set_spriteName(name);
    Sprite->set_enabled(true);
}

}  // namespace Game
