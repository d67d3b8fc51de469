#include "Game/Framework/Hud/HudServices.h"

#include <string>

namespace Game {

sr::Ref<System::String> TrackZones::ZoneName(int32_t index) {
    if (names.get() == nullptr || index < 0 || index >= names->Length()) return nullptr;
    return (*names)[index];
}

}  // namespace Game
