#include "ScriptAPI/ScriptEvent.h"

#include <algorithm>
#include <vector>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/ScriptAPITexts.h"

namespace OrvanEngine::Events {

namespace {

[[noreturn]] void ThrowNullReference() { throw sr::Error<System::NullReferenceException>(); }

bool IsPrimitive(const sr::Class* klass) {
    if (!klass || klass->IsEnum()) return false;
    const uint8_t e = klass->GetType()->TypeEnum();
    return (e >= sr::ElementType::kBoolean && e <= sr::ElementType::kR8) || e == sr::ElementType::kI ||
           e == sr::ElementType::kU;
}

// The method the target's class runs for a method found on a base.
const sr::Method* Resolved(const System::Object* target, const sr::Method* method) {
    return target && method->IsInstance() ? sr::GetVirtualMethod(target, method) : method;
}

// Calls the method with one argument as the invoker takes it: values by
// address (a boolean as a 32-bit cell), references as themselves.
void CallWithOne(System::Object* target, const sr::Method* method, System::Object* argument) {
    const sr::Class* parameter = method->ParamType(0) ? method->ParamType(0)->GetClass() : nullptr;
    void* args[1] = {argument};
    int32_t boolCell = 0;
    if (parameter && parameter->IsValueType()) {
        if (!argument) ThrowNullReference();
        void* value = sr::Unbox(argument);
        if (parameter->GetType()->TypeEnum() == sr::ElementType::kBoolean) {
            boolCell = *static_cast<bool*>(value) ? 1 : 0;
            args[0] = &boolCell;
        } else {
            args[0] = value;
        }
    }
    sr::InvokeOrThrow(Resolved(target, method), target, args);
}

}  // namespace

// --- CallBase

void CallBase::Bind(const sr::Ref<System::Object>& target, const sr::Method* method) {
    if (!target) throw sr::Error<System::ArgumentNullException>(Texts::kScriptEventTargetParameter);
    if (!method) throw sr::Error<System::ArgumentNullException>(Texts::kScriptEventMethodParameter);
    m_Target = target;
    m_Method = method;
}

bool CallBase::Find(const System::Object* target, const sr::Method* method) const {
    return m_Target.get() == target && m_Method == method;
}

bool CallBase::AllowInvoke(const System::Object* target, const sr::Method* method) {
    if (!method) ThrowNullReference();
    if (!method->IsInstance()) return true;
    if (!target) return false;
    // An engine object whose native object is gone compares equal to null.
    return sr::Ref<System::Object>(const_cast<System::Object*>(target)) != nullptr;
}

// --- DelegateCall

sr::Ref<DelegateCall> DelegateCall::Create(const sr::Ref<System::Object>& target, const sr::Method* method) {
    sr::Ref<DelegateCall> call = sr::New<DelegateCall>();
    call->Bind(target, method);
    System::Object* raw = target.get();
    call->action = Action::Combine(call->action, Action::FromCallable([raw, method] {
                                       sr::InvokeOrThrow(Resolved(raw, method), raw, nullptr);
                                   }, target));
    return call;
}

void DelegateCall::Invoke(const sr::Ref<ObjectArray>&) {
    if (action && AllowInvoke(Target(), Method())) action->Invoke();
}

// --- ArgumentCall

sr::Ref<ArgumentCall> ArgumentCall::Create(const sr::Ref<System::Object>& target, const sr::Method* method,
                                           const sr::Ref<System::Object>& boxedValue) {
    sr::Ref<ArgumentCall> call = sr::New<ArgumentCall>();
    call->argumentArray = ObjectArray::New(1);
    call->Bind(target, method);
    (*call->argumentArray)[0] = boxedValue;
    return call;
}

void ArgumentCall::InvokeWith(const sr::Ref<ObjectArray>& arguments) {
    if (!arguments || arguments->Length() != 1)
        throw sr::Error<System::ArgumentException>(Texts::kScriptEventArgumentCount);
    if (AllowInvoke(Target(), Method())) CallWithOne(Target(), Method(), (*arguments)[0].get());
}

void ArgumentCall::Invoke(const sr::Ref<ObjectArray>&) { InvokeWith(argumentArray); }

// --- CallList

void CallList::Construct() {
    persistentCalls = Calls::New();
    runtimeCalls = Calls::New();
    executingCalls = Calls::New();
}

void CallList::RemoveListener(const System::Object* target, const sr::Method* method) {
    std::vector<CallBase*> found;
    for (int32_t i = 0; i < runtimeCalls->Count(); ++i)
        if ((*runtimeCalls)[i]->Find(target, method)) found.push_back((*runtimeCalls)[i].get());
    sr::Ref<Calls> kept = Calls::New();
    for (int32_t i = 0; i < runtimeCalls->Count(); ++i)
        if (std::find(found.begin(), found.end(), (*runtimeCalls)[i].get()) == found.end()) kept->Add((*runtimeCalls)[i]);
    runtimeCalls = kept;
}

void CallList::Invoke(const sr::Ref<ObjectArray>& arguments) {
    for (int32_t i = 0; i < persistentCalls->Count(); ++i) executingCalls->Add((*persistentCalls)[i]);
    for (int32_t i = 0; i < runtimeCalls->Count(); ++i) executingCalls->Add((*runtimeCalls)[i]);
    // A call that raises ends the pass, and the exception goes on to the
    // caller; the pass's list is emptied all the same, so that the next
    // invocation does not run this one's calls again.
    struct Emptied {
        Calls& calls;
        ~Emptied() { calls.Clear(); }
    } emptied{*executingCalls};
    for (int32_t i = 0; i < executingCalls->Count(); ++i) (*executingCalls)[i]->Invoke(arguments);
}

// --- Stored calls

void StoredCall::Construct() { m_Arguments = sr::New<CallArguments>(); }

bool StoredCall::IsValid() const {
    return m_Target != nullptr && m_MethodName && m_MethodName->Length() > 0;
}

sr::Ref<CallBase> StoredCall::GetRuntimeCall(PersistentEventBase* event) const {
    if (!event || m_CallState == 0) return nullptr;
    const sr::Method* method = event->FindMethod(this);
    if (!method) return nullptr;
    const sr::Ref<System::Object> target(m_Target);
    auto needArguments = [this]() -> const CallArguments& {
        if (!m_Arguments) ThrowNullReference();
        return *m_Arguments;
    };
    switch (m_Mode) {
    case ListenerMode::EventDefined: return event->GetDelegate(target, method);
    case ListenerMode::Void: return DelegateCall::Create(target, method);
    case ListenerMode::Object: return GetObjectCall(m_Target, method, needArguments());
    case ListenerMode::Int: return ArgumentCall::Create(target, method, sr::Box(needArguments().m_IntArgument));
    case ListenerMode::Float: return ArgumentCall::Create(target, method, sr::Box(needArguments().m_FloatArgument));
    case ListenerMode::String:
        return ArgumentCall::Create(target, method, sr::Ref<System::Object>(needArguments().m_StringArgument));
    case ListenerMode::Bool: return ArgumentCall::Create(target, method, sr::Box(needArguments().m_BoolArgument));
    }
    return nullptr;
}

sr::Ref<CallBase> StoredCall::GetObjectCall(const sr::Ref<OrvanEngine::Object>& target, const sr::Method* method,
                                            const CallArguments& arguments) {
    const sr::Class* type = PersistentEventBase::ResolveArgumentType(arguments.m_ObjectArgumentTypeName);
    sr::Ref<System::Object> value(arguments.m_ObjectArgument);
    // A stored object of the wrong class is passed as null, not refused.
    if (arguments.m_ObjectArgument != nullptr && !value->GetClass()->IsSubclassOf(type))
        value = nullptr;
    return ArgumentCall::Create(sr::Ref<System::Object>(target), method, value);
}

void StoredCallGroup::Construct() { m_Calls = Calls::New(); }

void StoredCallGroup::Initialize(CallList& list, PersistentEventBase* event) const {
    if (!m_Calls) return;
    for (int32_t i = 0; i < m_Calls->Count(); ++i) {
        const sr::Ref<StoredCall>& call = (*m_Calls)[i];
        if (!call) ThrowNullReference();
        if (!call->IsValid()) continue;
        if (sr::Ref<CallBase> runtime = call->GetRuntimeCall(event)) list.AddPersistent(runtime);
    }
}

// --- PersistentEventBase

void PersistentEventBase::Construct() {
    m_CallsDirty = true;
    m_Calls = sr::New<CallList>();
    m_PersistentCalls = sr::New<StoredCallGroup>();
    m_TypeName = sr::Str(sr::AssemblyQualifiedName(GetClass()));
}

void PersistentEventBase::OnAfterDeserialize() {
    DirtyPersistentCalls();
    m_TypeName = sr::Str(sr::AssemblyQualifiedName(GetClass()));
}

void PersistentEventBase::DirtyPersistentCalls() {
    m_Calls->ClearPersistent();
    m_CallsDirty = true;
}

const sr::Class* PersistentEventBase::ResolveArgumentType(const sr::Ref<System::String>& typeName) {
    const sr::Class* engineObject = OrvanEngine::Object::StaticClass();
    if (!typeName || typeName->Length() == 0) return engineObject;
    const sr::Class* found = sr::FindClassByName(sr::ToUtf8(typeName.get()), "OrvanEngine");
    return found ? found : engineObject;
}

const sr::Method* PersistentEventBase::FindMethod(const StoredCall* call) {
    if (!call || !call->m_Arguments) ThrowNullReference();
    const sr::Class* type = ResolveArgumentType(call->m_Arguments->m_ObjectArgumentTypeName);
    return FindMethod(call->m_MethodName, sr::Ref<System::Object>(call->m_Target), call->m_Mode, type);
}

const sr::Method* PersistentEventBase::FindMethod(const sr::Ref<System::String>& name,
                                                  const sr::Ref<System::Object>& listener, ListenerMode mode,
                                                  const sr::Class* argumentType) {
    switch (mode) {
    case ListenerMode::EventDefined: return FindMethodImpl(name, listener);
    case ListenerMode::Void: return GetValidMethodInfo(listener, name, {});
    case ListenerMode::Object:
        return GetValidMethodInfo(listener, name, {argumentType ? argumentType : OrvanEngine::Object::StaticClass()});
    case ListenerMode::Int: return GetValidMethodInfo(listener, name, {sr::ClassOf<int32_t>()});
    case ListenerMode::Float: return GetValidMethodInfo(listener, name, {sr::ClassOf<float>()});
    case ListenerMode::String: return GetValidMethodInfo(listener, name, {sr::ClassOf<sr::Ref<System::String>>()});
    case ListenerMode::Bool: return GetValidMethodInfo(listener, name, {sr::ClassOf<bool>()});
    }
    return nullptr;
}

const sr::Method* PersistentEventBase::GetValidMethodInfo(const sr::Ref<System::Object>& object,
                                                          const sr::Ref<System::String>& name,
                                                          std::initializer_list<const sr::Class*> parameterTypes) {
    if (!object) ThrowNullReference();
    const std::string wanted = name ? sr::ToUtf8(name.get()) : std::string();
    const std::vector<const sr::Class*> requested(parameterTypes);
    constexpr uint32_t kFlags = sr::BindingFlags::kInstance | sr::BindingFlags::kPublic | sr::BindingFlags::kNonPublic;
    const sr::Class* root = System::Object::StaticClass();
    for (const sr::Class* klass = object->GetClass(); klass && klass != root; klass = klass->Parent()) {
        const sr::Method* method = sr::FindMethodByParameters(klass, wanted, requested, kFlags);
        if (!method) continue;
        bool agree = true;
        for (int i = 0; i < method->ParamCount() && agree; ++i)
            agree = IsPrimitive(method->ParamType(i)->GetClass()) == IsPrimitive(requested[size_t(i)]);
        if (agree) return method;
    }
    return nullptr;
}

void PersistentEventBase::RebuildIfDirty() {
    if (!m_CallsDirty) return;
    m_PersistentCalls->Initialize(*m_Calls, this);
    m_CallsDirty = false;
}

void PersistentEventBase::Invoke(const sr::Ref<ObjectArray>& arguments) {
    RebuildIfDirty();
    m_Calls->Invoke(arguments);
}

sr::Ref<System::String> PersistentEventBase::ToString() const {
    return sr::Str(sr::ToUtf8(System::Object::ToString().get()) + Texts::kScriptEventToStringSeparator +
                   GetClass()->FullName());
}

// --- ScriptEvent

void ScriptEvent::Construct() {
    invokeArgs = ObjectArray::New(0);
    PersistentEventBase::Construct();
}

const sr::Method* ScriptEvent::FindMethodImpl(const sr::Ref<System::String>& name,
                                              const sr::Ref<System::Object>& target) {
    return GetValidMethodInfo(target, name, {});
}

sr::Ref<CallBase> ScriptEvent::GetDelegate(const sr::Ref<System::Object>& target, const sr::Method* method) {
    return DelegateCall::Create(target, method);
}

void ScriptEvent::Invoke() { PersistentEventBase::Invoke(invokeArgs); }

void AddScriptEventClasses(sr::Image& engine) {
    engine.Add<ListenerMode>();
    engine.Add<CallArguments>();
    engine.Add<CallBase>();
    engine.Add<DelegateCall>();
    engine.Add<ArgumentCall>();
    engine.Add<CallList>();
    engine.Add<StoredCall>();
    engine.Add<StoredCallGroup>();
    engine.Add<PersistentEventBase>();
    engine.Add<ScriptEvent>();
}

}  // namespace OrvanEngine::Events
