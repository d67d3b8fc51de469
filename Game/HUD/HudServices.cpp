#include "Game/HUD/HudServices.h"

#include <string>

#include "Game/Boosts/BoostMeter.h"

namespace Game {

float MeterState::get_Fill() const {
    const sr::Ref<BoostMeter> boost = BoostMeter::get_Instance();
    return boost != nullptr ? boost->get_Level() : fill;
}

sr::Ref<System::String> TrackZones::ZoneName(int32_t index) {
    if (names.get() == nullptr || index < 0 || index >= names->Length()) return nullptr;
    return (*names)[index];
}

}  // namespace Game
