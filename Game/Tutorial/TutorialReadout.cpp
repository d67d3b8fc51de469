#include "Game/Tutorial/TutorialReadout.h"

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Tutorial/SequenceStep.h"
#include "Game/Tutorial/TutorialSequencer.h"
#include "Game/Track/TrackGenerator.h"

namespace Game {

void TutorialReadout::Update() {
    if (ShowTutorialStep() || ShowTrackInfo()) return;
    SetShown(false);
}

bool TutorialReadout::ShowTutorialStep() {
    const sr::Ref<TutorialSequencer> sequencer = TutorialSequencer::get_Instance();
    if (sequencer == nullptr || !sequencer->get_ShowReadout() || !sequencer->get_IsActive()) return false;
    const sr::Ref<SequenceStep> step = sequencer->CurrentStep();
    if (step == nullptr) return false;
    Show(stepLabel, System::String::Format(sr::Str(StepFormat), sr::Box(sequencer->CurrentIndex), step->name));
    if (step->IsDistanceStep())
        Show(detailLabel, System::String::Format(sr::Str(DistanceFormat), sr::Box(sequencer->get_StepDistance()),
                                                 sr::Box(step->distance), sr::Box(sequencer->get_DistanceRun())));
    else
        Show(detailLabel, System::String::Format(sr::Str(TimeFormat), sr::Box(sequencer->get_StepTime()),
                                                 sr::Box(step->duration), sr::Box(sequencer->get_TotalTime())));
    SetShown(true);
    return true;
}

bool TutorialReadout::ShowTrackInfo() {
    if (!showTrackInfo) return false;
    const sr::Ref<CharacterSplineTracker> tracker = PlayerCharacter::get_SplineTracker();
    if (tracker == nullptr || tracker->path == nullptr || tracker->generator == nullptr) return false;
    const float distance = tracker->generator->get_Distance();
    const float mark = tracker->generator->get_DistanceMark();
    Show(stepLabel, System::String::Format(sr::Str(TrackFormat), sr::Box(distance), sr::Box(mark)));
    Show(detailLabel, sr::Str(distance < mark ? BeforeMark : PastMark));
    SetShown(true);
    return true;
}

void TutorialReadout::Show(const sr::Ref<Panelkit::UILabel>& label, const sr::Ref<System::String>& text) {
    if (label == nullptr) return;
    label->set_enabled(true);
    label->set_text(text);
}

void TutorialReadout::SetShown(bool shown) {
    if (!shown) {
        if (stepLabel != nullptr) stepLabel->set_enabled(false);
        if (detailLabel != nullptr) detailLabel->set_enabled(false);
    }
    if (companion != nullptr) companion->set_enabled(shown);
}

}  // namespace Game
