#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/SharedString.h"
#include "Runtime/Core/Objects/Component.h"
#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/IntrusiveList.h"
#include "Runtime/Core/Objects/PPtr.h"

class AfterLoadQueue;
class MessageHandlerRegistry;
class MessageIdentifier;
class Transform;
struct MessageData;

// Bits of a game object's flags word: which optional notifications one of
// its components wants.
enum GameObjectFlags : uint32_t {
    kGameObjectWantsCollisionStay = 0x001,
    kGameObjectWantsCollisionEnterExit = 0x002,
    kGameObjectWantsTransformChanged = 0x008,
    kGameObjectWantsWillRenderObject = 0x010,
    kGameObjectWantsVelocityChange = 0x020,
    kGameObjectWantsAnimatorMove = 0x040,
    kGameObjectWantsAnimatorIK = 0x080,
    kGameObjectWantsCollision2D = 0x100,
};

// Deactivation kinds passed to every component's Deactivate.
enum DeactivateKind : int {
    kDeactivateNormal = 0,
    kDeactivateForDestruction = 3,
};

namespace Orvan {

// The scene node: an ordered list of components (the first is its
// transform), a name, layer, tag and own active flag. Whether it is active
// also depends on its parent's game object. Main thread only.
class GameObject : public EditorExtension {
    ORVAN_DECLARE_OBJECT_CLASS(GameObject, EditorExtension)
    ORVAN_DECLARE_TRANSFER

public:
    // One entry of the component list: the class when added, and the component.
    struct ComponentPair {
        int classID = 0;
        LazyObjectRef<Component> component;

        static const char* GetTypeString() { return "pair"; }
        static constexpr size_t kMinSerializedByteSize = 12;
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer) {
            transfer.Transfer(classID, "first");
            transfer.Transfer(component, "second");
        }
    };
    using Container = std::vector<ComponentPair, STLAllocator<ComponentPair, kMemBaseObject>>;

    GameObject(MemoryLabel label, ObjectCreationMode mode);
    ~GameObject() override;

    // --- Components (lookups scan in list order and resolve what they return) ---
    int GetComponentCount() const { return int(m_Component.size()); }
    Component* GetComponentAtIndex(int index) const { return m_Component[size_t(index)].component.Get(); }
    int GetComponentClassIDAtIndex(int index) const { return m_Component[size_t(index)].classID; }
    // -1 when not listed.
    int GetComponentIndex(const Component* component) const;
    // The first Transform or RectTransform.
    Transform* QueryTransform() const;
    Transform& GetTransform() const { return *QueryTransform(); }
    Component* FindComponentOfExactClass(int classID) const;
    Component* FindComponentDerivedFrom(int classID) const;
    int CountComponentsDerivedFrom(int classID) const;
    // The first component of a class the component rules say conflicts with classID.
    Component* FindConflictingComponent(int classID) const;
    template <class T>
    T* QueryComponent() const {
        return static_cast<T*>(FindComponentDerivedFrom(T::kClassID));
    }

    // Appends the component, gives it this game object's hide flags and
    // itself, wakes it (OnAfterLoad 8 when active, else 0), sends
    // "OnDidAddComponent" and refreshes the flags word.
    void AddComponentInternal(Component* component);
    // Appends and sets the component's game object; nothing else.
    void LinkComponent(Component* component);
    // Erases the entry (order kept), clears the component's game object and
    // refreshes the flags word; nobody is told.
    void RemoveComponentAtIndex(int index);
    // Whoever takes the list may change it: the kept receivers are dropped.
    Container& GetComponentContainerInternal() {
        ComponentsChanged();
        return m_Component;
    }

    // --- Activity ---
    // Active in the hierarchy: own flag, not persistent, and the parent's
    // game object active. Cached until the next activation walk.
    bool IsActive() const;
    bool IsSelfActive() const { return m_IsActive; }
    void SetActiveState(bool active);
    void Activate();
    void Deactivate(int kind = kDeactivateNormal);
    // The activation walk over this game object and its descendants.
    void UpdateActivation(int kind);
    // Re-runs the activation when the active state has been computed.
    void TransformParentHasChanged();
    bool IsActivating() const { return m_IsActivating; }
    // 0 inactive, 1 active, 255 not yet computed.
    uint8_t GetActiveCacheInternal() const { return m_ActiveCache; }

    // --- Name, layer, tag ---
    const char* GetName() const override;
    void SetName(const char* name) override;
    // Changes whenever a game object's name is set or read in on the main
    // thread: a search that kept which loaded objects bear a name is still
    // right while this and the instance-ID map's version stay the same (a
    // name read in off the main thread belongs to an object not yet entered
    // in the map; its entering is the map's change).
    static uint64_t NameVersion() { return s_NameVersion; }
    // The instance IDs of the objects renamed since `version` (a figure
    // NameVersion() gave), oldest first, an ID once for each renaming;
    // false, with nothing visited, when the last kRenamesKept renamings no
    // longer reach back to it. Main thread.
    template <class F>
    static bool VisitRenamesSince(uint64_t version, F&& visit) {
        const uint64_t now = s_NameVersion;
        if (version > now || now - version > kRenamesKept) return false;
        for (uint64_t v = version + 1; v <= now; ++v) visit(s_Renames[v % kRenamesKept]);
        return true;
    }
    static constexpr uint64_t kRenamesKept = 1024;
    uint32_t GetLayer() const { return m_Layer; }
    // Layers are 0 to 31; "OnLayersChanged" is sent also for the current layer.
    void SetLayer(int layer);
    uint16_t GetTag() const { return m_Tag; }
    // Moves an active game object to the list of its new tag kind.
    void SetTag(uint16_t tag);
    void SetHideFlags(int flags) override;
    // The engine keeps no static flag.
    void SetIsStatic(bool) {}

    // --- Flags word and destruction ---
    uint32_t GetSupportedFlags() const { return m_SupportedFlags; }
    void RecomputeFlags();
    // Recomputes the word and tells every component when it changed; a game
    // object under destruction keeps 0 and tells nobody.
    void UpdateFlagsAndNotify();
    void MarkBeingDestroyed();
    bool IsBeingDestroyed() const { return m_IsBeingDestroyed; }

    // --- Messages ---
    // To every component whose class handles the message, in list order.
    // "OnTransformChanged" goes through the kept receivers below.
    void SendMessage(const MessageIdentifier& message, MessageData& data);
    void SendMessage(const MessageIdentifier& message);
    // True when a component will react (a script only when it has the method).
    bool WillHandleMessage(const MessageIdentifier& message) const;

    // --- Structure rules ---
    // Drops entries that cannot be loaded or belong to another game object,
    // repairs empty back-references, then applies the single-transform rule
    // (false, false). Errors carry this game object's instance ID.
    void CheckConsistency() override;
    // Exactly one Transform or RectTransform, first in the list: surplus
    // transforms are merged into the kept one and destroyed, a missing one is
    // added. On the first class mismatch the later transform is kept unless
    // the earlier one is a RectTransform and keepLaterOnMismatch is false. A
    // persistent game object is left alone unless fixPersistent is set.
    void EnsureSingleTransformFirst(bool keepLaterOnMismatch, bool fixPersistent);

    // The first component of exactly classID on this game object or an
    // ancestor, nearest first; null without a transform.
    Component* GetComponentInParents(int classID) const;

    // --- Object hooks ---
    // Refreshes the flags word and the place in the active lists.
    void OnAfterLoad(int mode) override;
    // Layer and tag 0.
    void Reset() override;

    // Unlinks from its list, then links at the newest end of the tagged or
    // untagged list when active.
    void UpdateActiveListNode();
    ListNode<GameObject>& GetActiveListNode() { return m_ActiveListNode; }

    static void InitializeClass();
    static void CleanupClass();

private:
    void ActivateAwakeRecursively(int kind, AfterLoadQueue& queue);
    // Every change of the component list (entries added, removed, moved or
    // read in) comes through here.
    void ComponentsChanged() {
        ++m_ComponentsVersion;
        m_TransformReceiversStamp = 0;
    }
    // The list-order walk of SendMessage from entry `first` on.
    void SendMessageFrom(size_t first, MessageHandlerRegistry& registry, int index, MessageData& data);
    // "OnTransformChanged" to the kept receivers: the entries whose class
    // handles it, found once per change of the list or of the registry's
    // handlers instead of at every send.
    void SendTransformChangedMessage(MessageHandlerRegistry& registry, int index, MessageData& data);

    Container m_Component;
    // Bit i: entry i's class handles "OnTransformChanged"; valid while the
    // stamp is the registry's handler version (0: not worked out).
    uint64_t m_TransformReceivers = 0;
    uint64_t m_TransformReceiversStamp = 0;
    uint32_t m_ComponentsVersion = 0;
    uint32_t m_Layer = 0;
    uint16_t m_Tag = 0;
    bool m_IsActive = false;
    mutable uint8_t m_ActiveCache = 255;
    bool m_IsBeingDestroyed = false;
    bool m_IsActivating = false;
    uint32_t m_SupportedFlags = 0;
    SharedString m_Name;
    ListNode<GameObject> m_ActiveListNode;

    void NoteRename();
    static inline uint64_t s_NameVersion = 1;
    // The ID each version's renaming renamed, by version.
    static inline int32_t s_Renames[kRenamesKept] = {};
};

// The active game objects: tagged (m_Tag not 0) and untagged, each from the
// oldest link to the newest. Created by the GameObject class's initialise
// callback; null outside its span.
struct ActiveGameObjectLists {
    List<GameObject> tagged;
    List<GameObject> untagged;
};
ActiveGameObjectLists* GetActiveGameObjectLists();

// Helpers behind the script API (the component rules do the work).
// A game object named `name` ("New Game Object" for null) with a Transform.
GameObject* CreateGameObjectFromScript(const char* name);
// The component's script wrapper, or null with the rules' reason logged.
void* AddComponentByNameFromScript(GameObject& gameObject, const char* className);
void* AddComponentByTypeFromScript(GameObject& gameObject, void* scriptType);

}  // namespace Orvan
