#pragma once
#include "Runtime/Core/Objects/Behaviour.h"

// The script component: a behaviour whose messages, flags and update lists
// come from its script. Everything script-side goes through the scripting
// hooks (ScriptingHooks.h), which the scripting bridge fills in.
class ScriptBehaviour : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(ScriptBehaviour, Behaviour)

public:
    ScriptBehaviour(MemoryLabel label, ObjectCreationMode mode);

    // Its serialized fields depend on its script.
    bool TypeTreeDependsOnInstance() const override { return true; }
    uint32_t CollectGameObjectFlags() override;
    // Joins the update, fixed-update and late-update lists for the
    // per-frame methods its script has, at the script's execution order.
    void AddToManager() override;
    void RemoveFromManager() override;

    // The bridge's own state for this behaviour (script instance, class).
    void* GetScriptingData() const { return m_ScriptingData; }
    void SetScriptingData(void* data) { m_ScriptingData = data; }

    static void InitializeClass();
    static void CleanupClass();

private:
    void* m_ScriptingData = nullptr;
};
