#include "Platform/ScriptRuntime/Delegate.h"

#include <atomic>
#include <mutex>
#include <string>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Invoke.h"

namespace sr::detail {

DelegateKey NextCallableKey() {
    static std::atomic<uintptr_t> next{1};
    DelegateKey key;
    key.words[0] = 3;
    key.words[1] = next.fetch_add(1, std::memory_order_relaxed);
    return key;
}

const Class* BuildDelegateClass(int arity, size_t instanceSize) {
    ClassInit init;
    init.nameSpace = "sr";
    init.name = "Delegate`" + std::to_string(arity);
    init.parent = System::MulticastDelegate::StaticClass();
    init.flags |= TypeAttr::kSealed;
    init.instanceSize = static_cast<int32_t>(instanceSize);
    Class* klass = new Class(std::move(init));
    ClassBuilder(klass).Finish();
    return klass;
}

DelegateKey ReflectedKey(const Method* method) {
    DelegateKey key;
    key.words[0] = 4;
    key.words[1] = reinterpret_cast<uintptr_t>(method);
    return key;
}

const Method* ReflectedTarget(const System::Object* target, const Method* method) {
    if (!method) ThrowNullReference();
    return target && method->IsInstance() ? GetVirtualMethod(target, method) : method;
}

System::Object* InvokeReflected(const Method* method, System::Object* target, void** args) {
    return InvokeOrThrow(method, target, args);
}

void ThrowEmptyDelegate() { throw Error<System::NullReferenceException>("The delegate has no calls."); }

}  // namespace sr::detail
