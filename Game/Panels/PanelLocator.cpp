#include "Game/Panels/PanelLocator.h"

#include "ScriptAPI/Transform.h"

namespace Game {

sr::Ref<Panelkit::UIPanel> PanelLocator::FindUiPanel(const sr::Ref<AnimatedPanel>& panel) {
    if (panel == nullptr || panel->panelObject == nullptr) return nullptr;
    const sr::Ref<OrvanEngine::GameObject>& object = panel->panelObject;
    if (sr::Ref<Panelkit::UIPanel> below = object->GetComponentInChildren<Panelkit::UIPanel>(); below != nullptr)
        return below;
    const sr::Ref<OrvanEngine::Transform> parent = object->get_transform()->get_parent();
    if (parent == nullptr) return nullptr;
    return AnimatedPanel::FindUiPanelInParents(parent->get_gameObject());
}

}  // namespace Game
