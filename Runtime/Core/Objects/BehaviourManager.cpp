#include "Runtime/Core/Objects/BehaviourManager.h"

#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"

namespace {

BehaviourManager* s_BehaviourManager = nullptr;
FixedBehaviourManager* s_FixedBehaviourManager = nullptr;
LateBehaviourManager* s_LateBehaviourManager = nullptr;
UpdateManager* s_UpdateManager = nullptr;

}  // namespace

BaseBehaviourManager::~BaseBehaviourManager() = default;

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder) {
    Lists& lists = m_Lists.try_emplace(executionOrder).first->second;
    lists.pending.PushBack(node);
}

void BaseBehaviourManager::RemoveBehaviour(BehaviourListNode& node) { node.RemoveFromList(); }

int BaseBehaviourManager::GetBehaviourCount() const {
    int count = 0;
    for (const auto& [order, lists] : m_Lists) count += lists.active.Count() + lists.pending.Count();
    return count;
}

void BaseBehaviourManager::CommonUpdate(void (Behaviour::*call)(), bool frameCallbacks) {
    for (auto& [order, lists] : m_Lists) lists.active.SpliceAtEnd(lists.pending);
    // What the callbacks enable waits for the next pass, as what an Update enables.
    if (frameCallbacks) GetScriptingHooks().RunFrameCallbacks();
    // Orders created during the pass land after the current one in the map
    // and hold only pending behaviours, so nothing of them is called now.
    for (auto& [order, lists] : m_Lists) {
        // Each behaviour goes back to the active list just before its call: a
        // removal during the call (of it or of one still waiting) unlinks it
        // from wherever it is. Leaving by an exception leaves the waiting
        // ones unlinked.
        List<Behaviour> waiting;
        waiting.SpliceAtEnd(lists.active);
        while (BehaviourListNode* node = waiting.First()) {
            lists.active.PushBack(*node);
            (node->GetOwner()->*call)();
        }
    }
}

void BehaviourManager::Update() { CommonUpdate(&Behaviour::Update, true); }
void FixedBehaviourManager::Update() { CommonUpdate(&Behaviour::FixedUpdate); }
void LateBehaviourManager::Update() { CommonUpdate(&Behaviour::LateUpdate); }
void UpdateManager::Update() { CommonUpdate(&Behaviour::Update); }

BehaviourManager& GetBehaviourManager() { return *s_BehaviourManager; }
FixedBehaviourManager& GetFixedBehaviourManager() { return *s_FixedBehaviourManager; }
LateBehaviourManager& GetLateBehaviourManager() { return *s_LateBehaviourManager; }
UpdateManager& GetUpdateManager() { return *s_UpdateManager; }

bool AreBehaviourManagersCreated() { return s_BehaviourManager != nullptr; }

void CreateBehaviourManagers() {
    if (s_BehaviourManager) return;
    s_BehaviourManager = ORVAN_NEW(BehaviourManager, kMemNewDelete);
    s_FixedBehaviourManager = ORVAN_NEW(FixedBehaviourManager, kMemNewDelete);
    s_LateBehaviourManager = ORVAN_NEW(LateBehaviourManager, kMemNewDelete);
    s_UpdateManager = ORVAN_NEW(UpdateManager, kMemNewDelete);
}

void DestroyBehaviourManagers() {
    ORVAN_DELETE(s_BehaviourManager, kMemNewDelete);
    ORVAN_DELETE(s_FixedBehaviourManager, kMemNewDelete);
    ORVAN_DELETE(s_LateBehaviourManager, kMemNewDelete);
    ORVAN_DELETE(s_UpdateManager, kMemNewDelete);
    s_BehaviourManager = nullptr;
    s_FixedBehaviourManager = nullptr;
    s_LateBehaviourManager = nullptr;
    s_UpdateManager = nullptr;
}
