#pragma once
#include <cstdint>

#include "Kits/Panelkit/UIRoot.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// A centred row of buttons, `spacing` apart with a `margin` at each end,
// scaled down to fit a screen narrower than the row (in the root's virtual
// pixels). An inactive button leaves a gap at its place.
class FitRow : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FitRow, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<OrvanEngine::GameObject>>>, buttons);
    SR_FIELD(int32_t, spacing) = 295;
    SR_FIELD(int32_t, margin) = 20;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIRoot>, root);
    SR_NONSERIALIZED_FIELD(int32_t, rowWidth) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lastScreenWidth) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lastScreenHeight) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, startScale);

    // Lays the buttons out again and fits the row to the screen.
    void Refresh();
    // The factor a row of this width takes on this screen.
    static float FitFactor(int32_t rowWidth, int32_t screenWidth, int32_t screenHeight, int32_t manualHeight);

protected:
    SR_METHOD(Start);
    void Start();
    virtual void LayoutExtras() {}
    // Whether the active buttons close up.
    virtual bool Packed() const { return false; }
};

}  // namespace Game
