#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The internal calls: native bodies of script methods, registered by name
// ("OrvanEngine.Class::Method") before the runtime starts. A script method
// asks for its name with the parameter list appended; the runtime looks the
// whole name up, then the part before "(", and keeps the body in the
// method's call cell from then on.

namespace internalcall_detail {

// A boolean crosses from script code as a 32-bit value, any non-zero value
// meaning true; every other argument crosses as it is.
template <class T>
using Wire = std::conditional_t<std::is_same_v<T, bool>, uint32_t, T>;

template <class T>
decltype(auto) FromWire(Wire<T> value) {
    if constexpr (std::is_same_v<T, bool>)
        return value != 0u;
    else
        return static_cast<T>(value);
}

[[noreturn]] void BooleanBodiesExhausted(size_t capacity);

// The bodies of one signature that take booleans, each behind an entry of
// its own that turns the 32-bit values into 0 or 1 before the body sees
// them. A body registered again keeps its entry.
template <class F>
struct BooleanArguments {
    static constexpr bool kAny = false;
};

template <class R, class... A>
struct BooleanArguments<R(A...)> {
    static constexpr bool kAny = (std::is_same_v<A, bool> || ...);
    static constexpr size_t kCapacity = 64;
    using Body = R (*)(A...);

    static sr::InternalCallFunction EntryFor(Body body) {
        static const auto entries = Entries(std::make_index_sequence<kCapacity>());
        for (size_t i = 0; i < s_Count; ++i)
            if (s_Bodies[i] == body) return entries[i];
        if (s_Count == kCapacity) BooleanBodiesExhausted(kCapacity);
        s_Bodies[s_Count] = body;
        return entries[s_Count++];
    }

private:
    template <size_t I>
    static R Entry(Wire<A>... arguments) {
        return s_Bodies[I](FromWire<A>(arguments)...);
    }
    template <size_t... I>
    static std::array<sr::InternalCallFunction, kCapacity> Entries(std::index_sequence<I...>) {
        return {reinterpret_cast<sr::InternalCallFunction>(&Entry<I>)...};
    }

    static inline Body s_Bodies[kCapacity] = {};
    static inline size_t s_Count = 0;
};

}  // namespace internalcall_detail

// Inserts or replaces the body of a name. A body with boolean parameters is
// reached through an entry that hands it 0 or 1 for each.
template <class F>
    requires std::is_function_v<F>
void AddInternalCall(const char* name, F* body) {
    using Booleans = internalcall_detail::BooleanArguments<F>;
    if constexpr (Booleans::kAny)
        sr::AddInternalCall(name, Booleans::EntryFor(body));
    else
        sr::AddInternalCall(name, body);
}

// One row of a module's table of internal calls: the call's name and the step
// that registers its body under it (`&AddBody<&Body>`). A table keeps the
// order its calls register in and can list their names.
struct InternalCallEntry {
    const char* name;
    void (*add)(const char*);
};

template <auto Body>
void AddBody(const char* name) {
    AddInternalCall(name, Body);
}

// The bridge's own registration: the script API's native bodies and the
// bridge's bodies. StartScriptingRuntime adds it to the engine's
// internal-call step; every other set of bodies is added there by its
// module (ModuleRegistry::AddInternalCalls).
void RegisterScriptingInternalCalls();

// A script object that mirrors a plain native structure keeps the native
// address in its first field. Null object or null address raise
// System.NullReferenceException with the message ("GetRef" for most).
void* GetNativePointerOrRaise(ScriptingObjectPtr holder, const char* message = "GetRef");
void SetNativePointer(ScriptingObjectPtr holder, void* native);

// The script object a native record hands out while the record keeps a
// handle on it: the held object while it lives; otherwise a new one of the
// class, held by a new strong handle, with the record's address in its
// first field.
ScriptingObjectPtr GetOrCreateHandleHeldObject(ScriptingGCHandle& handle, ScriptingClassPtr klass, void* record);
