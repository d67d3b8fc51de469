#include "Game/Panels/PopBanner.h"

#include "Game/Audio/GameAudioManager.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

using OrvanEngine::Animation;
using OrvanEngine::Vector3;

void PopBanner::OnEnable() {
    if (TotalTime() > 0.f) {
        phase = Growing;
        phaseTime = growTime;
    } else {
        if (animations == nullptr) animations = GetComponentsInChildren<Animation>(true);
        for (int32_t i = 0; animations != nullptr && i < animations->Length(); ++i) {
            const sr::Ref<Animation>& animation = (*animations)[i];
            if (animation == nullptr) continue;
            animation->Stop();
            Panelkit::PanelkitTools::PlayAnimation(animation, true, false, true);
        }
    }
    if (sound != nullptr) soundTimer = soundDelay;
}

void PopBanner::Update() {
    const float dt = OrvanEngine::Time::get_deltaTime();
    if (phase == Idle && TotalTime() != 0.f) SetHeight(0.f);
    else StepPhase(dt);
    if (soundTimer > 0.f) {
        soundTimer -= dt;
        if (soundTimer <= 0.f && sound != nullptr) GameAudioManager::PlaySfx(sound, false);
    }
}

void PopBanner::StepPhase(float dt) {
    if (phase < Growing || phase > Shrinking) return;
    phaseTime -= dt;
    if (phaseTime > 0.f) {
        if (phase == Growing) SetHeight(1.f - phaseTime / growTime);
        if (phase == Shrinking) SetHeight(phaseTime / shrinkTime);
        return;
    }
    if (phase == Growing) {
        phase = Holding;
        phaseTime = holdTime;
        SetHeight(1.f);
    } else if (phase == Holding) {
        phase = Shrinking;
        phaseTime = shrinkTime;
    } else {
        phase = Done;
        get_gameObject()->SetActive(false);
    }
}

void PopBanner::SetHeight(float y) { get_transform()->set_localScale(Vector3(1.f, y, 1.f)); }

}  // namespace Game
