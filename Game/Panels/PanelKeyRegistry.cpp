#include "Game/Panels/PanelKeyRegistry.h"

namespace Game {

void PanelKeyRegistry::Register(const sr::Ref<System::String>& key,
                                const sr::Ref<OrvanEngine::ScriptBehaviour>& panel) {
    if (key.get() == nullptr) return;
    if (panels.get() == nullptr) panels = PanelTable::New();
    panels->Set(key, panel);
}

sr::Ref<OrvanEngine::ScriptBehaviour> PanelKeyRegistry::Find(const sr::Ref<System::String>& key) {
    if (key.get() == nullptr || panels.get() == nullptr || !panels->ContainsKey(key)) return nullptr;
    return (*panels)[key];
}

}  // namespace Game
