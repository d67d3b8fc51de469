#include "Game/HUD/ScoreDisplay.h"

#include <optional>
#include <string>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"

namespace Game {

ScoreDisplay::ScoreDisplay(sr::Ref<SessionState> session, LabelRef scoreLabel, LabelRef multiplierLabel,
                           ObjectRef highlightA, ObjectRef newBest, ObjectRef highlightB,
                           sr::Ref<ObjectArray> zoneMarkers, sr::Ref<OrvanEngine::AudioClip> newBestClip,
                           ObjectRef badge)
    : scoreLabel(std::move(scoreLabel)),
      multiplierLabel(std::move(multiplierLabel)),
      sessionState(std::move(session)),
      newBestObject(std::move(newBest)),
      highlightObjectA(std::move(highlightA)),
      highlightObjectB(std::move(highlightB)),
      badgeObject(std::move(badge)),
      zoneMarkers(std::move(zoneMarkers)),
      newBestClip(std::move(newBestClip)) {}

void ScoreDisplay::Build() { Listen({Events::ZoneChanged, Events::TutorialStepStarted, Events::ScoreHighlight, Events::ScoreBadgeHidden}); }

std::optional<std::u16string> ScoreDisplay::Text(const LabelRef& label) {
    const sr::Ref<System::String> text = label->get_text();
    if (text.get() == nullptr) return std::nullopt;
    return std::u16string(text->View());
}

bool ScoreDisplay::Holds(const LabelRef& label, const std::optional<std::u16string>& text) {
    const sr::Ref<System::String> held = label->get_text();
    return text.has_value() && held.get() != nullptr && held->View() == *text;
}

void ScoreDisplay::Step() {
    const sr::Ref<SessionState> session = SessionState::get_Instance();
    const int64_t score = session != nullptr ? session->GetValueA() : 0;
    // The texts are made again only when the number, the group separator
    // (set once, when the string tables first give it) or what the label
    // holds changed since the last step: the same text set again would leave
    // the label as it is.
    const bool grouped = NumberFormatter::numberFormat.get() != nullptr;
    if (scoreLabel != nullptr && (score != shownScore || grouped != shownGrouped ||
                                  !Holds(scoreLabel, shownScoreText))) {
        scoreLabel->set_text(NumberFormatter::Format(score));
        shownScore = score;
        shownGrouped = NumberFormatter::numberFormat.get() != nullptr;
        shownScoreText = Text(scoreLabel);
    }
    ShowMultiplier();
    if (!badgeShown && !tutorialHold) {
        badgeShown = true;
        Toggle(badgeObject);
    }
    if (!newBestShown && session != nullptr && session->GetFlagA()) {
        Toggle(newBestObject, false);
        newBestShown = true;
        GameAudioManager::PlaySfx(newBestClip, false);
    }
}

void ScoreDisplay::ShowMultiplier() {
    const sr::Ref<SessionState> session = SessionState::get_Instance();
    const int32_t multiplier = session != nullptr ? session->GetMultiplier() : 1;
    if (multiplierLabel == nullptr || (multiplier == shownMultiplier && Holds(multiplierLabel, shownMultiplierText)))
        return;
    multiplierLabel->set_text(sr::Str(std::string(Names::HudMultiplierPrefix) + std::to_string(multiplier)));
    shownMultiplier = multiplier;
    shownMultiplierText = Text(multiplierLabel);
}

// The run's values are in the labels from the reset on: the panel comes up
// in the frame the run starts, before the run's first step.
void ScoreDisplay::Reset() {
    if (scoreLabel != nullptr) scoreLabel->set_text(sr::Str(Names::HudZeroText));
    ShowMultiplier();
    if (newBestShown) {
        Toggle(newBestObject);
        newBestShown = false;
    }
    if ((highlightState & kHighlightShown) != 0) {
        Toggle(highlightObjectA, false);
        Toggle(highlightObjectB, false);
        highlightState &= ~kHighlightShown;
    }
}

void ScoreDisplay::SetHighlight(bool on) {
    if (highlightObjectA == nullptr || highlightObjectB == nullptr || !highlightObjectA->get_activeSelf() ||
        !highlightObjectB->get_activeSelf())
        return;
    const bool shown = (highlightState & kHighlightShown) != 0;
    if (on && !shown) {
        Toggle(highlightObjectA, false);
        Toggle(highlightObjectB);
        highlightState |= kHighlightShown;
    } else if (!on && shown) {
        Toggle(highlightObjectA, false);
        Toggle(highlightObjectB, false);
        highlightState &= ~kHighlightShown;
    }
}

bool ScoreDisplay::MarkerEnabled(int32_t zone) {
    const sr::Ref<System::String> name = TrackZones::ZoneName(zone);
    if (name.get() == nullptr) return false;
    return GameConfig::GetBool(false, sr::Str(Names::ZoneMarkerSection),
                               sr::Str(name->ToUtf8() + std::string(Names::ZoneMarkerKeySuffix)));
}

void ScoreDisplay::ToggleMarker(int32_t zone) {
    if (zoneMarkers.get() == nullptr || zone < 0 || zone >= zoneMarkers->Length()) return;
    Toggle((*zoneMarkers)[zone]);
}

void ScoreDisplay::LeaveZone() {
    if (currentZone != -1 && MarkerEnabled(currentZone)) ToggleMarker(currentZone);
}

void ScoreDisplay::EnterZone(int32_t zone) {
    if (MarkerEnabled(zone)) ToggleMarker(zone);
    currentZone = zone;
}

void ScoreDisplay::OnZoneChanged(int32_t zone) {
    LeaveZone();
    EnterZone(zone);
}

void ScoreDisplay::RefreshZone() {
    LeaveZone();
    EnterZone(currentZone != -1 ? currentZone : TrackZones::heroPieceZone);
}

void ScoreDisplay::HideBadge() {
    if (!badgeShown) return;
    badgeShown = false;
    Toggle(badgeObject);
}

void ScoreDisplay::OnTutorialStepStarted(int32_t stepIndex) { FollowTutorialHold(stepIndex, tutorialHold); }

}  // namespace Game
