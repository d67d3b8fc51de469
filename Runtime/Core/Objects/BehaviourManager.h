#pragma once
#include <functional>
#include <map>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Objects/IntrusiveList.h"

class Behaviour;
using BehaviourListNode = ListNode<Behaviour>;

// The behaviours of one update pass, by execution order (ascending). Within
// an order they are called first added, first called. Adding and removing
// are safe during a pass: a removed behaviour is not called (again), an
// added one first in the next pass. Main thread only. The manager never owns
// behaviours.
class BaseBehaviourManager {
public:
    BaseBehaviourManager() = default;
    virtual ~BaseBehaviourManager();
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    // One pass: calls the manager's operation on every listed behaviour.
    virtual void Update() = 0;

    // The node joins the pending list of its order (moved there when it is
    // linked anywhere already).
    void AddBehaviour(BehaviourListNode& node, int executionOrder);
    // Unlinks the node; an unlinked node is left alone.
    static void RemoveBehaviour(BehaviourListNode& node);
    // Listed behaviours (active and pending) of all orders.
    int GetBehaviourCount() const;

protected:
    // With frameCallbacks, the script runtime's once-a-frame callbacks run
    // once the pending behaviours have joined, before the first call.
    void CommonUpdate(void (Behaviour::*call)(), bool frameCallbacks = false);

private:
    struct Lists {
        List<Behaviour> active;
        List<Behaviour> pending;
    };
    // The lists of an order are made on first use and kept for the
    // manager's life; map nodes never move.
    std::map<int, Lists, std::less<int>, STLAllocator<std::pair<const int, Lists>, kMemNewDelete>> m_Lists;
};

// Calls Update on script components (once per frame, after the fixed steps),
// after the script runtime's frame callbacks.
class BehaviourManager final : public BaseBehaviourManager {
public:
    void Update() override;
};
// Calls FixedUpdate (once in every fixed step).
class FixedBehaviourManager final : public BaseBehaviourManager {
public:
    void Update() override;
};
// Calls LateUpdate (later in the frame).
class LateBehaviourManager final : public BaseBehaviourManager {
public:
    void Update() override;
};
// Calls Update (after the queued plugin messages); no class joins it yet.
class UpdateManager final : public BaseBehaviourManager {
public:
    void Update() override;
};

// The four managers exist from the Behaviour class's initialisation to its
// clean-up; the player loop runs their Update passes.
BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();
// False outside that span.
bool AreBehaviourManagersCreated();
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
