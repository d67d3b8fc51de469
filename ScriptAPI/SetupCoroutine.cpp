#include "ScriptAPI/SetupCoroutine.h"

#include "Platform/ScriptRuntime/Invoke.h"

namespace OrvanEngine {

namespace {

constexpr uint32_t kInstanceMember = sr::BindingFlags::kInvokeMethod | sr::BindingFlags::kPublic |
                                     sr::BindingFlags::kNonPublic | sr::BindingFlags::kInstance;  // 308
constexpr uint32_t kStaticMember = sr::BindingFlags::kInvokeMethod | sr::BindingFlags::kPublic |
                                   sr::BindingFlags::kNonPublic | sr::BindingFlags::kStatic;  // 312
static_assert(kInstanceMember == 308 && kStaticMember == 312);

sr::Ref<sr::Array<sr::Ref<System::Object>>> Arguments(const sr::Ref<System::Object>& variable) {
    if (!variable.get()) return nullptr;
    sr::Ref<sr::Array<sr::Ref<System::Object>>> args = sr::NewArray<sr::Ref<System::Object>>(1);
    (*args)[0] = variable;
    return args;
}

}  // namespace

sr::Ref<System::Object> SetupCoroutine::InvokeMember(sr::Ref<System::Object> behaviour, sr::Ref<System::String> name,
                                                     sr::Ref<System::Object> variable) {
    if (!behaviour.get()) sr::detail::ThrowNullReference();
    auto args = Arguments(variable);
    return sr::Ref<System::Object>(
        sr::InvokeMember(behaviour->GetClass(), sr::ToUtf8(name.get()), kInstanceMember, behaviour.get(), args.get()));
}

sr::Ref<System::Object> SetupCoroutine::InvokeStatic(sr::Ref<System::Type> klass, sr::Ref<System::String> name,
                                                     sr::Ref<System::Object> variable) {
    const sr::Class* c = sr::ClassFromSystemType(klass.get());
    if (!c) sr::detail::ThrowNullReference();
    auto args = Arguments(variable);
    return sr::Ref<System::Object>(sr::InvokeMember(c, sr::ToUtf8(name.get()), kStaticMember, nullptr, args.get()));
}

}  // namespace OrvanEngine
