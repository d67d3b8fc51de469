// Bodies of behaviours, text assets and gizmos.
#include <cstring>

#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/TextAsset.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

Behaviour& SelfBehaviour(ScriptingObjectPtr self) { return *ScriptingObjectToNativeOrRaise<Behaviour>(self); }

bool Behaviour_get_enabled(ScriptingObjectPtr self) { return SelfBehaviour(self).GetEnabled(); }
void Behaviour_set_enabled(ScriptingObjectPtr self, bool value) { SelfBehaviour(self).SetEnabled(value); }
// The behaviour sits in its update lists exactly while it is enabled and its
// game object is active in the hierarchy.
bool Behaviour_get_isActiveAndEnabled(ScriptingObjectPtr self) { return SelfBehaviour(self).IsAddedToManager(); }

// The text ends at the first zero byte; the bytes keep every one.
ScriptingStringPtr TextAsset_get_text(ScriptingObjectPtr self) {
    return ScriptingStringNew(ScriptingObjectToNativeOrRaise<TextAsset>(self)->GetScript().c_str());
}
ScriptingArrayPtr TextAsset_get_bytes(ScriptingObjectPtr self) {
    const EngineString& script = ScriptingObjectToNativeOrRaise<TextAsset>(self)->GetScript();
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr byteClass = manager ? manager->GetCommonClasses().byteClass : nullptr;
    const int length = int(script.size());
    ScriptingArrayPtr bytes = ScriptingArrayNew(byteClass, 1, length);
    if (length > 0) std::memcpy(ScriptingArrayElementPtr(bytes, 0, 1), script.data(), size_t(length));
    return bytes;
}

// The player draws no gizmos; the calls take anything, null included.
void Gizmos_INTERNAL_CALL_DrawLine(const void*, const void*) {}
void Gizmos_INTERNAL_CALL_DrawIcon(const void*, ScriptingStringPtr, bool) {}
void Gizmos_INTERNAL_set_color(const void*) {}

}  // namespace

void RegisterBehaviourBindings() {
    AddInternalCall("OrvanEngine.Behaviour::get_enabled", &Behaviour_get_enabled);
    AddInternalCall("OrvanEngine.Behaviour::set_enabled", &Behaviour_set_enabled);
    AddInternalCall("OrvanEngine.Behaviour::get_isActiveAndEnabled", &Behaviour_get_isActiveAndEnabled);
    AddInternalCall("OrvanEngine.TextAsset::get_text", &TextAsset_get_text);
    AddInternalCall("OrvanEngine.TextAsset::get_bytes", &TextAsset_get_bytes);
    AddInternalCall("OrvanEngine.Gizmos::INTERNAL_CALL_DrawLine", &Gizmos_INTERNAL_CALL_DrawLine);
    AddInternalCall("OrvanEngine.Gizmos::INTERNAL_CALL_DrawIcon", &Gizmos_INTERNAL_CALL_DrawIcon);
    AddInternalCall("OrvanEngine.Gizmos::INTERNAL_set_color", &Gizmos_INTERNAL_set_color);
}
