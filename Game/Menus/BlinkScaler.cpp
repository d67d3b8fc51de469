#include "Game/Menus/BlinkScaler.h"

#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Random.h"

namespace Game {

float BlinkScaler::EaseOutExpo(float start, float end, float t) {
    return start + (end - start) * (1.f - OrvanEngine::Mathf::Pow(2.f, -10.f * t));
}

void BlinkScaler::Start() {
    timer = OrvanEngine::Random::Range(openWaitMin, openWaitMax) - firstWaitOffset;
    openness = 1;
    state = 0;
    speed = 1.f / stepDuration;
}

void BlinkScaler::ApplyBaseScale() { get_transform()->set_localScale(baseScale); }

void BlinkScaler::RequestClose() {
    if (timer <= 0) state = 1;
}

void BlinkScaler::RequestOpen() {
    if (timer <= 0) state = 3;
}

void BlinkScaler::ApplyHeight(float e) {
    get_transform()->set_localScale(OrvanEngine::Vector3(baseScale.x, e * baseScale.y, baseScale.z));
}

void BlinkScaler::Update() {
    const float delta = UnscaledTime::get_DeltaTime();
    timer -= delta;
    switch (state) {
    case 0:
        if (timer <= 0) state = 1;
        break;
    case 1: {
        openness = OrvanEngine::Mathf::Clamp(openness - speed * delta, 0.f, 1.f);
        float e = EaseOutExpo(0, 1, openness);
        if (e < 0.001f) {
            state = 2;
            timer = OrvanEngine::Random::Range(closedWaitMin, closedWaitMax);
            e = 0;
        }
        ApplyHeight(e);
        break;
    }
    case 2:
        if (timer <= 0) state = 3;
        break;
    case 3: {
        openness = OrvanEngine::Mathf::Clamp(openness + speed * delta, 0.f, 1.f);
        float e = EaseOutExpo(0, 1, openness);
        if (e > 0.999f) {
            state = 0;
            timer = OrvanEngine::Random::Range(openWaitMin, openWaitMax);
            e = 1;
        }
        ApplyHeight(e);
        break;
    }
    default:
        break;
    }
}

}  // namespace Game
