#pragma once
// Reports the social layer in the run summary and the log (each line with
// its frame): "social events" lists the Game Center sign-in (the player's
// alias) and each leaderboard page loaded (its key, whether the board had a
// score, its rows and the local player's row); "top scores" holds the kept
// scores after each run's final score.
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class SocialRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SocialRunReport, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnGameCenterLoggedIn);
    SR_METHOD(OnLeaderboardLoaded);
    SR_METHOD(OnRunScoreFinal);
    void OnGameCenterLoggedIn();
    void OnLeaderboardLoaded(sr::Ref<System::String> key, bool hasScores);
    void OnRunScoreFinal(int32_t board, int64_t score);
    static void Note(const std::string& line);
};

}  // namespace Game
