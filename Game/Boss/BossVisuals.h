#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class BossAimingAttack;

// The boss's lane lights flash, its particles fire, its renderers show.
class BossVisuals : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(BossVisuals, OrvanEngine::ScriptBehaviour);

public:
    using RendererArray = sr::Array<sr::Ref<OrvanEngine::Renderer>>;
    using ParticleList = System::Collections::Generic::List<sr::Ref<OrvanEngine::ParticleSystem>>;
    static constexpr std::string_view Lane0LightName = "LaneLight0";
    static constexpr std::string_view Lane2LightName = "LaneLight2";

    SR_NONSERIALIZED_FIELD(sr::Ref<RendererArray>, renderers);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Renderer>, lane0Light);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Renderer>, lane2Light);
    SR_NONSERIALIZED_FIELD(sr::Ref<BossAimingAttack>, aimingAttack);
    SR_NONSERIALIZED_FIELD(bool, shown) = true;
    SR_NONSERIALIZED_FIELD(float, flashTimer) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, flashTarget) = 2;
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, shotParticles);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, lane0ArmParticles);
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, lane2ArmParticles);
    SR_FIELD(sr::Ref<ParticleList>, gestureParticles);
    SR_FIELD(float, flashFrequency) = 8.f;
    SR_FIELD(float, flashDuration) = 0.5f;
    SR_FIELD(sr::Ref<OrvanEngine::ParticleSystem>, extraParticles);
    SR_NONSERIALIZED_FIELD(bool, Visible) = false;

    BossVisuals() : gestureParticles(ParticleList::New()) {}

    void SetRenderersVisible(bool on);
    void StartFlash(int32_t target) {
        flashTimer = flashDuration;
        flashTarget = target;
    }
    void PlayShotParticles() { Play(shotParticles); }
    void PlayExtraParticles() { Play(extraParticles); }
    void PlayArmFlash();
    void PlayGestureParticles(int32_t kind);
    // One frame with the unscaled frame time.
    void Step(float unscaledDt);

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();
    static void Play(const sr::Ref<OrvanEngine::ParticleSystem>& particles) {
        if (particles != nullptr) particles->Play();
    }
};

}  // namespace Game
