#pragma once
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Beside the item retirement switch: a list of engine objects, made empty,
// that the scene may fill; no code of the game reads it.
class ObjectListHolder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ObjectListHolder, OrvanEngine::ScriptBehaviour);

public:
    using ObjectList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Object>>;
    ObjectListHolder() : objects(ObjectList::New()) {}

    sr::Ref<ObjectList> get_Objects() const { return objects; }

    SR_FIELD(sr::Ref<ObjectList>, objects);

protected:
    // Nothing to do when it wakes or starts.
    SR_METHOD(Awake);
    SR_METHOD(Start);
    void Awake() {}
    void Start() {}
};

}  // namespace Game
