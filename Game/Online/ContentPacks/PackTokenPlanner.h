#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Track/SpawnableObject.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"

namespace Game {

// Where the track may place the next token. Its own instance, kept as it
// wakes.
class PackTokenPlanner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PackTokenPlanner, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, MinGap) = 10.f;
    SR_FIELD(float, MaxGap) = 500.f;
    SR_FIELD(float, DailyTolerance) = 100.f;
    SR_FIELD(float, NextDistance) = 100.f;
    SR_FIELD(int32_t, SpawnedThisRun) = 0;
    // The run distance and the lane (0 left to 2 right) of the last token
    // placed.
    SR_NONSERIALIZED_FIELD(float, LastPlacedAt) = 0.f;
    SR_NONSERIALIZED_FIELD(int32_t, LastPlacedLane) = 1;
    SR_STATIC_FIELD(sr::Ref<PackTokenPlanner>, Instance);

    // Asked and told by the template generator with a candidate's run
    // distance; no instance answers false.
    static bool ShouldSpawn(float distance);
    // A run is under way or asked for (the flow's state or the one it is
    // going to is the run's).
    static bool RunInPlay();
    static void NoteSpawned(float distance, int32_t lane = 1);
    void ScheduleNext(float distance);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnContentReady);
    SR_METHOD(OnRunEnded);
    // A new run's track is laid from the start; a run ended.
    void OnContentReady();
    void OnRunEnded() { SpawnedThisRun = 0; }
    bool Allows(float distance) const;
};

}  // namespace Game
