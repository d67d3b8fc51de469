#pragma once
#include <cstdint>

#include "Game/Online/ContentPacks/CharacterTokens.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Track/SpawnableObject.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class CharacterToken : public SpawnableObject {
    SR_CLASS(CharacterToken, SpawnableObject);

public:
    using EffectArray = sr::Array<sr::Ref<OrvanEngine::ParticleSystem>>;
    static constexpr float kRamp = 0.35f;
    static constexpr float kRise = 20.f;

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, Visual);
    SR_FIELD(sr::Ref<OrvanEngine::Collider>, HitCollider);
    SR_FIELD(float, SpinSpeed) = 200.f;
    SR_FIELD(sr::Ref<EffectArray>, Effects);
    SR_NONSERIALIZED_FIELD(float, Delay) = 0.f;
    SR_NONSERIALIZED_FIELD(float, Life) = 0.f;
    SR_NONSERIALIZED_FIELD(float, Duration) = 0.f;
    SR_NONSERIALIZED_FIELD(CharacterTokenState, State) = CharacterTokenState::Waiting;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, BasePosition);
    SR_NONSERIALIZED_FIELD(float, Angle) = 0.f;

    void Begin(float delay, float duration);
    void Collect();
    bool IsActive() const { return State == CharacterTokenState::Active; }
    bool IsDone() const { return State == CharacterTokenState::Done; }
    // One frame of the given length.
    void Step(float deltaTime);

protected:
    SR_METHOD(Update);
    void Update();

private:
    void SetShown(bool shown);
    void PlaceActive();
    void PlaceCollected();
    void ApplyVisual(float scale);
};

}  // namespace Game
