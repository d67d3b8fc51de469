// The components that act on a click ("Trigger").
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Kits/Panelkit/Tools/UIMessageTrigger.h"
#include "Kits/Panelkit/Tools/UIPlayAnimation.h"
#include "Kits/Panelkit/Tools/UIPlaySound.h"
#include "Kits/Panelkit/Tools/UITweenTrigger.h"
#include "Kits/Panelkit/Tweens/UITween.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Panelkit {

using namespace OrvanEngine;

void UIPlayAnimation::Trigger() {
    if (!get_enabled()) return;
    sr::Ref<Animation> animation = target != nullptr ? target : GetComponent<Animation>();
    PanelkitTools::PlayAnimation(animation, forward, enableFirst, disableAfterReverse);
}

int32_t UITweenTrigger::Play() {
    sr::Ref<GameObject> go = target != nullptr ? target : get_gameObject();
    auto tweens = includeChildren ? go->GetComponentsInChildren<UITween>(true) : go->GetComponents<UITween>();
    int32_t played = 0;
    for (int32_t i = 0; i < tweens->Length(); ++i) {
        const sr::Ref<UITween>& tween = (*tweens)[i];
        if (tween->group != tweenGroup) continue;
        tween->Play(forward);
        if (resetOnPlay) tween->ResetToBeginning();
        ++played;
    }
    return played;
}

void UITweenTrigger::Trigger() {
    if (get_enabled()) Play();
}

void UIPlaySound::Trigger() {
    if (get_enabled()) PanelkitTools::PlaySound(clip, volume, pitch);
}

void UIMessageTrigger::Trigger() {
    if (!get_enabled() || target == nullptr || method.get() == nullptr || method->Length() == 0) return;
    target->SendMessage(method, get_gameObject(), SendMessageOptions::NoReceiverRequired);
}

}  // namespace Panelkit
