#pragma once
#include <cstdint>
#include <string>

#include "Game/Framework/Singleton.h"
#include "Game/Save/SaveDataSection.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Real seconds of play: since the last restart and over the game's
// lifetime (kept in the save data).
class PlayTimeTracker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PlayTimeTracker, OrvanEngine::ScriptBehaviour);

public:

    SR_NONSERIALIZED_FIELD(float, CurrentPlayTime) = 0.f;
    SR_NONSERIALIZED_FIELD(float, TotalTime) = 0.f;

    void ResetCurrentPlayTime() { CurrentPlayTime = 0.f; }
    void StoreTotal();
    void LoadTotal(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnPlayTimeRestart);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Start();
    void Update();
    void OnDestroy();
    void OnApplicationPause(bool paused);
    void OnPlayTimeRestart() { ResetCurrentPlayTime(); }
    void OnRunStarted() { ResetCurrentPlayTime(); }
    void OnSaveRequested() { StoreTotal(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadTotal(root); }
};

}  // namespace Game
