#include "tests/Kits/Panelkit/TweensAndToolsTestSupport.h"

#include "Runtime/Core/Objects/BehaviourManager.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace panelkittest {

void KitTest::TearDown() {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (Object* object = Object::FindLoadedObject(*it))
            DestroyObjectWithChecks(static_cast<Orvan::GameObject*>(object), true);
    clock.Stop();
}

sr::Ref<OrvanEngine::GameObject> KitTest::Make(const char* name, const sr::Ref<OrvanEngine::GameObject>& parent) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform"});
    made.push_back(native->GetInstanceID());
    sr::Ref<OrvanEngine::GameObject> go(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
    if (parent != nullptr) go->get_transform()->set_parent(parent->get_transform());
    return go;
}

void KitTest::Frame(double seconds) {
    clock.RunFrame(seconds);
    UpdatePass();
}

void KitTest::UpdatePass() { GetBehaviourManager().Update(); }

}  // namespace panelkittest
