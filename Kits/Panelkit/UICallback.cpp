#include "Kits/Panelkit/UICallback.h"

#include <vector>

#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

namespace Panelkit {

using OrvanEngine::Debug;
using OrvanEngine::GameObject;
using OrvanEngine::ScriptBehaviour;

sr::Ref<UICallback> UICallback::Make(const sr::Ref<ScriptBehaviour>& target, const sr::Ref<System::String>& method) {
    sr::Ref<UICallback> callback = sr::New<UICallback>();
    callback->target = target;
    callback->method = method;
    return callback;
}

bool UICallback::Run(const sr::Ref<GameObject>& argument) {
    const std::string name = method->ToUtf8();
    const sr::Method* found = sr::GetMethod(target->GetClass(), name, sr::BindingFlags::kInstanceAnyAccess);
    const sr::Ref<OrvanEngine::Object> context(target.get());
    if (found == nullptr || found->ParamCount() > 1) {
        const std::string why = found == nullptr ? " has no method " : " has no method of at most one parameter named ";
        Debug::LogError(sr::Str("Panelkit callback: " + target->GetClass()->FullName() + why + name), context);
        return false;
    }
    sr::Ref<sr::Array<sr::Ref<System::Object>>> args;
    if (found->ParamCount() == 1) {
        args = sr::Array<sr::Ref<System::Object>>::New(1);
        (*args)[0] = sr::Ref<System::Object>(argument.get());
    }
    try {
        sr::InvokeMethod(found, target.get(), args.get());
    } catch (const sr::ScriptError& error) {
        Debug::LogException(sr::Ref<System::Exception>(error.Exception()), context);
        return false;
    }
    return true;
}

bool UICallback::Execute(const sr::Ref<UICallbackList>& list) {
    if (list.get() == nullptr) return true;
    // A callback may change the list it is in: the calls are the ones listed now.
    std::vector<sr::Ref<UICallback>> calls;
    for (int32_t i = 0; i < list->Count(); ++i) calls.push_back((*list)[i]);
    sr::Ref<GameObject> argument;
    if (current != nullptr) argument = current->get_gameObject();
    bool ran = true;
    for (const sr::Ref<UICallback>& call : calls) {
        if (call.get() == nullptr || call->target == nullptr || call->method.get() == nullptr ||
            call->method->Length() == 0)
            continue;
        if (!call->Run(argument)) ran = false;
    }
    return ran;
}

bool UICallback::Execute(const sr::Ref<UICallbackList>& list, const sr::Ref<ScriptBehaviour>& caller) {
    const sr::Ref<ScriptBehaviour> previous = current;
    current = caller;
    bool ran = false;
    try {
        ran = Execute(list);
    } catch (...) {
        current = previous;
        throw;
    }
    current = previous;
    return ran;
}

}  // namespace Panelkit
