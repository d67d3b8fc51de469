#pragma once
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Opens its screen once, after game setting 26's number of runs (never
// while the setting is negative).
class RunCountScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RunCountScreen, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(bool, shown) = false;

    static bool get_Shown() { return shown; }
    static void set_Shown(bool value) { shown = value; }
    static void Open();
    static void TryOpen();
    static void SaveShown();
    static void LoadShown(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Start();
    void OnDestroy();
    void OnSaveRequested() { SaveShown(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadShown(root); }
};

}  // namespace Game
