#include "Game/Boss/BossVisuals.h"

#include <cmath>

#include "Game/Boss/BossAimingAttack.h"
#include "Game/Boss/BossAnimator.h"
#include "Game/Tutorial/TutorialBossController.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void BossVisuals::Awake() {
    renderers = GetComponentsInChildren<OrvanEngine::Renderer>(true);
    for (const sr::Ref<OrvanEngine::Renderer>& renderer : *renderers) {
        const sr::Ref<System::String> name = renderer->get_gameObject()->get_name();
        if (name == sr::Str(Lane0LightName)) lane0Light = renderer;
        if (name == sr::Str(Lane2LightName)) lane2Light = renderer;
    }
    SetRenderersVisible(false);
    Visible = false;
    aimingAttack = GetComponent<BossAimingAttack>();
}

void BossVisuals::SetRenderersVisible(bool on) {
    for (const sr::Ref<OrvanEngine::Renderer>& renderer : *renderers)
        if (renderer != nullptr) renderer->set_enabled(on);
    shown = on;
}

void BossVisuals::PlayArmFlash() {
    if (aimingAttack == nullptr) return;
    if (aimingAttack->Side == 0) Play(lane0ArmParticles);
    if (aimingAttack->Side == 1) Play(lane2ArmParticles);
}

void BossVisuals::PlayGestureParticles(int32_t kind) {
    if (kind >= 0 && kind < gestureParticles->get_Count()) Play((*gestureParticles)[kind]);
}

void BossVisuals::Step(float unscaledDt) {
    if (Visible != shown) SetRenderersVisible(Visible);
    flashTimer -= unscaledDt;
    bool lane0 = shown, lane2 = shown;
    if (flashTimer > 0) {
        // Counted from the flash's start, so that it opens with the lights on.
        const float elapsed = flashDuration - flashTimer;
        const bool on = static_cast<int32_t>(std::floor(elapsed * flashFrequency * 2 + 1e-4f)) % 2 == 0;
        if (flashTarget != 1) lane0 = on;
        if (flashTarget != 0) lane2 = on;
    }
    if (lane0Light != nullptr) lane0Light->set_enabled(lane0);
    if (lane2Light != nullptr) lane2Light->set_enabled(lane2);
}

void BossVisuals::Update() { Step(UnscaledTime::get_DeltaTime()); }

}  // namespace Game
