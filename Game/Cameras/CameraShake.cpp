#include "Game/Cameras/CameraShake.h"

#include <cmath>

#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector2;
using OrvanEngine::Vector3;

void CameraShake::Shake(float strength) {
    if (Instance != nullptr) Instance->ShakeSelf(strength);
}

void CameraShake::ShakeWith(float strength, float frequencyX, float frequencyY, float amplitudeX, float amplitudeY) {
    if (Instance != nullptr)
        Instance->ShakeSelfWith(strength, Vector2(frequencyX, frequencyY), Vector2(amplitudeX, amplitudeY));
}

void CameraShake::ShakeSelfWith(float value, Vector2 frequencies, Vector2 amplitudes) {
    set_enabled(true);
    strength = value;
    activeFrequency = frequencies;
    activeAmplitude = amplitudes;
    elapsed = 0;
}

void CameraShake::StopShake() {
    set_enabled(false);
    get_transform()->set_localPosition(Vector3::get_zero());
}

void CameraShake::Update() {
    elapsed += OrvanEngine::Time::get_deltaTime();
    strength = OrvanEngine::Mathf::SmoothDamp(strength, 0.f, strengthVelocity, smoothTime);
    if (strength < kStopStrength) {
        StopShake();
        return;
    }
    constexpr float kTwoPi = 2 * 3.1415927f;
    const float x = strength * std::sin(kTwoPi * elapsed * activeFrequency.x) * activeAmplitude.x;
    const float y = strength * std::sin(kTwoPi * elapsed * activeFrequency.y) * activeAmplitude.y;
    const sr::Ref<OrvanEngine::Transform> transform = get_transform();
    transform->set_localPosition(transform->TransformDirection(Vector3(x, y, 0)));
}

}  // namespace Game
