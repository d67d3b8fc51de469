#pragma once
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The run's results on the post-run panel: its score and the rings it
// earned, each in the current number format, written when the panel opens
// and again when the run's end has counted the rings in. A headless run's
// summary lists them under "post-run panel".
class PostRunResults : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PostRunResults, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, scoreLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, ringsLabel);

    void Refresh();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnRunEnded);
    void OnEnable();
    void OnDisable();
    void OnRunEnded() { Refresh(); }
};

}  // namespace Game
