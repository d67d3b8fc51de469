#pragma once
#include <cstdint>
#include <string_view>
#include <string>

#include "Game/Framework/Singleton.h"
#include "Game/Save/SaveDataSection.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The play-time event and its parameters.
namespace PlayTimeReport {
inline constexpr std::string_view Event = "PlayTime";
inline constexpr std::string_view EventIdParam = "visitEvent";
inline constexpr std::string_view VisitParam = "visit";
inline constexpr std::string_view CurrentSecondsParam = "runSeconds";
inline constexpr std::string_view TotalSecondsParam = "totalSeconds";
inline constexpr std::string_view StatAParam = "stat93";
inline constexpr std::string_view StatBParam = "stat77";
}  // namespace PlayTimeReport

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
    // The play-time event, at each run's end: this visit (the launch count)
    // and the event's number within it, the seconds of the run and of the
    // game's lifetime, the players' two time figures (statistics 93 and 77).
    void ReportPlayTime();
    SR_NONSERIALIZED_FIELD(int32_t, reportsThisVisit) = 0;

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnPlayTimeRestart);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnRunEnded);
    void Start();
    void Update();
    void OnDestroy();
    void OnApplicationPause(bool paused);
    void OnPlayTimeRestart() { ResetCurrentPlayTime(); }
    void OnRunStarted() { ResetCurrentPlayTime(); }
    void OnSaveRequested() { StoreTotal(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadTotal(root); }
    void OnRunEnded() { ReportPlayTime(); }
};

}  // namespace Game
