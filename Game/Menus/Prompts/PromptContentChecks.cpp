#include "Game/Menus/Prompts/PromptContentChecks.h"

#include <cstdio>
#include <string>

#include "Game/Tutorial/TrackTutorial.h"

namespace Game {

namespace {

std::string CheckedText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string TutorialFault(const TrackTutorial& tutorial) {
    if (!(tutorial.gateCurveSpan > 0.f))
        return "its gateCurveSpan " + CheckedText(tutorial.gateCurveSpan) + " must be above 0";
    if (!(tutorial.gateApproachDistance > tutorial.gateCurveSpan))
        return "its gateApproachDistance " + CheckedText(tutorial.gateApproachDistance) + " must exceed its gateCurveSpan " +
               CheckedText(tutorial.gateCurveSpan);
    for (const auto* slots : {&tutorial.hintRoots, &tutorial.hintSecondaries})
        if (*slots != nullptr && (*slots)->Length() != 0 && (*slots)->Length() != TrackTutorial::kHintSlots)
            return "it has " + std::to_string((*slots)->Length()) + " hint slots; a tutorial has " +
                   std::to_string(TrackTutorial::kHintSlots) + " or none";
    return "";
}

}  // namespace

void CheckTrackTutorials(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects)
        if (const auto* tutorial = dynamic_cast<const TrackTutorial*>(built.object.get()))
            if (std::string fault = TutorialFault(*tutorial); !fault.empty())
                faults.push_back(DataBuildFault{built.file, built.name, built.line, "the TrackTutorial: " + fault});
}

void AddPromptContentChecks() { GetDataBuildHooks().AddCheck("track tutorial", CheckTrackTutorials); }

}  // namespace Game
