#include "Game/Track/RunObjectRegistry.h"

#include "Game/Track/TrackNames.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/OrvanException.h"

namespace Game {

using OrvanEngine::GameObject;

RunObjectRegistry::ObjectSet& RunObjectRegistry::Registered() {
    if (!registered) registered = ObjectSet::New();
    return *registered;
}

void RunObjectRegistry::Register(const GameObjectRef& gameObject) {
    Registered().Add(gameObject);
    dirty = true;
}

sr::Ref<RunObjectRegistry::ObjectSet> RunObjectRegistry::TakeRegistered() {
    dirty = false;
    Registered();
    return registered;
}

sr::Ref<System::Object> RunObjectRegistry::EnumerateRunObjects() { return sr::New<RunObjectEnumerator>(); }

sr::Ref<sr::Array<RunObjectRegistry::GameObjectRef>> RunObjectRegistry::FindTaggedObjects() {
    return GameObject::FindGameObjectsWithTag(sr::Str(Names::RunGroupTag));
}

namespace {
// A project without the tag has no object carrying it (the engine refuses
// to compare with an undefined tag).
bool CarriesTag(const sr::Ref<GameObject>& candidate, const sr::Ref<System::String>& tag) {
    try {
        return candidate->CompareTag(tag);
    } catch (const sr::Error<OrvanEngine::OrvanException>&) {
        return false;
    }
}
}  // namespace

bool RunObjectEnumerator::MoveNext() {
    if (finished) return false;
    if (!objects) objects = OrvanEngine::Object::FindObjectsOfType<GameObject>();
    sr::Ref<System::String> tag = sr::Str(Names::RunObjectTag);
    while (position < objects->Length()) {
        sr::Ref<GameObject> candidate = (*objects)[position++];
        if (RunObjectRegistry::Registered().Contains(candidate) || CarriesTag(candidate, tag)) {
            current = candidate;
            return true;
        }
    }
    RunObjectRegistry::dirty = false;
    finished = true;
    current = nullptr;
    return false;
}

void RunObjectEnumerator::Reset() { throw sr::Error<System::NotSupportedException>(); }

}  // namespace Game
