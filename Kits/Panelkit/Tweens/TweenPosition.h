#pragma once
#include "Kits/Panelkit/Tweens/UITween.h"
#include "ScriptAPI/Vector3.h"

namespace Panelkit {

// Tweens its object's local position.
class TweenPosition : public UITween {
    SR_CLASS_IN("Panelkit", TweenPosition, UITween);

public:
    SR_FIELD(OrvanEngine::Vector3, from) = OrvanEngine::Vector3::get_zero();
    SR_FIELD(OrvanEngine::Vector3, to) = OrvanEngine::Vector3::get_zero();

protected:
    void OnUpdate(float value, bool isFinished) override;
};

}  // namespace Panelkit
