#pragma once
#include <string_view>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A two-line read-out in the run: the tutorial's current step and how far
// it has gone by distance or by time while the tutorial sequencer lets it;
// otherwise, when asked to, the track generator's distance against its
// distance mark; otherwise hidden (the labels keep their last texts).
// Decided anew every frame; it never changes what it reads.
class TutorialReadout : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TutorialReadout, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view StepFormat = "Step {0}: {1}";
    static constexpr std::string_view DistanceFormat = "{0:F1} of {1:F1} (run {2:F1})";
    static constexpr std::string_view TimeFormat = "{0:F1} of {1:F1} s (total {2:F1} s)";
    static constexpr std::string_view TrackFormat = "Track {0:F1} / mark {1:F1}";
    static constexpr std::string_view BeforeMark = "before the mark";
    static constexpr std::string_view PastMark = "past the mark";

    SR_FIELD(bool, showTrackInfo) = false;
    SR_FIELD(sr::Ref<Panelkit::UILabel>, stepLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, detailLabel);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, companion);

    SR_METHOD(Update);
    void Update();

private:
    bool ShowTutorialStep();
    bool ShowTrackInfo();
    void SetShown(bool shown);
    static void Show(const sr::Ref<Panelkit::UILabel>& label, const sr::Ref<System::String>& text);
};

}  // namespace Game
