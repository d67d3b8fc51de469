#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Reports the results screen in the run summary of a headless run:
// "results tally" each new value of the score tally's label, in order, and
// "results finished" 1 once a show has finished.
class ResultsRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ResultsRunReport, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Update);
    void Update();

private:
    SR_PRIVATE_FIELD(sr::Ref<System::String>, lastTally);
};

}  // namespace Game
