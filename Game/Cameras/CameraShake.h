#pragma once
// Shakes its own object's local position: two sine waves, one per screen
// axis, scaled by a strength that decays smoothly to zero; then it switches
// itself off at the rest position.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

class CameraShake : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CameraShake, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float kStopStrength = 0.00001f;

    SR_FIELD(OrvanEngine::Vector2, frequency);
    SR_FIELD(OrvanEngine::Vector2, amplitude);
    SR_FIELD(float, smoothTime) = 1.f;
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(float, strength) = 0;
    SR_NONSERIALIZED_FIELD(float, strengthVelocity) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, activeFrequency);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector2, activeAmplitude);
    SR_STATIC_FIELD(sr::Ref<CameraShake>, Instance);

    static sr::Ref<CameraShake> get_Instance() { return Instance; }
    static void set_Instance(const sr::Ref<CameraShake>& value) { Instance = value; }
    // Both do nothing without a live instance.
    static void Shake(float strength);
    static void ShakeWith(float strength, float frequencyX, float frequencyY, float amplitudeX, float amplitudeY);
    void ShakeSelf(float strength) { ShakeSelfWith(strength, frequency, amplitude); }
    void ShakeSelfWith(float strength, OrvanEngine::Vector2 frequencies, OrvanEngine::Vector2 amplitudes);
    void StopShake();

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start() { Instance = sr::Ref<CameraShake>(this); }
    void Update();
};

}  // namespace Game
