#pragma once
#include "Kits/Panelkit/Tweens/UITween.h"

namespace Panelkit {

// Tweens the alpha of the widget on its object, or of its panel when the
// object has no widget.
class TweenAlpha : public UITween {
    SR_CLASS_IN("Panelkit", TweenAlpha, UITween);

public:
    SR_FIELD(float, from) = 1.0f;
    SR_FIELD(float, to) = 1.0f;

protected:
    void OnUpdate(float value, bool isFinished) override;
};

}  // namespace Panelkit
