#pragma once
#include "ScriptAPI/BehaviourInternalCalls.h"
#include "ScriptAPI/Object.h"

namespace OrvanEngine {

// The base of script objects that live without a game object.
class ScriptableObject : public Object {
    SR_CLASS_IN("OrvanEngine", ScriptableObject, Object);

public:
    // The script constructor's body: an object made with sr::New gets its
    // engine object here (with a warning that CreateInstance is the way);
    // one the engine makes is linked already and gets nothing more.
    void Construct() override;

    // A new instance of the script class T.
    template <class T>
    static sr::Ref<T> CreateInstance() {
        return CastTo<T>(sr::Ref<Object>(BehaviourInternalCalls::ScriptableObject_CreateInstanceFromType(
            sr::GetSystemType<T>().get())));
    }
};

}  // namespace OrvanEngine
