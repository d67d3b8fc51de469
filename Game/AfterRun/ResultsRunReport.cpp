#include "Game/AfterRun/ResultsRunReport.h"

#include "Game/AfterRun/PostRunSequencer.h"
#include "Game/AfterRun/ScoreTallySequence.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

void ResultsRunReport::Update() {
    if (!OrvanEngine::RunSummary::get_isRecording()) return;
    const sr::Ref<PostRunSequencer> sequencer = PostRunSequencer::get_Instance();
    if (sequencer == nullptr || sequencer->sequences == nullptr) return;
    auto* tally = dynamic_cast<ScoreTallySequence*>((*sequencer->sequences)[1].get());
    if (tally != nullptr && tally->scoreLabel != nullptr && tally->scoreLabel->get_gameObject()->get_activeInHierarchy()) {
        const sr::Ref<System::String> text = tally->scoreLabel->get_text();
        if (text != nullptr && (lastTally == nullptr || text != lastTally)) {
            OrvanEngine::RunSummary::Append(sr::Str("results tally"), text);
            lastTally = text;
        }
    }
    if (PostRunSequencer::get_ShowFinished()) OrvanEngine::RunSummary::Set(sr::Str("results finished"), 1.0);
}

}  // namespace Game
