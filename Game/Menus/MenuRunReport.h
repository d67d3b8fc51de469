#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The menus' report in a headless run: each panel shown, as
// "PanelShown(key)" under "menu events" of the run summary and in the log
// with its frame.
class MenuRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuRunReport, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnPanelShown);
    void Awake();
    void OnDestroy();
    void OnPanelShown(const sr::Ref<System::Object>& key);
};

}  // namespace Game
