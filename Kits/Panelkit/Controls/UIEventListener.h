#pragma once
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

// The handlers of one object's clicks, added by code: each click (Trigger)
// calls `onClick` with the object.
class UIEventListener : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIEventListener, OrvanEngine::ScriptBehaviour);

public:
    using VoidDelegate = sr::Delegate<void(sr::Ref<OrvanEngine::GameObject>)>;

    // Combine and Remove handlers (sr::Combine, sr::Remove).
    SR_NONSERIALIZED_FIELD(sr::Ref<VoidDelegate>, onClick);

public:
    // The object's listener, added when it has none (null for no object).
    static sr::Ref<UIEventListener> GetOrAdd(const sr::Ref<OrvanEngine::GameObject>& go);

protected:
    SR_METHOD(Trigger);
    // Calls onClick unless the listener is disabled.
    void Trigger();
};

}  // namespace Panelkit
