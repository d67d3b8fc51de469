#pragma once
// The special character (index 9) earned with tokens: the tracker counts
// the tokens collected in runs (saved) and, at 100, grants the character's
// store item once, selects the character and opens the token screen; the
// token the hero meets on the track waits, rises in, spins and bobs, and
// shrinks away when collected; a label writes the tokens' text.
#include <cstdint>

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

class CharacterTokenTracker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterTokenTracker, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kCharacter = 9;
    static constexpr int32_t kTokensNeeded = 100;

    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, Pool);
    SR_NONSERIALIZED_FIELD(int32_t, TokenCount) = 0;
    SR_NONSERIALIZED_FIELD(bool, Granted) = false;
    SR_NONSERIALIZED_FIELD(bool, SecondFlag) = false;
    SR_STATIC_FIELD(sr::Ref<CharacterTokenTracker>, Instance);

    static bool IsCharacter9Unlocked();
    // True when the character is unlocked; else the token screen's answer.
    static bool RequestCharacter9();
    static void AddToken();
    static void CheckGrant();
    static sr::Ref<PoolKit::SpawnPool> GetPool() { return Instance != nullptr ? Instance->Pool : nullptr; }
    // The counts the token texts show (none are shown).
    static int32_t GetShownCount() { return 0; }
    static int32_t GetShownTarget() { return 0; }
    static bool IsTokenFeatureOn() { return false; }
    void Save();
    void Load(const sr::Ref<SaveDataSection>& root);

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Awake();
    void Start();
    void Update() { CheckGrant(); }
    void OnDestroy();

private:
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnSaveRequested);
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { Load(root); }
    void OnSaveRequested() { Save(); }
    void Grant();
};

SR_ENUM_CLASS(CharacterTokenState, int32_t, "", Waiting = 0, Active = 1, Collected = 2, Done = 3);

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

class CharacterTokenLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterTokenLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, Label);

protected:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
