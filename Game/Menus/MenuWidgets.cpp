#include "Game/Menus/MenuWidgets.h"

#include <cmath>

#include "Game/Framework/EventBus.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

sr::Ref<sr::Array<int32_t>> ReviveOfferClock::GetMissionIds() {
    const sr::Ref<sr::Array<int32_t>> ids = missionIds;
    const int32_t count = ids != nullptr ? ids->Length() : 0;
    auto copy = sr::NewArray<int32_t>(count);
    for (int32_t k = 0; k < count; ++k) (*copy)[k] = (*ids)[k];
    return copy;
}

using OrvanEngine::Transform;

void RotationWobble::Capture() {
    baseRotation = get_transform()->get_localRotation();
    Active = true;
}

void RotationWobble::Stop() {
    Active = false;
    get_transform()->set_localRotation(baseRotation);
}

void RotationWobble::Update() {
    if (!Active) return;
    const float dt = Spinner::FrameTime(UseUnscaledTime);
    Phase = Phase + Speed * dt;
    const sr::Ref<Transform> transform = get_transform();
    transform->set_localRotation(baseRotation);
    transform->Rotate(std::sin(Phase.x) * Amplitude.x, std::sin(Phase.y) * Amplitude.y, std::sin(Phase.z) * Amplitude.z);
}

void PositionOffset::Apply() {
    const sr::Ref<Transform> transform = get_transform();
    if (!KeepBase) basePosition = transform->get_localPosition();
    transform->set_localPosition(basePosition + Offset);
}

void PositionOffset::Restore() { get_transform()->set_localPosition(basePosition); }

float Spinner::FrameTime(bool unscaled) {
    return unscaled ? UnscaledTime::get_DeltaTime() : OrvanEngine::Time::get_deltaTime();
}

void Spinner::Update() { get_transform()->Rotate(0.f, 0.f, (Reverse ? -Speed : Speed) * FrameTime(UseUnscaledTime)); }

void FixedSpinner::Update() { get_transform()->Rotate(0.f, 0.f, -60.f * Spinner::FrameTime(UseUnscaledTime)); }

void ReviveTimeout::Start() { EventBus::Listen<Events::TimeFreezeOn>(sr::Ref<System::Object>(this)); }

void ReviveTimeout::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void ReviveTimeout::OnTimeFreezeOn() {
    Accepted = true;
    ReviveOfferClock::MarkAccepted();
}

void ReviveTimeout::Restart() {
    Elapsed = 0.f;
    Accepted = false;
    StartCoroutine(TimerTask());
}

sr::Coro ReviveTimeout::TimerTask() {
    while (Elapsed < Duration) {
        Elapsed += OrvanEngine::Time::get_deltaTime();
        co_yield nullptr;
    }
    if (!Accepted) EventBus::Send<Events::ReviveTimedOut>();
}

}  // namespace Game
