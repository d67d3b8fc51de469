#pragma once
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Opens its screen when the remote configuration switches the game off;
// the screen's button quits.
class RemoteStopScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RemoteStopScreen, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    SR_FIELD(StringRef, configSection);
    SR_FIELD(StringRef, configKey);
    SR_NONSERIALIZED_FIELD(bool, switchValue) = false;

    static void Open();
    void Quit();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnBeforeStateFlush);
    SR_METHOD(Quit);
    void Awake();
    void Start();
    void OnDestroy();
    void OnBeforeStateFlush();
};

}  // namespace Game
