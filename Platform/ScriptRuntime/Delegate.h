#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace System {

class Delegate : public Object {
    SR_CLASS_IN("System", Delegate, Object);
};

// The base of every delegate: an immutable list of calls.
class MulticastDelegate : public Delegate {
    SR_CLASS_IN("System", MulticastDelegate, Delegate);
};

}  // namespace System

namespace sr {

namespace detail {
// Identity of a call for Remove: its kind and the function or member pointer.
struct DelegateKey {
    std::array<uintptr_t, 3> words{};
    bool operator==(const DelegateKey&) const = default;
};
DelegateKey NextCallableKey();
const Class* BuildDelegateClass(int arity, size_t instanceSize);
[[noreturn]] void ThrowEmptyDelegate();
DelegateKey ReflectedKey(const Method* method);
// The method the target runs for method (its override) and the call of it
// with the argument-pointer array.
const Method* ReflectedTarget(const System::Object* target, const Method* method);
System::Object* InvokeReflected(const Method* method, System::Object* target, void** args);

// One argument as the invoker takes it: values by address (a boolean as a
// 32-bit cell), references as themselves.
template<class T>
struct ReflectedArgument {
    explicit ReflectedArgument(T& value) : m_Value(value) {}
    void* Pointer() {
        if constexpr (IsRef<T>::value) return static_cast<void*>(m_Value.get());
        else if constexpr (std::is_same_v<T, bool>) return &(m_Cell = m_Value ? 1 : 0);
        else return static_cast<void*>(&m_Value);
    }
    T& m_Value;
    int32_t m_Cell = 0;
};
}  // namespace detail

template<class Signature>
class Delegate;

// A delegate type of script code: using OnHit = sr::Delegate<void(int)>.
// Delegates are immutable; Combine and Remove make new ones (or null).
template<class R, class... A>
class Delegate<R(A...)> final : public System::MulticastDelegate {
public:
    using Self = Delegate;
    using Function = std::function<R(A...)>;

    static const Class* sr_BuildShell() { return detail::BuildDelegateClass(sizeof...(A), sizeof(Delegate)); }
    static const Class* StaticClass() { return detail::ShellOf<Delegate>(); }

    static Ref<Delegate> FromFunction(R (*function)(A...)) {
        detail::DelegateKey key;
        key.words[0] = 1;
        key.words[1] = reinterpret_cast<uintptr_t>(function);
        return Make(nullptr, Function(function), key);
    }
    // A method of a script object; two delegates of the same object and
    // member are equal for Remove.
    template<class C, class M>
        requires std::is_member_function_pointer_v<M>
    static Ref<Delegate> FromMethod(const Ref<C>& target, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(uintptr_t));
        detail::DelegateKey key;
        key.words[0] = 2;
        std::memcpy(&key.words[1], &method, sizeof(M));
        C* raw = target.get();
        return Make(Ref<System::Object>(target), [raw, method](A... args) -> R { return (raw->*method)(args...); },
                    key);
    }
    // Any callable; only this delegate (or one combined from it) removes it.
    template<class F>
    static Ref<Delegate> FromCallable(F&& callable, Ref<System::Object> target = nullptr) {
        return Make(std::move(target), Function(std::forward<F>(callable)), detail::NextCallableKey());
    }

    // A method found by reflection, bound to target (null for a static
    // method): the target's override runs. Two delegates of one target and
    // one method are the same call for Remove and SameCalls.
    static Ref<Delegate> FromMethodInfo(const Ref<System::Object>& target, const Method* method) {
        static_assert(std::is_void_v<R>, "reflected delegates return nothing");
        System::Object* raw = target.get();
        const Method* run = detail::ReflectedTarget(raw, method);
        return Make(target,
                    [raw, run](A... args) {
                        std::tuple<detail::ReflectedArgument<A>...> cells{detail::ReflectedArgument<A>(args)...};
                        std::apply(
                            [&](auto&... cell) {
                                void* pointers[sizeof...(A) + 1] = {cell.Pointer()..., nullptr};
                                detail::InvokeReflected(run, raw, pointers);
                            },
                            cells);
                    },
                    detail::ReflectedKey(method));
    }

    // The target of the last call (null for static functions and callables
    // made without one), as the script delegate's Target reads.
    System::Object* GetTarget() const { return m_Entries.empty() ? nullptr : m_Entries.back().target.get(); }
    // The same calls in the same order.
    bool SameCalls(const Delegate& other) const {
        if (other.m_Entries.size() != m_Entries.size()) return false;
        for (size_t i = 0; i < m_Entries.size(); ++i)
            if (!m_Entries[i].SameCall(other.m_Entries[i])) return false;
        return true;
    }

    // Calls every entry in order; the result is the last one's.
    R Invoke(A... args) const {
        if (m_Entries.empty()) detail::ThrowEmptyDelegate();
        for (size_t i = 0; i + 1 < m_Entries.size(); ++i) m_Entries[i].function(args...);
        return m_Entries.back().function(args...);
    }
    R operator()(A... args) const { return Invoke(args...); }

    int Count() const { return static_cast<int>(m_Entries.size()); }
    std::vector<Ref<Delegate>> GetInvocationList() const {
        std::vector<Ref<Delegate>> list;
        for (const Entry& e : m_Entries) list.push_back(Make({e}));
        return list;
    }

    static Ref<Delegate> Combine(const Ref<Delegate>& a, const Ref<Delegate>& b) {
        if (!a.get()) return b;
        if (!b.get()) return a;
        std::vector<Entry> entries = a->m_Entries;
        entries.insert(entries.end(), b->m_Entries.begin(), b->m_Entries.end());
        return Make(std::move(entries));
    }
    // Removes the last occurrence of value's list from source's.
    static Ref<Delegate> Remove(const Ref<Delegate>& source, const Ref<Delegate>& value) {
        if (!source.get() || !value.get()) return source;
        const std::vector<Entry>& s = source->m_Entries;
        const std::vector<Entry>& v = value->m_Entries;
        if (v.size() > s.size()) return source;
        for (size_t start = s.size() - v.size() + 1; start-- > 0;) {
            bool match = true;
            for (size_t k = 0; k < v.size() && match; ++k) match = s[start + k].SameCall(v[k]);
            if (!match) continue;
            std::vector<Entry> rest(s.begin(), s.begin() + static_cast<ptrdiff_t>(start));
            rest.insert(rest.end(), s.begin() + static_cast<ptrdiff_t>(start + v.size()), s.end());
            if (rest.empty()) return nullptr;
            return Make(std::move(rest));
        }
        return source;
    }

    void VisitReferences(RefVisitor& visitor) const override {
        for (const Entry& e : m_Entries)
            if (e.target.get()) visitor.Visit(e.target.get());
    }

private:
    struct Entry {
        Ref<System::Object> target;
        Function function;
        detail::DelegateKey key;
        bool SameCall(const Entry& other) const { return target.get() == other.target.get() && key == other.key; }
    };

    static Ref<Delegate> Make(Ref<System::Object> target, Function function, detail::DelegateKey key) {
        return Make(std::vector<Entry>{Entry{std::move(target), std::move(function), key}});
    }
    static Ref<Delegate> Make(std::vector<Entry> entries) {
        Ref<Delegate> d = New<Delegate>();
        d->m_Entries = std::move(entries);
        return d;
    }

    std::vector<Entry> m_Entries;
};

template<class R, class... A>
Ref<Delegate<R(A...)>> Combine(const Ref<Delegate<R(A...)>>& a, const Ref<Delegate<R(A...)>>& b) {
    return Delegate<R(A...)>::Combine(a, b);
}
template<class R, class... A>
Ref<Delegate<R(A...)>> Remove(const Ref<Delegate<R(A...)>>& source, const Ref<Delegate<R(A...)>>& value) {
    return Delegate<R(A...)>::Remove(source, value);
}

}  // namespace sr
