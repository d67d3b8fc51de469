#include "Game/Showcase/ShowcaseWalker.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/NavMeshAgent.h"
#include "ScriptAPI/Transform.h"

namespace Showcase {

void ShowcaseWalker::Start() {
    sr::Ref<OrvanEngine::GameObject> goal = OrvanEngine::GameObject::Find(sr::Str("Goal"));
    sr::Ref<OrvanEngine::NavMeshAgent> agent = GetComponent<OrvanEngine::NavMeshAgent>();
    if (!goal || !agent || !agent->SetDestination(goal->get_transform()->get_position()))
        OrvanEngine::Debug::Log(sr::Str("ShowcaseWalker: no way to the goal"));
}

}  // namespace Showcase
