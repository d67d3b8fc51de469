#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Game/HUD/HudElement.h"
#include "Game/HUD/HudServices.h"
#include "Kits/Panelkit/UILabel.h"
#include "ScriptAPI/AudioSource.h"

namespace Game {

// The HUD's score and multiplier labels during a run, the new-best object
// (once a run, with its sound), a badge, a pair of highlight objects, and
// the per-zone marker objects, each switched only when the configuration
// enables that zone's marker (Names::ZoneMarkerSection, key = the zone's
// name + Names::ZoneMarkerKeySuffix).
class ScoreDisplay : public HudElement {
    SR_CLASS(ScoreDisplay, HudElement);

public:
    using LabelRef = sr::Ref<Panelkit::UILabel>;
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ObjectArray = sr::Array<ObjectRef>;

    static constexpr int32_t kHighlightShown = 2;

    ScoreDisplay() = default;
    ScoreDisplay(sr::Ref<SessionState> session, LabelRef scoreLabel, LabelRef multiplierLabel, ObjectRef highlightA,
                 ObjectRef newBest, ObjectRef highlightB, sr::Ref<ObjectArray> zoneMarkers,
                 sr::Ref<OrvanEngine::AudioClip> newBestClip, ObjectRef badge);

    void Build() override;
    void Step() override;
    void ResetForRun() override { Reset(); }
    void Reset();
    // Writes the session's multiplier into its label when it differs from
    // what the label shows (a reset or a change before the run's first step).
    void ShowMultiplier();
    void RefreshZone();
    void SetHighlight(bool on);
    void OnZoneChanged(int32_t zone);
    void HideBadge();
    int32_t get_CurrentZone() const { return currentZone; }
    // Whether the configuration shows the zone's marker.
    static bool MarkerEnabled(int32_t zone);

private:
    SR_METHOD(OnZoneChanged);
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnScoreHighlight);
    SR_METHOD(OnScoreBadgeHidden);
    void OnScoreBadgeHidden() { HideBadge(); }
    void OnTutorialStepStarted(int32_t stepIndex);
    void OnScoreHighlight(bool on) { SetHighlight(on); }
    void LeaveZone();
    void EnterZone(int32_t zone);
    void ToggleMarker(int32_t zone);

    SR_NONSERIALIZED_FIELD(LabelRef, scoreLabel);
    SR_NONSERIALIZED_FIELD(LabelRef, multiplierLabel);
    SR_NONSERIALIZED_FIELD(sr::Ref<SessionState>, sessionState);
    SR_NONSERIALIZED_FIELD(int32_t, highlightState) = 1;
    SR_NONSERIALIZED_FIELD(ObjectRef, newBestObject);
    SR_NONSERIALIZED_FIELD(ObjectRef, highlightObjectA);
    SR_NONSERIALIZED_FIELD(ObjectRef, highlightObjectB);
    SR_NONSERIALIZED_FIELD(ObjectRef, badgeObject);
    SR_NONSERIALIZED_FIELD(int32_t, currentZone) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<ObjectArray>, zoneMarkers);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AudioClip>, newBestClip);
    SR_NONSERIALIZED_FIELD(bool, newBestShown) = false;
    SR_NONSERIALIZED_FIELD(bool, tutorialHold) = false;
    SR_NONSERIALIZED_FIELD(bool, badgeShown) = true;
    // What the last step left in the labels, and from what (no text: not
    // yet set, or the label held none).
    int64_t shownScore = 0;
    bool shownGrouped = false;
    std::optional<std::u16string> shownScoreText;
    int32_t shownMultiplier = 0;
    std::optional<std::u16string> shownMultiplierText;
    static std::optional<std::u16string> Text(const LabelRef& label);
    static bool Holds(const LabelRef& label, const std::optional<std::u16string>& text);
};

}  // namespace Game
