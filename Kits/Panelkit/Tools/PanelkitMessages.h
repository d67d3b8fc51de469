#pragma once

namespace Panelkit {

// The messages the kit sends by name; none needs a receiver.
struct PanelkitMessages {
    // A click on an object: its trigger components act on it.
    static constexpr const char* Trigger = "Trigger";
    // Sent to an object and its active children when the object was put
    // under another parent, so that widgets can anchor again.
    static constexpr const char* ParentHasChanged = "ParentHasChanged";
};

}  // namespace Panelkit
