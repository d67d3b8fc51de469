#pragma once
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Opens a named screen when a configuration switch is on, once per run of
// the game, and again after a start only when the switch was off at the
// last save.
class ConfigGatedScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ConfigGatedScreen, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    SR_FIELD(StringRef, screenName);
    SR_FIELD(StringRef, configSection);
    SR_FIELD(StringRef, configKey);
    SR_FIELD(StringRef, saveKey);
    SR_NONSERIALIZED_FIELD(bool, shown) = false;
    SR_NONSERIALIZED_FIELD(bool, switchValue) = false;

    void LoadState(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnBeforeStateFlush);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Start();
    void OnDestroy();
    void OnBeforeStateFlush();
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
};

}  // namespace Game
