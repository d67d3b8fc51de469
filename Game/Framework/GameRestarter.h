#pragma once
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// The memory release and restart of the game.
class GameRestarter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameRestarter, OrvanEngine::ScriptBehaviour);

public:
    // Keeps the caller's own root object and the first other root object
    // that carries a T; every other root object gets the shutdown message
    // (no receiver required) and is destroyed at the end of the frame. Then
    // every bus registration is dropped, the survivors' too: they register
    // again. Answers the kept T, or null. A null caller throws
    // NullReferenceException at the first root object.
    template<class T>
    static sr::Ref<T> DestroyRootObjectsExcept(const sr::Ref<OrvanEngine::Component>& self) {
        using OrvanEngine::GameObject;
        sr::Ref<sr::Array<sr::Ref<GameObject>>> objects = OrvanEngine::Object::FindObjectsOfType<GameObject>();
        sr::Ref<T> kept;
        for (const sr::Ref<GameObject>& root : *objects) {
            if (root->get_transform()->get_parent() != nullptr) continue;
            if (self.get() == nullptr) throw sr::Error<System::NullReferenceException>();
            if (root == self->get_gameObject()) continue;
            if (kept.get() == nullptr) {
                if (sr::Ref<T> found = root->template GetComponent<T>(); found != nullptr) {
                    kept = found;
                    continue;
                }
            }
            root->BroadcastMessage(sr::Str(Names::GameShutdownMessage),
                                   OrvanEngine::SendMessageOptions::NoReceiverRequired);
            OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(root));
        }
        // The destroyed objects' script state goes at the runtime's next safe
        // point, when nothing holds it any more.
        EventBus::ResetTables();
        return kept;
    }
};

}  // namespace Game
