#include "Game/AfterRun/ScoreTallySequence.h"

#include <cmath>

#include "Game/AfterRun/PostRunSequences.h"
#include "Game/AfterRun/PostRunServices.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/HUD/RivalTracker.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Panels/PanelServices.h"  // Loadout
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Texts/NumberFormatter.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace {

sr::Ref<SessionState> TallySession() { return SessionState::get_Instance(); }
int64_t TallyScore() { return TallySession() != nullptr ? TallySession()->GetValueA() : 0; }
// The score to beat: the best score, this run's included (0 without a
// session); once the run is the best, the best before it is the one to pass.
int64_t TallyScoreToBeat() { return TallySession() != nullptr ? TallySession()->BestScore : 0; }

int64_t BestBeforeRun() { return TallySession() != nullptr ? TallySession()->PreviousBest : 0; }
bool OwnsBoosterA() {
    return PowerupGenerator::GetCount(ScoreTallySequence::kBoosterRow,
                                                CharacterSelection::get_CurrentCharacter()) > 0;
}

void SetText(const sr::Ref<Panelkit::UILabel>& label, const sr::Ref<System::String>& text) {
    if (label != nullptr) label->set_text(text);
}

}  // namespace

ClipRef ScoreTallySequence::Clip(int32_t slot) {
    return clips != nullptr && slot < clips->Length() ? (*clips)[slot] : nullptr;
}

void ScoreTallySequence::SetClip(int32_t slot, const ClipRef& clip) {
    if (clips == nullptr) clips = sr::Array<ClipRef>::New(kClipCount);
    (*clips)[slot] = clip;
}

int32_t ScoreTallySequence::CounterE() { return RunStats::get_RingsBanked(); }

void ScoreTallySequence::Begin() {
    StepSequence::Begin();
    proceed = false;
    flags = 0;
    newBestReached = false;
    current = Step(&ScoreTallySequence::Setup);
}

bool ScoreTallySequence::Setup(float) {
    if (tapTarget == nullptr) tapTarget = Find(Names::ResultsTapTarget);
    if (endObject == nullptr) endObject = Find(Names::ResultsEnd);
    header = Find(Names::ResultsHeader);
    labels = Find(Names::ResultsLabels);
    bonusPanel = Find(Names::ResultsBonusPanel);
    scoreRow = Find(Names::ResultsScoreRow);
    multiplierRow = Find(Names::ResultsMultiplierRow);
    boosterRow = Find(Names::ResultsBoosterRow);
    bonusObject = Find(Names::ResultsBonus);
    newBestObject = Find(Names::ResultsNewBest);
    boosterA = Find(Names::ResultsBoosterA);
    boosterB = Find(Names::ResultsBoosterB);
    boosterBoth = Find(Names::ResultsBoosterBoth);
    counterObject = Find(Names::ResultsBoosterCounter);
    if (OwnsBoosterA()) flags |= kBoosterA;
    if (RunStats::doublerOfferGranted) flags |= kBoosterB;
    RunStats::doublerOfferGranted = false;
    current = Step(&ScoreTallySequence::Intro);
    return false;
}

bool ScoreTallySequence::Intro(float) {
    Play(tapTarget);
    PlayClip(Clip(kRevealClip));
    current = Step(&ScoreTallySequence::BuildLabels);
    return false;
}

bool ScoreTallySequence::BuildLabels(float) {
    auto label = [this](std::string_view name) -> sr::Ref<Panelkit::UILabel> {
        const GameObjectRef found = FindUnder(labels, name);
        return found != nullptr ? found->GetComponent<Panelkit::UILabel>() : nullptr;
    };
    auto widget = [this](std::string_view name) -> sr::Ref<Panelkit::UIWidget> {
        const GameObjectRef found = FindUnder(labels, name);
        return found != nullptr ? found->GetComponent<Panelkit::UIWidget>() : nullptr;
    };
    scoreLabel = label(Names::ResultsScoreLabel);
    bonusLabel = label(Names::ResultsBonusLabel);
    multiplierLabel = label(Names::ResultsMultiplierLabel);
    boosterLabel = label(Names::ResultsBoosterLabel);
    scoreCounter = widget(Names::ResultsScoreCounter);
    bonusCounter = widget(Names::ResultsBonusCounter);
    SetText(scoreLabel, sr::Str(Names::ResultsZeroText));
    SetText(bonusLabel, sr::Str(Names::ResultsZeroText));
    const int64_t score = TallyScore();
    rate = static_cast<float>(score);
    tally = fraction = 0;
    toBeat = static_cast<float>(score < TallyScoreToBeat() ? TallyScoreToBeat() : BestBeforeRun());
    SetText(multiplierLabel,
            System::String::Concat(sr::Str(Names::ResultsMultiplierPrefix),
                                   System::Int32::ToString(TallySession() != nullptr ? TallySession()->Multiplier : 1)));
    if (scoreCounter != nullptr) scoreCounter->set_enabled(true);
    if (bonusCounter != nullptr) bonusCounter->set_enabled(true);
    float value = static_cast<float>(CounterE());
    if ((flags & kBoosterA) != 0) value *= 0.5f;
    if ((flags & kBoosterB) != 0) value *= 0.5f;
    ShowBooster(value);
    current = Step(&ScoreTallySequence::Reveal);
    return false;
}

void ScoreTallySequence::ShowBooster(float value) {
    boosterValue = value;
    SetText(boosterLabel, NumberFormatter::Format(static_cast<int64_t>(value)));
}

bool ScoreTallySequence::Reveal(float) {
    Play(header);
    if (OwnsBoosterA() || bonusPanel == nullptr) {
        if (bonusCounter != nullptr) bonusCounter->get_gameObject()->SetActive(false);
    } else {
        Play(bonusPanel);
    }
    Play(scoreRow);
    Play(multiplierRow);
    Play(boosterRow);
    current = Step(&ScoreTallySequence::WaitForTap);
    return false;
}

// Once the tap is taken its prompt goes: the count, its end and the panels
// after it take the screen's lower half, where "TAP TO COUNT" would stay
// under them.
bool ScoreTallySequence::WaitForTap(float) {
    if ((flags & kTapped) == 0) return false;
    if ((flags & kTapPromptTaken) == 0) {
        Play(tapTarget, false);
        flags |= kTapPromptTaken;
    }
    WaitThen(Step(&ScoreTallySequence::Tally));
    return false;
}

bool ScoreTallySequence::Tally(float dt) {
    if ((flags & kBonusPause) != 0 && pauseElapsed < pause) {
        pauseElapsed += dt;
        return false;
    }
    const float score = static_cast<float>(TallyScore());
    const float bonusPart = static_cast<float>(TallySession() != nullptr ? TallySession()->LoadoutBonus : 0);
    fraction += rate * dt;
    if (fraction > 1.f) {
        const float n = std::floor(fraction);
        tally += n;
        if (Loadout::IsEquipped(kBonusItem) && tally > score - bonusPart) bonusCount += n;
        fraction -= n;
    }
    if (tally >= score) {
        tally = score;
        bonusCount = bonusPart;
        WaitThen(AfterTally());
    } else {
        PlayClip(Clip(kTick));
    }
    if ((flags & kBonusPause) == 0 && bonusCount > 0) {
        flags |= kBonusPause;
        Play(bonusObject);
        PlayClip(Clip(kBonusClip));
        pauseElapsed = 0;
    }
    if ((flags & kNewBestShown) == 0 && toBeat != 0 && tally > toBeat) {
        flags |= kNewBestShown;
        Play(newBestObject);
        EventBus::Send<Events::NewBestScore>();
        PlayClip(Clip(kNewBestClip));
        newBestReached = true;
    }
    SetText(scoreLabel, NumberFormatter::Format(static_cast<int64_t>(std::floor(tally))));
    SetText(bonusLabel, NumberFormatter::Format(static_cast<int64_t>(std::floor(bonusCount))));
    return false;
}

StepSequence::StepRef ScoreTallySequence::AfterTally() {
    if (CounterE() <= 0) return Step(&ScoreTallySequence::Finale);
    const bool a = (flags & kBoosterA) != 0;
    const bool b = (flags & kBoosterB) != 0;
    if (a && b) return Step(&ScoreTallySequence::BoosterBoth);
    if (a) return Step(&ScoreTallySequence::BoosterA);
    if (b) return Step(&ScoreTallySequence::BoosterB);
    return Step(&ScoreTallySequence::Finale);
}

void ScoreTallySequence::PlayBooster(const GameObjectRef& booster) {
    PlayClip(Clip(kBoosterClip));
    Play(booster);
}

bool ScoreTallySequence::BoosterBoth(float) {
    PlayBooster(boosterB);
    WaitThen(Step(&ScoreTallySequence::BoosterSecond), 1.f);
    return false;
}

bool ScoreTallySequence::BoosterSecond(float) {
    PlayBooster(boosterBoth);
    current = Step(&ScoreTallySequence::ShowCounter);
    return false;
}

bool ScoreTallySequence::BoosterA(float) {
    PlayBooster(boosterA);
    current = Step(&ScoreTallySequence::ShowCounter);
    return false;
}

bool ScoreTallySequence::BoosterB(float) {
    PlayBooster(boosterB);
    current = Step(&ScoreTallySequence::ShowCounter);
    return false;
}

bool ScoreTallySequence::ShowCounter(float) {
    Play(counterObject);
    ShowBooster(static_cast<float>(CounterE()));
    WaitThen(Step(&ScoreTallySequence::Finale), 1.f);
    return false;
}

bool ScoreTallySequence::Finale(float) {
    Play(endObject, false);
    PlayClip(Clip(kRevealClip));
    WaitThen(Step(&ScoreTallySequence::Record));
    return false;
}

bool ScoreTallySequence::Record(float) {
    PlayerStats::SetRunScore(static_cast<int64_t>(std::floor(tally)));
    return true;
}

void ScoreTallySequence::Present() {
    // A prompt its tap already took away is not toggled back.
    if ((flags & kTapPromptTaken) == 0) Play(tapTarget, false);
    flags &= ~kTapPromptTaken;
    Play(endObject, false);
}

void ScoreTallySequence::OnDeliver(const sr::Ref<System::Object>& delivered) {
    const sr::Ref<OrvanEngine::Component> component(dynamic_cast<OrvanEngine::Component*>(delivered.get()));
    if (component == nullptr) return;
    const sr::Ref<System::String> name = component->get_gameObject()->get_name();
    if (tapTarget != nullptr && name == tapTarget->get_name()) flags ^= kTapped;
    if (endObject != nullptr && name == endObject->get_name()) flags ^= kEndTapped;
}

}  // namespace Game
