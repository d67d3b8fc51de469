#include "Game/Online/ContentPacks/CharacterToken.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Online/ContentPacks/CharacterTokenTracker.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

void CharacterToken::SetShown(bool shown) {
    if (Visual != nullptr) Visual->SetActive(shown);
    if (HitCollider != nullptr) HitCollider->set_enabled(shown);
}

void CharacterToken::Begin(float delay, float duration) {
    Delay = delay;
    Life = Duration = duration;
    State = CharacterTokenState::Waiting;
    BasePosition = get_transform()->get_localPosition();
    Angle = OrvanEngine::Random::Range(0.f, 360.f);
    SetShown(false);
    if (Effects.get() != nullptr)
        for (const auto& effect : *Effects)
            if (effect != nullptr) {
                effect->Stop();
                effect->Clear();
            }
}

void CharacterToken::Collect() {
    Life = 1.f;
    State = CharacterTokenState::Collected;
    if (HitCollider != nullptr) HitCollider->set_enabled(false);
    BasePosition = get_transform()->get_localPosition();
    if (Effects.get() != nullptr)
        for (const auto& effect : *Effects)
            if (effect != nullptr) effect->Stop();
    if (!CharacterTokenTracker::IsCharacter9Unlocked()) CharacterTokenTracker::AddToken();
}

void CharacterToken::Update() { Step(OrvanEngine::Time::get_deltaTime()); }

void CharacterToken::Step(float deltaTime) {
    Angle += SpinSpeed * deltaTime;
    switch (State) {
        case CharacterTokenState::Waiting:
            Delay -= deltaTime;
            if (Delay <= 0.f) {
                SetShown(true);
                State = CharacterTokenState::Active;
                PlaceActive();
                if (Effects.get() != nullptr)
                    for (const auto& effect : *Effects)
                        if (effect != nullptr) effect->Play();
            }
            return;
        case CharacterTokenState::Active:
            Life = std::max(0.f, Life - deltaTime);
            PlaceActive();
            break;
        case CharacterTokenState::Collected:
            Angle += 3.f * SpinSpeed * deltaTime;
            Life = std::max(0.f, Life - 2.f * deltaTime);
            PlaceCollected();
            break;
        case CharacterTokenState::Done:
            return;
    }
    if (Life <= 0.f) {
        SetShown(false);
        State = CharacterTokenState::Done;
    }
}

void CharacterToken::ApplyVisual(float scale) {
    if (Visual == nullptr) return;
    const sr::Ref<OrvanEngine::Transform> visual = Visual->get_transform();
    visual->set_localRotation(OrvanEngine::Quaternion::AngleAxis(Angle, OrvanEngine::Vector3(0, 1, 0)));
    visual->set_localScale(OrvanEngine::Vector3(scale, scale, scale));
}

void CharacterToken::PlaceActive() {
    float y = BasePosition.y;
    if (Life > Duration - kRamp) {
        const float t = OrvanEngine::Mathf::Clamp01(1.f - (Life - (Duration - kRamp)) / kRamp);
        y -= kRise * (1.f - std::sin(t * kPi / 2.f));
    }
    if (Life < kRamp) {
        const float t = OrvanEngine::Mathf::Clamp01(Life / kRamp);
        y += kRise * (1.f - std::sin(t * kPi / 2.f));
    }
    get_transform()->set_localPosition(OrvanEngine::Vector3(BasePosition.x, y, BasePosition.z));
    ApplyVisual(1.f);
}

void CharacterToken::PlaceCollected() {
    const OrvanEngine::Vector3 p =
        OrvanEngine::Vector3::Lerp(OrvanEngine::Vector3(0, 1, 0), BasePosition, OrvanEngine::Mathf::SmoothStep(0, 1, Life));
    get_transform()->set_localPosition(OrvanEngine::Vector3(p.x, p.y + std::sin(Life * kPi), p.z));
    ApplyVisual(Life * 0.75f + 0.25f);
}

}  // namespace Game
