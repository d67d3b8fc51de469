#pragma once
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

}  // namespace Game
