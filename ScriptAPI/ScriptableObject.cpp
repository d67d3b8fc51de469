#include "ScriptAPI/ScriptableObject.h"

namespace OrvanEngine {

void ScriptableObject::Construct() {
    Object::Construct();
    BehaviourInternalCalls::ScriptableObject_CreateScriptableObject(this);
}

}  // namespace OrvanEngine
