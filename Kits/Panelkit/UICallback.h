#pragma once
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

class UICallback;
using UICallbackList = System::Collections::Generic::List<sr::Ref<UICallback>>;

// A method of a component, called by name: a control's list of them is what
// it runs when it acts (a button's click, a toggle's change). In the data a
// callback is `{"target": "Object/Component", "method": "Name"}`.
class UICallback : public System::Object {
    SR_CLASS_IN("Panelkit", UICallback, System::Object);
    SR_SERIALIZABLE();

public:
    using List = UICallbackList;

    SR_FIELD(sr::Ref<OrvanEngine::ScriptBehaviour>, target);
    SR_FIELD(sr::Ref<System::String>, method);

    // The control running its callbacks, while they run (null otherwise).
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::ScriptBehaviour>, current);

public:
    // Calls each callback's method on its target, in order: a method
    // without parameters as it is, a method of one parameter with the game
    // object of `current` (null without one). Callbacks without a target,
    // with a destroyed one or without a method name are skipped. A method
    // the target lacks, one of more parameters, or one whose parameter
    // takes no game object is logged and skipped; an exception a method
    // throws is logged and the next callback runs. True when every callback
    // with a live target and a name ran to its end (a null list: true).
    static bool Execute(const sr::Ref<UICallbackList>& list);
    // The same with `current` set to the caller for the calls (put back
    // afterwards).
    static bool Execute(const sr::Ref<UICallbackList>& list, const sr::Ref<OrvanEngine::ScriptBehaviour>& caller);

    // A callback of the target's method (a helper for code that fills lists).
    static sr::Ref<UICallback> Make(const sr::Ref<OrvanEngine::ScriptBehaviour>& target,
                                    const sr::Ref<System::String>& method);

private:
    // Runs this one; false when it could not or threw.
    bool Run(const sr::Ref<OrvanEngine::GameObject>& argument);
};

}  // namespace Panelkit
