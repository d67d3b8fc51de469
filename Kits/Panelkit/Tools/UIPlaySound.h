#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

// On a click ("Trigger"), while enabled: plays the clip through
// PanelkitTools::PlaySound (nothing without a clip).
class UIPlaySound : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIPlaySound, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, clip);
    SR_FIELD(float, volume) = 1.0f;
    SR_FIELD(float, pitch) = 1.0f;

    void Trigger();

private:
    SR_METHOD(Trigger);
};

}  // namespace Panelkit
