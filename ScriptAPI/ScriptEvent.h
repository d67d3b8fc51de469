#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/ISerializationCallbackReceiver.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/SerializationAttributes.h"

namespace sr {
class Image;
}

// Serializable callback lists: calls stored in the data (a target, a method
// name, a mode and a stored argument) run first, then calls added by code.
// Stored calls become callable lazily, their methods found by name on the
// target's class and its bases when the event is first invoked after a load
// or a change.
namespace OrvanEngine::Events {

using ObjectArray = sr::Array<sr::Ref<System::Object>>;

// What argument a stored call passes.
enum class ListenerMode : int32_t {
    EventDefined = 0,
    Void = 1,
    Object = 2,
    Int = 3,
    Float = 4,
    String = 5,
    Bool = 6,
};
SR_ENUM(ListenerMode, "OrvanEngine.Events", "ListenerMode");

class CallArguments final : public System::Object {
    SR_CLASS_IN("OrvanEngine.Events", CallArguments, System::Object);
    SR_SERIALIZABLE();

public:
    sr::Ref<OrvanEngine::Object> get_objectArgument() const { return m_ObjectArgument; }
    sr::Ref<System::String> get_objectArgumentTypeName() const { return m_ObjectArgumentTypeName; }
    int32_t get_intArgument() const { return m_IntArgument; }
    float get_floatArgument() const { return m_FloatArgument; }
    sr::Ref<System::String> get_stringArgument() const { return m_StringArgument; }
    bool get_boolArgument() const { return m_BoolArgument; }

    SR_FIELD(sr::Ref<OrvanEngine::Object>, m_ObjectArgument);
    SR_FIELD(sr::Ref<System::String>, m_ObjectArgumentTypeName);
    SR_FIELD(int32_t, m_IntArgument) = 0;
    SR_FIELD(float, m_FloatArgument) = 0.0f;
    SR_FIELD(sr::Ref<System::String>, m_StringArgument);
    SR_FIELD(bool, m_BoolArgument) = false;
};

// The run-time form of one call.
class CallBase : public System::Object {
    SR_CLASS_IN("OrvanEngine.Events", CallBase, System::Object);

public:
    CallBase() = default;
    // Refuses a null target or method (ArgumentNullException).
    void Bind(const sr::Ref<System::Object>& target, const sr::Method* method);

    virtual void Invoke(const sr::Ref<ObjectArray>& arguments) = 0;
    virtual bool Find(const System::Object* target, const sr::Method* method) const;

    // The method is static or its target is still there.
    static bool AllowInvoke(const System::Object* target, const sr::Method* method);

protected:
    System::Object* Target() const { return m_Target.get(); }
    const sr::Method* Method() const { return m_Method; }

private:
    SR_PRIVATE_FIELD(sr::Ref<System::Object>, m_Target);
    const sr::Method* m_Method = nullptr;
};

// A call without arguments: whatever the event passes is ignored.
class DelegateCall final : public CallBase {
    SR_CLASS_IN("OrvanEngine.Events", DelegateCall, CallBase);

public:
    using Action = sr::Delegate<void()>;
    static sr::Ref<DelegateCall> Create(const sr::Ref<System::Object>& target, const sr::Method* method);
    void Invoke(const sr::Ref<ObjectArray>& arguments) override;

private:
    SR_PRIVATE_FIELD(sr::Ref<Action>, action);
};

// A call of a one-parameter method with the argument stored with it, boxed
// in slot 0 of its own array; the event's arguments are ignored. The object
// form checks the stored object against the method's parameter class.
class ArgumentCall final : public CallBase {
    SR_CLASS_IN("OrvanEngine.Events", ArgumentCall, CallBase);

public:
    static sr::Ref<ArgumentCall> Create(const sr::Ref<System::Object>& target, const sr::Method* method,
                                        const sr::Ref<System::Object>& boxedValue);
    void Invoke(const sr::Ref<ObjectArray>& arguments) override;
    // The one-argument call: exactly one argument (ArgumentException).
    void InvokeWith(const sr::Ref<ObjectArray>& arguments);

private:
    SR_PRIVATE_FIELD(sr::Ref<ObjectArray>, argumentArray);
};

class StoredCall;
class PersistentEventBase;

class CallList final : public System::Object {
    SR_CLASS_IN("OrvanEngine.Events", CallList, System::Object);

public:
    using Calls = System::Collections::Generic::List<sr::Ref<CallBase>>;
    void Construct() override;

    void AddPersistent(const sr::Ref<CallBase>& call) { persistentCalls->Add(call); }
    void AddListener(const sr::Ref<CallBase>& call) { runtimeCalls->Add(call); }
    // Every run-time call of that target and method; stored calls stay.
    void RemoveListener(const System::Object* target, const sr::Method* method);
    // Every run-time call the predicate accepts.
    template <class Predicate>
    void RemoveListenersWhere(Predicate&& matches) {
        sr::Ref<Calls> kept = Calls::New();
        for (int32_t i = 0; i < runtimeCalls->Count(); ++i)
            if (!matches(*(*runtimeCalls)[i])) kept->Add((*runtimeCalls)[i]);
        runtimeCalls = kept;
    }
    void ClearPersistent() { persistentCalls->Clear(); }
    // Stored calls first, then run-time ones; calls added meanwhile wait for
    // the next pass.
    void Invoke(const sr::Ref<ObjectArray>& arguments);

    SR_PRIVATE_FIELD(sr::Ref<Calls>, persistentCalls);
    SR_PRIVATE_FIELD(sr::Ref<Calls>, runtimeCalls);
    SR_PRIVATE_FIELD(sr::Ref<Calls>, executingCalls);
};

class StoredCall final : public System::Object {
    SR_CLASS_IN("OrvanEngine.Events", StoredCall, System::Object);
    SR_SERIALIZABLE();

public:
    void Construct() override;

    sr::Ref<OrvanEngine::Object> get_target() const { return m_Target; }
    sr::Ref<System::String> get_methodName() const { return m_MethodName; }
    ListenerMode get_mode() const { return m_Mode; }
    sr::Ref<CallArguments> get_arguments() const { return m_Arguments; }

    bool IsValid() const;
    sr::Ref<CallBase> GetRuntimeCall(PersistentEventBase* event) const;
    static sr::Ref<CallBase> GetObjectCall(const sr::Ref<OrvanEngine::Object>& target, const sr::Method* method,
                                           const CallArguments& arguments);

    SR_FIELD(sr::Ref<OrvanEngine::Object>, m_Target);
    SR_FIELD(sr::Ref<System::String>, m_MethodName);
    SR_FIELD(ListenerMode, m_Mode) = ListenerMode::EventDefined;
    SR_FIELD(sr::Ref<CallArguments>, m_Arguments);
    // 0 off; a new record has 2.
    SR_FIELD(int32_t, m_CallState) = 2;
};

class StoredCallGroup final : public System::Object {
    SR_CLASS_IN("OrvanEngine.Events", StoredCallGroup, System::Object);
    SR_SERIALIZABLE();

public:
    using Calls = System::Collections::Generic::List<sr::Ref<StoredCall>>;
    void Construct() override;
    // The run-time form of every valid stored call, in order, into the list.
    void Initialize(CallList& list, PersistentEventBase* event) const;

    SR_FIELD(sr::Ref<Calls>, m_Calls);
};

class PersistentEventBase : public System::Object, public ISerializationCallbackReceiver {
    SR_CLASS_IN("OrvanEngine.Events", PersistentEventBase, System::Object);
    SR_IMPLEMENTS(ISerializationCallbackReceiver);

public:
    void Construct() override;

    virtual const sr::Method* FindMethodImpl(const sr::Ref<System::String>& name,
                                             const sr::Ref<System::Object>& target) = 0;
    virtual sr::Ref<CallBase> GetDelegate(const sr::Ref<System::Object>& target, const sr::Method* method) = 0;

    void OnBeforeSerialize() override {}
    // Drops the run-time forms of the stored calls: the next invocation
    // rebuilds them from what was read.
    void OnAfterDeserialize() override;
    SR_METHOD(OnBeforeSerialize);
    SR_METHOD(OnAfterDeserialize);
    void DirtyPersistentCalls();

    const sr::Method* FindMethod(const StoredCall* call);
    const sr::Method* FindMethod(const sr::Ref<System::String>& name, const sr::Ref<System::Object>& listener,
                                 ListenerMode mode, const sr::Class* argumentType);
    // The instance method of that name taking exactly those parameter
    // classes, from the object's class down to (not including) the root
    // object class; null when none.
    static const sr::Method* GetValidMethodInfo(const sr::Ref<System::Object>& object,
                                                const sr::Ref<System::String>& name,
                                                std::initializer_list<const sr::Class*> parameterTypes);
    // The class a mode-2 argument is given as: the engine object class unless
    // the type name finds another.
    static const sr::Class* ResolveArgumentType(const sr::Ref<System::String>& typeName);

    void RebuildIfDirty();
    void AddCall(const sr::Ref<CallBase>& call) { m_Calls->AddListener(call); }
    void RemoveListener(const System::Object* target, const sr::Method* method) {
        m_Calls->RemoveListener(target, method);
    }
    void Invoke(const sr::Ref<ObjectArray>& arguments);
    sr::Ref<System::String> ToString() const override;

    sr::Ref<StoredCallGroup> get_storedCalls() const { return m_PersistentCalls; }

protected:
    CallList& Calls() { return *m_Calls; }

    SR_PRIVATE_FIELD(sr::Ref<CallList>, m_Calls);
    SR_SERIALIZE_FIELD(sr::Ref<StoredCallGroup>, m_PersistentCalls);
    SR_SERIALIZE_FIELD(sr::Ref<System::String>, m_TypeName);
    SR_PRIVATE_FIELD(bool, m_CallsDirty) = true;
};

// An event without arguments, as script fields store it (controls derive
// their own named events from it).
class ScriptEvent : public PersistentEventBase {
    SR_CLASS_IN("OrvanEngine.Events", ScriptEvent, PersistentEventBase);
    SR_SERIALIZABLE();

public:
    void Construct() override;
    const sr::Method* FindMethodImpl(const sr::Ref<System::String>& name,
                                     const sr::Ref<System::Object>& target) override;
    sr::Ref<CallBase> GetDelegate(const sr::Ref<System::Object>& target, const sr::Method* method) override;
    void Invoke();

private:
    SR_PRIVATE_FIELD(sr::Ref<ObjectArray>, invokeArgs);
};

void AddScriptEventClasses(sr::Image& engine);

}  // namespace OrvanEngine::Events
