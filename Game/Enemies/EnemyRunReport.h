#pragma once
// The enemies' lines in a headless run's summary: each enemy the generator
// places ("enemies placed": its class, lane and track distance), each lane
// a stepping enemy steps into ("enemy steps") and each leap a leaping enemy
// starts ("enemy leaps": its track distance).
#include <cstdint>
#include <map>
#include <set>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class EnemyRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EnemyRunReport, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view PlacedKey = "enemies placed";
    static constexpr std::string_view StepsKey = "enemy steps";
    static constexpr std::string_view LeapsKey = "enemy leaps";

private:
    SR_METHOD(LateUpdate);
    void LateUpdate();

    struct Seen {
        int32_t lane = -1;
        bool leaping = false;
    };
    std::map<int32_t, Seen> seen;  // by the enemy's instance ID
};

// The tutorial's lines: each step as it starts ("tutorial steps": its index
// and kind), each step in which the boss showed ("boss shown": the step's
// index, once), each reticule the boss fires ("boss shots": its lane) and
// the frame of the sequence's end ("tutorial finished").
class TutorialRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TutorialRunReport, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view StepsKey = "tutorial steps";
    static constexpr std::string_view BossShownKey = "boss shown";
    static constexpr std::string_view FinishedKey = "tutorial finished";
    static constexpr std::string_view ShotsKey = "boss shots";

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnTutorialSequenceFinished);
    void Awake();
    void OnDestroy();
    void LateUpdate();
    void OnTutorialStepStarted(int32_t index);
    void OnTutorialSequenceFinished();

    std::set<int32_t> shownIn;
    int32_t shotsSeen = 0;
};

}  // namespace Game
