#include "Kits/Panelkit/UICallback.h"

#include <vector>

#include "Platform/ScriptRuntime/Reflection.h"

namespace Panelkit {

sr::Ref<UICallback> UICallback::Make(const sr::Ref<OrvanEngine::ScriptBehaviour>& target, const char* method) {
    sr::Ref<UICallback> callback = sr::New<UICallback>();
    callback->target = target;
    callback->method = sr::Str(method);
    return callback;
}

bool UICallback::Execute() {
    if (target == nullptr || method.get() == nullptr || method->Length() == 0) return false;
    const sr::Method* found =
        sr::GetMethod(target->GetClass(), method->ToUtf8(), sr::BindingFlags::kInstanceAnyAccess);
    if (!found || found->ParamCount() != 0) return false;
    sr::InvokeMethod(found, target.get(), nullptr);
    return true;
}

void UICallback::Execute(const sr::Ref<List>& callbacks) {
    if (callbacks.get() == nullptr) return;
    // A callback may change the list (add, remove, clear): the calls are
    // the ones it held when the owner called it.
    std::vector<sr::Ref<UICallback>> calls;
    for (const sr::Ref<UICallback>& callback : *callbacks) calls.push_back(callback);
    for (const sr::Ref<UICallback>& callback : calls)
        if (callback.get() != nullptr) callback->Execute();
}

}  // namespace Panelkit
