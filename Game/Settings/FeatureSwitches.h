#pragma once
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Two process-wide switches kept in the save data: the alternate mode of a
// player whose save shows earlier play (decided once, frozen by the first
// save that stores it) and the suppression of advertising (a bought ad
// removal, stored on every save).
class FeatureSwitches : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FeatureSwitches, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(bool, AlternateMode) = false;
    SR_STATIC_FIELD(bool, AdsSuppressed) = false;

    static bool get_AlternateMode() { return AlternateMode; }
    static bool get_AdsSuppressed() { return AdsSuppressed; }
    static void set_AdsSuppressed(bool value) { AdsSuppressed = value; }
    static void EnableAlternateMode() { AlternateMode = true; }
    // Reads both switches from the loaded save's root section.
    static void Load(const sr::Ref<SaveDataSection>& section);
    // Writes them as the save data is about to be written.
    void Save();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void OnDestroy();
    void OnSaveRequested() { Save(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { Load(root); }
};

}  // namespace Game
