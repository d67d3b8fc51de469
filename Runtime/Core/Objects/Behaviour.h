#pragma once
#include <cstdint>

#include "Runtime/Core/Objects/BehaviourManager.h"
#include "Runtime/Core/Objects/Component.h"

// A component that can be switched on and off. While it is enabled and its
// game object is active it is registered with its update manager(s); which
// ones is up to each subclass's AddToManager. Main thread only.
class Behaviour : public Orvan::Component {
    ORVAN_DECLARE_OBJECT_CLASS(Behaviour, Orvan::Component)
    ORVAN_DECLARE_TRANSFER

public:
    Behaviour(MemoryLabel label, ObjectCreationMode mode);
    ~Behaviour() override;

    // The per-frame entries the managers call.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    // Stores the switch and applies the enabled-state rule with the game
    // object's state; nothing when the value does not change.
    virtual void SetEnabled(bool enabled);
    // Join and leave the update lists; the added-to-manager flag is already
    // changed when they run.
    virtual void AddToManager();
    virtual void RemoveFromManager();

    // The component's after-load work, then the enabled-state rule.
    void OnAfterLoad(int mode) override;
    // Leaves the update lists.
    void Deactivate(int kind) override;

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAddedToManager; }
    // In the lists exactly while enabled and the game object is active.
    void UpdateEnabledState(bool gameObjectActive);

    // One node per manager kind a behaviour can join.
    BehaviourListNode& GetUpdateNode() { return m_UpdateNode; }
    BehaviourListNode& GetFixedUpdateNode() { return m_FixedUpdateNode; }
    BehaviourListNode& GetLateUpdateNode() { return m_LateUpdateNode; }

    static void InitializeClass();
    static void CleanupClass();

protected:
    uint8_t m_Enabled = 1;
    bool m_IsAddedToManager = false;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
};
