#pragma once
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Where panels register under their keys so the menus can open them by
// key. The menus' own registry takes this over; until then it is a plain
// table: the last panel registered under a key is the one found.
class PanelKeyRegistry : public System::Object {
    SR_CLASS(PanelKeyRegistry, System::Object);

public:
    using PanelTable = System::Collections::Generic::Dictionary<sr::Ref<System::String>,
                                                                sr::Ref<OrvanEngine::ScriptBehaviour>>;

    // A null key registers nothing.
    static void Register(const sr::Ref<System::String>& key, const sr::Ref<OrvanEngine::ScriptBehaviour>& panel);
    // Null when no panel is registered under the key.
    static sr::Ref<OrvanEngine::ScriptBehaviour> Find(const sr::Ref<System::String>& key);

    SR_STATIC_FIELD(sr::Ref<PanelTable>, panels);  // made at the first registration
};

}  // namespace Game
