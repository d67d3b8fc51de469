#pragma once
#include <cstdint>
#include <utility>

#include "Game/HUD/HudElement.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// The current pack's collection progress during its run; it steps aside
// while the challenge notice or the meter's panel uses its place.
class PackProgressLabel : public HudElement {
    SR_CLASS(PackProgressLabel, HudElement);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;

    PackProgressLabel() = default;
    PackProgressLabel(ObjectRef toggleTarget, ObjectRef, sr::Ref<Panelkit::UILabel> label)
        : toggleTarget(std::move(toggleTarget)), label(std::move(label)) {}

    void Build() override;
    void SetEnabled(bool value) override { enabled = value; }
    void ResetForRun() override { Refresh(); }
    void SetPaused(bool hidden) override { SetHidden(hidden); }
    void EndRun() override { Hide(); }
    void Refresh();
    void Hide();
    void SetHidden(bool hidden);
    bool get_Shown() const { return shown; }

private:
    SR_METHOD(OnPackTokenCollected);
    SR_METHOD(OnDailyChallengeCollected);
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnChallengeNoticeFinished);
    SR_METHOD(OnMeterPanelShown);
    SR_METHOD(OnMeterPanelHidden);
    void OnPackTokenCollected() { Refresh(); }
    void OnDailyChallengeCollected(int32_t) { Hide(); }
    void OnTutorialStepStarted(int32_t stepIndex);
    void OnChallengeNoticeFinished() { Refresh(); }
    void OnMeterPanelShown() { Hide(); }
    void OnMeterPanelHidden() { Refresh(); }

    SR_NONSERIALIZED_FIELD(bool, enabled) = false;
    SR_NONSERIALIZED_FIELD(bool, shown) = false;
    SR_NONSERIALIZED_FIELD(ObjectRef, toggleTarget);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, label);
};

}  // namespace Game
