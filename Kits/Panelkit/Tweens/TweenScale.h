#pragma once
#include "Kits/Panelkit/Tweens/UITween.h"
#include "ScriptAPI/Vector3.h"

namespace Panelkit {

// Tweens its object's local scale.
class TweenScale : public UITween {
    SR_CLASS_IN("Panelkit", TweenScale, UITween);

public:
    SR_FIELD(OrvanEngine::Vector3, from) = OrvanEngine::Vector3::get_one();
    SR_FIELD(OrvanEngine::Vector3, to) = OrvanEngine::Vector3::get_one();

protected:
    void OnUpdate(float value, bool isFinished) override;
};

}  // namespace Panelkit
