#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

// The top of a UI: scales its transform so that `manualHeight` virtual
// pixels fill the height of the screen seen through a UI camera of
// orthographic size 1 (two units high); the width in virtual pixels
// follows the screen's aspect (720 on 4:3 is 960 wide).
class UIRoot : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIRoot, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, manualHeight) = 720;

public:
    int32_t get_manualHeight() const { return manualHeight; }
    // At least 1.
    void set_manualHeight(int32_t value);
    int32_t get_activeHeight() const;
    int32_t get_activeWidth() const;
    // Virtual pixels per screen pixel.
    float GetPixelSizeAdjustment() const;
    // Applies the scale now (done every frame as well).
    void UpdateScale();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake() { UpdateScale(); }
    void Update() { UpdateScale(); }
};

}  // namespace Panelkit
