#pragma once
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

// One call a component makes when something happens (a tween ends, a
// button is clicked): the method of that name, without arguments, on the
// target script component. Written inline in the owner's data.
class UICallback : public System::Object {
    SR_CLASS_IN("Panelkit", UICallback, System::Object);
    SR_SERIALIZABLE();

public:
    using List = System::Collections::Generic::List<sr::Ref<UICallback>>;

    SR_FIELD(sr::Ref<OrvanEngine::ScriptBehaviour>, target);
    SR_FIELD(sr::Ref<System::String>, method);

    static sr::Ref<UICallback> Make(const sr::Ref<OrvanEngine::ScriptBehaviour>& target, const char* method);

    // Calls the method; false when there is no live target, no method of
    // that name without parameters, or no name.
    bool Execute();
    // Runs the callbacks of the list in order, the ones the list held when
    // it was called; a null list runs none.
    static void Execute(const sr::Ref<List>& callbacks);
};

}  // namespace Panelkit
