#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// An advert placement that sits on a panel's own object: shown when the
// panel starts to show, hidden when it starts to hide. The advert
// components implement it.
class IPanelAdPlacement {
    SR_INTERFACE_IN("", IPanelAdPlacement);

public:
    virtual void ShowPlacement() = 0;
    virtual void HidePlacement() = 0;

protected:
    ~IPanelAdPlacement() = default;
};

}  // namespace Game
