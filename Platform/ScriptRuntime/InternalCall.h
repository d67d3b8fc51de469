#pragma once
#include <atomic>
#include <string_view>
#include <type_traits>
#include <utility>

namespace sr {

// The internal-call table: native bodies of script methods, registered under
// "OrvanEngine.Class::Method" before the runtime starts. Registering a name
// again replaces its body.
using InternalCallFunction = void (*)();

void AddInternalCall(std::string_view name, InternalCallFunction body);
template<class F>
    requires std::is_function_v<F>
void AddInternalCall(std::string_view name, F* body) {
    AddInternalCall(name, reinterpret_cast<InternalCallFunction>(body));
}

// A requested name carries the parameter list,
// "OrvanEngine.Object::Destroy(OrvanEngine.Object,System.Single)": it is
// looked up whole, then cut at its first "(". Null when neither is there.
InternalCallFunction ResolveInternalCall(std::string_view requested);
size_t InternalCallCount();

namespace detail {
[[noreturn]] void ThrowMissingInternalCall(const char* requested);
}

// The call cell of one internal call on the script side: resolved on the
// first call and kept for the run. Constant-initialisable, so a cell can be
// a function-local or namespace-scope constinit static.
template<class F>
class InternalCall;

template<class R, class... A>
class InternalCall<R(A...)> {
public:
    using Function = R (*)(A...);
    constexpr explicit InternalCall(const char* requestedName) noexcept : m_Name(requestedName) {}

    // The body; a name that was never registered throws MissingMethodException.
    Function Get() {
        Function body = m_Cell.load(std::memory_order_acquire);
        if (body) return body;
        // Two threads racing here resolve the same body and store the same value.
        body = reinterpret_cast<Function>(ResolveInternalCall(m_Name));
        if (!body) detail::ThrowMissingInternalCall(m_Name);
        m_Cell.store(body, std::memory_order_release);
        return body;
    }
    template<class... P>
    R operator()(P&&... args) {
        return Get()(std::forward<P>(args)...);
    }
    bool IsResolved() const { return m_Cell.load(std::memory_order_acquire) != nullptr; }
    const char* RequestedName() const { return m_Name; }

private:
    const char* m_Name;
    std::atomic<Function> m_Cell{nullptr};
};

}  // namespace sr
