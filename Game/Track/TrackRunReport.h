#pragma once
// What the game's content carries for its boot: a report of the track host
// for a headless run.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Once the level is ready (after the theme states renewed), puts in the run
// summary what the track host holds: "track themes" lists each theme as
// "name=state", "track default piece" names the default piece's prefab
// ("none" without one), "track pool" the piece pool's name and "track theme
// states version" the version stamp of the stored states.
class TrackRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TrackRunReport, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnLevelReady);
    void OnLevelReady();
};

}  // namespace Game
