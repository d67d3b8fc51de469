#include "Game/AfterRun/PostRunSequences.h"

#include <cmath>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/RivalTracker.h"
#include "Game/Framework/Names.h"
#include "Game/AfterRun/PostRunServices.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Panels/PanelServices.h"  // Loadout
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace {

sr::Ref<SessionState> Session() { return SessionState::get_Instance(); }
int64_t Score() { return Session() != nullptr ? Session()->GetValueA() : 0; }

}  // namespace

// --- The prompt hold

void PromptSequence::Begin() {
    StepSequence::Begin();
    promptClosed = false;
    if (PromptWanted()) {
        current = Step(&PromptSequence::WaitForPrompt);
        PlayClip(clip);
    } else {
        current = nullptr;
    }
}

bool PromptSequence::PromptWanted() {
    if (Session() != nullptr && Session()->GetFlagA() && ResultsPrompts::Accepts(kNewBestPrompt)) return true;
    const sr::Ref<RivalEntry> rival = RivalTracker::get_TopRival();
    return rival.get() != nullptr && rival->score < Score() && ResultsPrompts::Accepts(kRivalPrompt);
}

bool PromptSequence::WaitForPrompt(float) {
    if (promptClosed) current = Step(&PromptSequence::Done);
    return false;
}

// --- The score tally

// --- The progress panel

// --- The leaderboard badge

// --- The finale

void FinaleSequence::Begin() {
    StepSequence::Begin();
    current = Step(&FinaleSequence::FindObject);
}

bool FinaleSequence::FindObject(float) {
    if (finaleObject == nullptr) finaleObject = Find(Names::ResultsFinale);
    current = Step(&FinaleSequence::PlayFinale);
    return false;
}

bool FinaleSequence::PlayFinale(float) {
    Play(finaleObject);
    PlayClip(clip);
    return true;
}

}  // namespace Game
