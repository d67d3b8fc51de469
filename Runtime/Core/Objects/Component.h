#pragma once
#include <cstdint>

#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/PPtr.h"

class MessageIdentifier;
struct MessageData;

namespace Orvan {

class GameObject;

// The base of everything that sits on a game object. The game object talks
// to its components through the four notifications after the object's own
// virtual operations.
class Component : public EditorExtension {
    ORVAN_DECLARE_OBJECT_CLASS(Component, EditorExtension)
    ORVAN_DECLARE_TRANSFER

public:
    Component(MemoryLabel label, ObjectCreationMode mode);

    // Resolves the game object; derived classes call it first.
    void OnAfterLoad(int mode) override;
    // Appends this component to its game object's list when the game object
    // does not list it (reported as an error).
    void CheckConsistency() override;
    // The game object's name; the class name without a game object.
    const char* GetName() const override;
    // Renames the game object; nothing without one.
    void SetName(const char* name) override;

    // The bits this component adds to its game object's flags word.
    virtual uint32_t CollectGameObjectFlags();
    // The game object's flags word changed to `flags`.
    virtual void OnGameObjectFlagsChanged(uint32_t flags);
    // The game object's destruction has begun.
    virtual void OnWillDestroy();
    // The game object became inactive (kind 0), or is being destroyed (3).
    virtual void Deactivate(int kind);

    // Resolved on first use; null when not attached.
    GameObject* GetGameObjectPtr() const;
    GameObject& GetGameObject() const { return *GetGameObjectPtr(); }
    // The instance ID behind the slot, without resolving it.
    int GetGameObjectInstanceID() const;
    // Only the game object sets this.
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }
    // Unresolved: the game object with that ID is looked up on first use.
    void SetGameObjectInstanceIDInternal(int instanceID) { m_GameObject.SetInstanceID(instanceID); }
    // Active in the hierarchy: false without a game object.
    bool IsActive() const;

    // To every component of the game object (this one included); nothing
    // without a game object.
    void SendMessage(const MessageIdentifier& message, MessageData& data);
    void SendMessage(const MessageIdentifier& message);

protected:
    LazyObjectRef<GameObject> m_GameObject;
};

}  // namespace Orvan
