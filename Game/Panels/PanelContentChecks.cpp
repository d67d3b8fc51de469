#include "Game/Panels/PanelContentChecks.h"

#include <string>

#include "Game/Panels/AnimatedPanel.h"
#include "ScriptAPI/Collider.h"

namespace Game {

void CheckPanelColliders(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects) {
        auto* panel = dynamic_cast<AnimatedPanel*>(built.object.get());
        if (!panel || panel->blockWhileAnimating) continue;
        const sr::Ref<Panelkit::UIPanel> uiPanel = AnimatedPanel::FindUiPanelInParents(panel->panelObject);
        if (uiPanel == nullptr) continue;
        const int32_t count = uiPanel->GetComponentsInChildren<OrvanEngine::Collider>(true)->Length();
        if (count == 0) continue;
        faults.push_back(DataBuildFault{
            built.file, built.name, built.line,
            "an AnimatedPanel that does not block while animating never gets ready, yet the UI panel '" +
                uiPanel->get_gameObject()->get_name()->ToUtf8() + "' holds " + std::to_string(count) +
                (count == 1 ? " collider" : " colliders") + " it would keep off"});
    }
}

void AddPanelContentChecks() { GetDataBuildHooks().AddCheck("panel colliders", CheckPanelColliders); }

}  // namespace Game
