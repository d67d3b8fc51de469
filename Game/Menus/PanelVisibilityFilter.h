#pragma once
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Panels/PanelServices.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Hides its targets while one of PanelKeys is the panel on top, and its own
// toggle while its source is busy.
class PanelVisibilityFilter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PanelVisibilityFilter, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(sr::Ref<sr::Array<StringRef>>, PanelKeys);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, TargetA);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, TargetB);
    SR_FIELD(sr::Ref<AnimatedPanel>, Source);
    SR_NONSERIALIZED_FIELD(sr::Ref<AnimatedToggle>, Toggle);
    SR_NONSERIALIZED_FIELD(bool, Hidden) = false;

    SR_METHOD(OnPanelShown);
    void OnPanelShown(sr::Ref<System::Object> key);

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(OnDestroy);
    void Start();
    void Update();
    void OnDestroy();
};

}  // namespace Game
