#pragma once
// The enemies' and the tutorial's tests: a log of the sequence's events in
// order, and steps made from a few values.
#include <string>
#include <vector>

#include "Game/Progress/StatEvents.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"

namespace gametest {

// "started 0", "ended 0", "finished": the sequence's events as they came.
class SequenceLog : public System::Object {
    SR_CLASS(SequenceLog, System::Object);

public:
    static std::vector<std::string>& Events() {
        static std::vector<std::string> events;
        return events;
    }
    static void Listen() {
        Events().clear();
        const sr::Ref<System::Object> log = sr::New<SequenceLog>();
        for (std::string_view name :
             {Game::EventName(Game::Events::TutorialStepStarted), Game::EventName(Game::Events::TutorialStepEnded), Game::EventName(Game::Events::TutorialSequenceFinished)})
            Game::EventBus::AddListener(name, log);
    }
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnTutorialStepEnded);
    SR_METHOD(OnTutorialSequenceFinished);
    void OnTutorialStepStarted(int32_t index) { Events().push_back("started " + std::to_string(index)); }
    void OnTutorialStepEnded(int32_t index) { Events().push_back("ended " + std::to_string(index)); }
    void OnTutorialSequenceFinished() { Events().push_back("finished"); }
};

inline sr::Ref<Game::SequenceStep> MakeStep(Game::StepKind kind, float distance = 0, float duration = 10.f,
                                            int32_t branch = 0, bool enabled = true) {
    auto step = sr::New<Game::SequenceStep>();
    step->kind = kind;
    step->distance = distance;
    step->duration = duration;
    step->bossBranch = branch;
    step->enabled = enabled;
    return step;
}

}  // namespace gametest
