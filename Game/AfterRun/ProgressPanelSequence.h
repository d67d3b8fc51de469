#pragma once
#include <cstdint>

#include "Game/AfterRun/PostRunSequences.h"
#include "Game/Framework/StepSequence.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// The progress panel: opened after the tally, closed once the player goes on.
class ProgressPanelSequence : public StepSequence {
    SR_CLASS(ProgressPanelSequence, StepSequence);

public:
    SR_STATIC_FIELD(ClipRef, clip);
    SR_NONSERIALIZED_FIELD(GameObjectRef, panelObject);
    SR_NONSERIALIZED_FIELD(GameObjectRef, progressObject);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIProgressBar>, progressWidget);

    void Begin() override;
    void SetPanelVisible(bool visible);
    void SetProgress(float value);

private:
    bool Choose(float dt);
    bool Open(float dt);
    bool Close(float dt);
};

}  // namespace Game
