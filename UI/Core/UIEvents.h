#pragma once
#include <cstddef>
#include <utility>

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "ScriptAPI/ScriptEvent.h"

// The typed layer over the engine's script events: events whose listeners
// take typed arguments (a float for sliders, a colour for tweens, ...), the
// call one listener becomes, and the call that keeps a stored argument.
namespace OrvanEngine::UI {

using Events::ObjectArray;

template <class... T>
using ScriptAction = sr::Delegate<void(T...)>;

namespace detail {
[[noreturn]] void ThrowArgumentCount();
[[noreturn]] void ThrowArgumentType();
// The may-invoke test: a callback without a target (a static function)
// runs; one bound to a target runs while the target is there.
bool CallbackMayRun(System::Object* target);

template <class T>
void CheckArgument(System::Object* element) {
    if (!element) return;
    if constexpr (sr::IsRef<T>::value) {
        if (!element->GetClass()->IsSubclassOf(sr::ClassOf<T>())) ThrowArgumentType();
    } else if (element->GetClass() != sr::ClassOf<T>()) {
        ThrowArgumentType();
    }
}
// Values are unboxed only from a box of exactly their type (an absent one
// is a null reference); references are cast, absent ones pass as null.
template <class T>
T Convert(const sr::Ref<System::Object>& element) {
    if constexpr (sr::IsRef<T>::value) return T(static_cast<typename T::element_type*>(element.get()));
    else return sr::Unbox<T>(element);
}
}  // namespace detail

// One listener of a typed event: a callback of the event's argument types,
// made from a method found by reflection or given by code.
template <class... T>
class EventCall : public Events::CallBase {
    SR_CLASS_IN("OrvanEngine.UI", EventCall, Events::CallBase);

public:
    using Action = ScriptAction<T...>;

    // The target's method as a callback; a null target or method is an
    // ArgumentNullException.
    static sr::Ref<EventCall> Create(const sr::Ref<System::Object>& target, const sr::Method* method) {
        sr::Ref<EventCall> call = sr::New<EventCall>();
        call->Bind(target, method);
        call->m_Delegate = Action::Combine(call->m_Delegate, Action::FromMethodInfo(target, method));
        return call;
    }
    static sr::Ref<EventCall> Create(const sr::Ref<Action>& callback) {
        sr::Ref<EventCall> call = sr::New<EventCall>();
        call->m_Delegate = Action::Combine(call->m_Delegate, callback);
        return call;
    }

    void Invoke(const sr::Ref<ObjectArray>& arguments) override { InvokeWith(arguments); }
    // The same callback (target and method, or the same code).
    bool HasCallback(const Action& callback) const { return m_Delegate && m_Delegate->SameCalls(callback); }

protected:
    void CombineCallback(const sr::Ref<Action>& callback) { m_Delegate = Action::Combine(m_Delegate, callback); }
    // Exactly one element per argument type, each of its type; nothing is
    // called when a check fails.
    void InvokeWith(const sr::Ref<ObjectArray>& arguments) {
        if (!arguments || arguments->Length() != static_cast<int32_t>(sizeof...(T))) detail::ThrowArgumentCount();
        Check(*arguments, std::index_sequence_for<T...>{});
        if (!m_Delegate || !detail::CallbackMayRun(m_Delegate->GetTarget())) return;
        Call(*arguments, std::index_sequence_for<T...>{});
    }

private:
    template <size_t... I>
    static void Check(ObjectArray& arguments, std::index_sequence<I...>) {
        (detail::CheckArgument<T>(arguments[static_cast<int32_t>(I)].get()), ...);
    }
    template <size_t... I>
    void Call(ObjectArray& arguments, std::index_sequence<I...>) {
        m_Delegate->Invoke(detail::Convert<T>(arguments[static_cast<int32_t>(I)])...);
    }

    SR_PRIVATE_FIELD(sr::Ref<Action>, m_Delegate);
};

// A listener with its argument stored when it was made: the event's own
// arguments are not used.
template <class T>
class FixedArgumentCall final : public EventCall<T> {
    SR_CLASS_IN("OrvanEngine.UI", FixedArgumentCall, EventCall<T>);

public:
    static sr::Ref<FixedArgumentCall> Create(const sr::Ref<System::Object>& target, const sr::Method* method,
                                             const T& argument) {
        sr::Ref<FixedArgumentCall> call = sr::New<FixedArgumentCall>();
        call->m_Arguments = ObjectArray::New(1);
        call->Bind(target, method);
        call->CombineCallback(EventCall<T>::Action::FromMethodInfo(target, method));
        (*call->m_Arguments)[0] = sr::Box(argument);
        return call;
    }
    void Invoke(const sr::Ref<ObjectArray>&) override { this->InvokeWith(m_Arguments); }

private:
    SR_PRIVATE_FIELD(sr::Ref<ObjectArray>, m_Arguments);
};

// An event whose listeners take the arguments T...; stored calls from the
// data run first, then the listeners added by code.
template <class... T>
class ScriptEvent : public Events::PersistentEventBase {
    SR_CLASS_IN("OrvanEngine.UI", ScriptEvent, Events::PersistentEventBase);
    SR_SERIALIZABLE();

public:
    using Action = ScriptAction<T...>;
    using Call = EventCall<T...>;

    void Construct() override {
        m_InvokeArgs = ObjectArray::New(static_cast<int32_t>(sizeof...(T)));
        PersistentEventBase::Construct();
    }

    void AddListener(const sr::Ref<Action>& callback) { AddCall(MakeCall(callback)); }
    // Every run-time call of that callback (added twice, both go).
    void RemoveListener(const sr::Ref<Action>& callback) {
        if (!callback) return;
        Calls().RemoveListenersWhere([&](const Events::CallBase& call) {
            const auto* typed = dynamic_cast<const Call*>(&call);
            return typed && typed->HasCallback(*callback);
        });
    }
    // Boxes the arguments into the event's one argument array.
    void Invoke(T... arguments) {
        int32_t i = 0;
        ((( *m_InvokeArgs)[i++] = sr::Box(arguments)), ...);
        PersistentEventBase::Invoke(m_InvokeArgs);
    }

    const sr::Method* FindMethodImpl(const sr::Ref<System::String>& name,
                                     const sr::Ref<System::Object>& target) override {
        return GetValidMethodInfo(target, name, {sr::ClassOf<T>()...});
    }
    sr::Ref<Events::CallBase> GetDelegate(const sr::Ref<System::Object>& target, const sr::Method* method) override {
        return MakeCall(target, method);
    }
    static sr::Ref<Events::CallBase> MakeCall(const sr::Ref<System::Object>& target, const sr::Method* method) {
        return Call::Create(target, method);
    }
    static sr::Ref<Events::CallBase> MakeCall(const sr::Ref<Action>& callback) { return Call::Create(callback); }

private:
    SR_PRIVATE_FIELD(sr::Ref<ObjectArray>, m_InvokeArgs);
};

}  // namespace OrvanEngine::UI
