#pragma once
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// One element of a dimmable group: at wake-up it captures the colours of
// the widgets under it (inactive ones too) and its touch area's size.
// Dimming halves the captured colours (alpha 1) and shrinks the touch area
// to nothing; undimming restores what was captured. With tint off only the
// touch area changes.
class DimmableElement : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DimmableElement, OrvanEngine::ScriptBehaviour);

public:
    using WidgetArray = sr::Array<sr::Ref<Panelkit::UIWidget>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<WidgetArray>, widgets);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<OrvanEngine::Color>>, colours);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::BoxCollider>, touchArea);
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, touchSize) = OrvanEngine::Vector3(0, 0, 0);
    SR_FIELD(bool, tint) = true;

    void Dim();
    void Undim();

protected:
    SR_METHOD(Awake);
    void Awake();

private:
    // The colour for widget i, or an error logged with the text when the
    // widget list grew since wake-up.
    bool Captured(int32_t i, const char* missing) const;
};

}  // namespace Game
