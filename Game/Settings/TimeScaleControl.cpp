#include "Game/Settings/TimeScaleControl.h"

#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

void TimeScaleControl::StepUp() {
    factor0 = factor0 + kStep;
    factor0 = OrvanEngine::Mathf::Clamp(factor0, 0.f, kMaxSpeed);
}

void TimeScaleControl::StepDown() {
    factor0 = factor0 - kStep;
    factor0 = OrvanEngine::Mathf::Clamp(factor0, 0.f, kMaxSpeed);
}

void TimeScaleControl::Apply() { OrvanEngine::Time::set_timeScale(get_Product()); }

}  // namespace Game
