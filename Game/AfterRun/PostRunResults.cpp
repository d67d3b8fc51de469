#include "Game/AfterRun/PostRunResults.h"

#include <string>

#include "Game/Progress/RunStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/NumberFormatter.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

void PostRunResults::OnEnable() {
    EventBus::Listen<Events::RunEnded>(sr::Ref<System::Object>(this));
    Refresh();
}

void PostRunResults::OnDisable() { EventBus::Unlisten<Events::RunEnded>(sr::Ref<System::Object>(this)); }

void PostRunResults::Refresh() {
    const int64_t score = SessionState::get_Instance() != nullptr ? SessionState::GetScore() : 0;
    const int32_t rings = RunStats::get_RingsBanked();
    if (scoreLabel != nullptr) scoreLabel->set_text(NumberFormatter::Format(score));
    if (ringsLabel != nullptr) ringsLabel->set_text(NumberFormatter::Format(rings));
    OrvanEngine::RunSummary::Set(sr::Str("post-run panel"),
                                 sr::Str("score " + std::to_string(score) + ", rings " + std::to_string(rings)));
}

}  // namespace Game
