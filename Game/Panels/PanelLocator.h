#pragma once
#include "Game/Panels/AnimatedPanel.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Finds the UI panel that belongs to an animated panel.
class PanelLocator : public System::Object {
    SR_CLASS(PanelLocator, System::Object);

public:
    // The UI panel on the panel's object or below it; without one, the first
    // on its ancestors, from its parent up. Null for a missing panel or
    // panel object, or when there is none.
    static sr::Ref<Panelkit::UIPanel> FindUiPanel(const sr::Ref<AnimatedPanel>& panel);
};

}  // namespace Game
