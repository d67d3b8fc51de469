#pragma once
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Opens its screen once in the player's life, when the configuration has
// come or the game flushes its state, while switched on.
class FirstTimeScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FirstTimeScreen, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, showEnabled) = false;
    SR_STATIC_FIELD(bool, shown) = false;

    static bool get_Shown() { return shown; }
    static void set_Shown(bool value) { shown = value; }
    static bool Open();
    void CheckShow();
    static sr::Ref<System::Object> GetConfigEntry();
    static void LoadState(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnBeforeStateFlush);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Start();
    void OnDestroy();
    void OnConfigLoaded() { CheckShow(); }
    void OnBeforeStateFlush() { CheckShow(); }
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
};

}  // namespace Game
