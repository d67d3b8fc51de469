// The tweens of a transform's position, scale and rotation.
#include "Kits/Panelkit/Tweens/TweenPosition.h"
#include "Kits/Panelkit/Tweens/TweenRotation.h"
#include "Kits/Panelkit/Tweens/TweenScale.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Transform.h"

namespace Panelkit {

void TweenPosition::OnUpdate(float value, bool) { OwnTransform().set_localPosition(Mix(from, to, value)); }

void TweenScale::OnUpdate(float value, bool) { OwnTransform().set_localScale(Mix(from, to, value)); }

void TweenRotation::OnUpdate(float value, bool) {
    OwnTransform().set_localRotation(OrvanEngine::Quaternion::Euler(Mix(from, to, value)));
}

}  // namespace Panelkit
