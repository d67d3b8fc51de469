#pragma once
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The packs' report in a headless run: under "pack current" the current
// pack's id as it changes ("frame id", "frame -" for none), under "pack
// popups" each pop-up put on show ("frame kind id"), and under "pack panel"
// the text of the watched panel label as it changes; under "pack event
// runs" each run the pack's meter was spent on ("frame id"); under "pack
// tokens placed" each token the track lays ("frame id at distance lane N"), and
// under "pack tokens collected" each one the hero takes ("frame id
// progress/target").
class PackRunReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PackRunReport, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, panelLabel);

private:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, lastCurrent);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, lastPanel);
    SR_NONSERIALIZED_FIELD(int32_t, popupsSeen) = 0;
    SR_NONSERIALIZED_FIELD(bool, meterInUse) = false;
    SR_NONSERIALIZED_FIELD(int32_t, tokensPlaced) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, tokensCollected) = 0;

    SR_METHOD(Update);
    void Update();
};

}  // namespace Game
