#include "Game/HUD/CounterTally.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <cmath>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/HUD/HudServices.h"
#include "Game/HUD/InRunHudPanel.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "ScriptAPI/AnimationClip.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::Time;

CounterTally::CounterTally(const Settings& s)
    : counterLabel(s.counterLabel),
      tallyLabel(s.tallyLabel),
      multiplierLabel(s.multiplierLabel),
      countDuration(s.countDuration),
      tickClip(s.tickClip),
      startClip(s.startClip),
      endClipSingle(s.endClipSingle),
      endClipMultiplied(s.endClipMultiplied),
      secondCountClip(s.secondCountClip),
      startObject(s.startObject),
      flourishObjectA(s.flourishObjectA),
      flourishObjectB(s.flourishObjectB),
      badgeObject(s.badgeObject),
      hintObject(s.hintObject),
      multiplierAnimation(s.multiplierAnimation),
      secondAnimation(s.secondAnimation) {}

void CounterTally::Build() {
    Instance = sr::Ref<CounterTally>(this);
    Listen({Events::TallyProceed, Events::TutorialStepStarted, Events::TallyBadgeHidden, Events::TallyHintRequested});
}

void CounterTally::Step() {
    if (counterLabel == nullptr || tallyLabel == nullptr) return;
    if (!badgeShown && !tutorialHold) {
        badgeShown = true;
        Toggle(badgeObject);
    }
    if (RunStats::get_FlagK() && phase == CounterTallyPhase::Idle) StartTally();
    switch (phase) {
        case CounterTallyPhase::Idle: ShowCounter(RunStats::get_CounterH()); break;
        case CounterTallyPhase::Armed: ArmedStep(); break;
        case CounterTallyPhase::Counting: CountingStep(); break;
        case CounterTallyPhase::AwaitFlourish: AwaitFlourishStep(); break;
        case CounterTallyPhase::Multiplier: MultiplierStep(); break;
        case CounterTallyPhase::SecondCount: SecondCountStep(); break;
    }
}

// The count's text is made again only when the count moved or the label
// holds another text than the one last given: the same text set again
// leaves the label as it is.
void CounterTally::ShowCounter(int64_t count) {
    if (count == shownCount && shownCountText.has_value()) {
        const sr::Ref<System::String> held = counterLabel->get_text();
        if (held.get() != nullptr && held->View() == *shownCountText) return;
    }
    const sr::Ref<System::String> text = Decimal(count);
    counterLabel->set_text(text);
    shownCount = count;
    shownCountText = std::u16string(text->View());
}

void CounterTally::StartTally() {
    if (!InRunHudPanel::get_HudEnabled()) return;
    const int32_t rings = RunStats::get_CounterF();
    valueA = 0.f;
    valueB = static_cast<float>(rings);
    if (rings == 0) return;
    rate = static_cast<float>(rings) / countDuration;
    GameAudioManager::PlaySfx(startClip, false);
    lastTickValue = valueA;
    targetA = static_cast<float>(rings);
    tallyLabel->set_text(sr::Str(Names::HudZeroText));
    Toggle(startObject);
    startObjectShown = true;
    proceedReceived = false;
    multiplierLabel->set_text(
        sr::Str(std::string(Names::HudMultiplierPrefix) + std::to_string(std::max(1, RunStats::get_CounterJ() - 1))));
    PlayFirstFrame(multiplierAnimation);
    PlayFirstFrame(secondAnimation);
    Enter(CounterTallyPhase::Armed);
    EventBus::Send<Events::TallyStarted>();
}

void CounterTally::PlayFirstFrame(const AnimationRef& animation) {
    if (animation == nullptr) return;
    animation->Rewind();
    animation->Sample();
}

void CounterTally::Enter(CounterTallyPhase next) {
    phase = next;
    phaseStartTime = Time::get_time();
}

float CounterTally::PhaseTime() const { return Time::get_time() - phaseStartTime; }

bool CounterTally::MoveToward(float& value, float target) const {
    const float step = rate * Time::get_deltaTime();
    if (target > value) {
        value = std::min(value + step, target);
        return true;
    }
    if (target < value) {
        value = std::max(value - step, target);
        return true;
    }
    return false;
}

void CounterTally::TickSound() {
    const float shown = std::ceil(valueA);
    if (shown == std::ceil(lastTickValue)) return;
    GameAudioManager::PlaySfx(tickClip, false);
    lastTickValue = shown;
}

void CounterTally::ArmedStep() {
    if (!proceedReceived && InRunHudPanel::get_HudEnabled()) return;
    flourishTime = Time::get_time() + countDuration;
    phase = CounterTallyPhase::Counting;
}

void CounterTally::CountingStep() {
    if (paused) return;
    const bool movedA = MoveToward(valueA, targetA);
    const bool movedB = MoveToward(valueB, static_cast<float>(RunStats::get_CounterH()));
    tallyLabel->set_text(Decimal(static_cast<int64_t>(std::ceil(valueA))));
    counterLabel->set_text(Decimal(static_cast<int64_t>(std::floor(valueB))));
    TickSound();
    if (Time::get_time() >= flourishTime) {
        if (flourishShown) {
            flourishDone = true;
        } else {
            flourishDone = false;
            Toggle(flourishObjectA);
            Toggle(flourishObjectB);
            flourishShown = true;
        }
    }
    if (movedA || movedB) return;
    Enter(CounterTallyPhase::AwaitFlourish);
    GameAudioManager::PlaySfx(RunStats::get_CounterJ() == 1 ? endClipSingle : endClipMultiplied, false);
}

float CounterTally::ClipLength(const AnimationRef& animation) {
    if (animation == nullptr) return 0.f;
    const sr::Ref<OrvanEngine::AnimationClip> clip = animation->get_clip();
    return clip == nullptr ? 0.f : clip->get_length();
}

void CounterTally::AwaitFlourishStep() {
    if (!flourishDone) return;
    if (RunStats::get_CounterJ() != 1 && multiplierAnimation != nullptr) multiplierAnimation->Play();
    multiplierClipLength = ClipLength(multiplierAnimation);
    Enter(CounterTallyPhase::Multiplier);
}

void CounterTally::MultiplierStep() {
    const float elapsed = PhaseTime();
    if (RunStats::get_CounterJ() == 1) {
        if (elapsed < kSingleEndWait) return;
        GameAudioManager::StopSfx(endClipSingle);
        Finish();
        return;
    }
    if (elapsed >= multiplierClipLength - kClipLead) StartSecondCount();
}

void CounterTally::StartSecondCount() {
    if (secondAnimation != nullptr) secondAnimation->Play();
    secondClipLength = ClipLength(secondAnimation);
    valueA = static_cast<float>(RunStats::get_CounterF());
    rate = static_cast<float>(RunStats::get_CounterG() - RunStats::get_CounterF()) / kSecondCountDuration;
    GameAudioManager::PlaySfx(secondCountClip, false);
    lastTickValue = valueA;
    targetA = static_cast<float>(RunStats::get_CounterG());
    Enter(CounterTallyPhase::SecondCount);
}

void CounterTally::SecondCountStep() {
    if (RunStats::get_CounterJ() == 1) {
        Finish();
        return;
    }
    MoveToward(valueA, targetA);
    tallyLabel->set_text(Decimal(static_cast<int64_t>(std::ceil(valueA))));
    TickSound();
    if (secondClipLength > PhaseTime()) return;
    tallyLabel->set_text(Decimal(static_cast<int64_t>(targetA)));
    Finish();
}

void CounterTally::UndoToggles() {
    if (startObjectShown) {
        Toggle(startObject);
        startObjectShown = false;
    }
    if (flourishShown) {
        Toggle(flourishObjectA);  // B is a one-shot effect: it plays on each toggle
        flourishShown = false;
    }
}

void CounterTally::Finish() {
    UndoToggles();
    Enter(CounterTallyPhase::Idle);
    EventBus::Send<Events::TallyEnded>();
}

void CounterTally::Reset() {
    proceedReceived = paused = false;
    phase = CounterTallyPhase::Idle;
    valueA = lastTickValue = 0.f;
    UndoToggles();
    if (tallyLabel != nullptr) tallyLabel->set_text(sr::Str(Names::HudZeroText));
    if (counterLabel != nullptr) counterLabel->set_text(sr::Str(Names::HudZeroText));
    if (multiplierLabel != nullptr) multiplierLabel->set_text(sr::Str(Names::HudMultiplierResetText));
}

void CounterTally::SetPaused(bool hidden) {
    paused = hidden;
    if (startObjectShown && hidden) {
        Toggle(startObject);
        startObjectShown = false;
    }
    if (flourishShown && paused) {
        Toggle(flourishObjectA);
        flourishShown = false;
    }
}

void CounterTally::RefreshMultiplierLabel() {
    if (multiplierLabel == nullptr) return;
    multiplierLabel->set_text(sr::Str(std::string(Names::HudMultiplierPrefix) + std::to_string(RunStats::get_CounterJ())));
}

void CounterTally::HideBadge() {
    if (!badgeShown) return;
    badgeShown = false;
    Toggle(badgeObject);
}

void CounterTally::OnTutorialStep(int32_t stepIndex) { FollowTutorialHold(stepIndex, tutorialHold); }

void CounterTally::ShowHintOnce() {
    if (SavedBool(SaveKeys::TallyHintKey)) return;
    Toggle(hintObject);
    SaveData::SetBool(sr::Str(SaveKeys::TallyHintKey), true);
    SaveData::Save(1);
}

}  // namespace Game
