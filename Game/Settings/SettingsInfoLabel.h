#pragma once
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Shows, as it starts, the session's identifier in one label and the
// settings group number in the other (a missing label is passed over).
class SettingsInfoLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SettingsInfoLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, sessionLabel);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, groupLabel);

private:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
