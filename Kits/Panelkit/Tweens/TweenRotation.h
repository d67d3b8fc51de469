#pragma once
#include "Kits/Panelkit/Tweens/UITween.h"
#include "ScriptAPI/Vector3.h"

namespace Panelkit {

// Tweens its object's local rotation: Euler angles in degrees, mixed one by
// one (so 0 to 360 about z turns once round).
class TweenRotation : public UITween {
    SR_CLASS_IN("Panelkit", TweenRotation, UITween);

public:
    SR_FIELD(OrvanEngine::Vector3, from) = OrvanEngine::Vector3::get_zero();
    SR_FIELD(OrvanEngine::Vector3, to) = OrvanEngine::Vector3::get_zero();

protected:
    void OnUpdate(float value, bool isFinished) override;
};

}  // namespace Panelkit
