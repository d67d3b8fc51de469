#pragma once
#include <coroutine>
#include <exception>
#include <type_traits>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/IDisposable.h"
#include "Platform/ScriptRuntime/IEnumerator.h"

namespace sr {

class CoroEnumerator;

// A coroutine of script code, the C++ form of a method returning
// System.Collections.IEnumerator:
//
//   sr::Coro Start() {
//       co_yield nullptr;                        // one frame
//       co_yield sr::New<WaitForSeconds>(0.5f);  // any object the engine knows
//       co_yield StartCoroutine(Other());        // waits for another coroutine
//       co_return;
//   }
//
// The coroutine starts suspended: nothing runs until the first MoveNext. A
// member coroutine keeps its object alive while its frame exists. Take
// parameters by value: the frame outlives the call.
class Coro {
public:
    struct promise_type {
        promise_type() = default;
        template<class First, class... Rest>
        explicit promise_type(First& first, Rest&...) {
            // The object of a member coroutine comes first (as a reference).
            using Owner = std::remove_cvref_t<First>;
            if constexpr (std::is_base_of_v<System::Object, Owner>)
                owner = Ref<System::Object>(static_cast<System::Object*>(const_cast<Owner*>(&first)));
        }

        Coro get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(std::nullptr_t) noexcept {
            current = nullptr;
            return {};
        }
        template<class U>
        std::suspend_always yield_value(const Ref<U>& value) noexcept {
            current = Ref<System::Object>(value);
            return {};
        }
        std::suspend_always yield_value(const Coro& nested) noexcept;
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        Ref<System::Object> owner;
        Ref<System::Object> current;
        std::exception_ptr error;
    };

    Coro() = default;
    Coro(std::nullptr_t) {}

    // Runs to the next co_yield: true, or to the end: false. An exception
    // thrown by the coroutine ends it and comes out of here.
    bool MoveNext();
    Ref<System::Object> Current() const;
    // Destroys the frame, running its locals' destructors.
    void Dispose();

    const Ref<CoroEnumerator>& Enumerator() const { return m_Enumerator; }
    operator Ref<System::Object>() const;
    explicit operator bool() const { return m_Enumerator.get() != nullptr; }

private:
    explicit Coro(Ref<CoroEnumerator> enumerator) : m_Enumerator(std::move(enumerator)) {}
    Ref<CoroEnumerator> m_Enumerator;
};

// The enumerator object behind a Coro.
class CoroEnumerator final : public System::Object,
                             public System::Collections::IEnumerator,
                             public System::IDisposable {
    SR_CLASS_IN("sr", CoroEnumerator, System::Object);
    SR_IMPLEMENTS(System::Collections::IEnumerator);
    SR_IMPLEMENTS(System::IDisposable);

public:
    using Handle = std::coroutine_handle<Coro::promise_type>;
    explicit CoroEnumerator(Handle handle) noexcept : m_Handle(handle) {}
    ~CoroEnumerator() override;

    bool MoveNext() override;
    Ref<System::Object> get_Current() override;
    void Reset() override;
    void Dispose() override;
    SR_METHOD(MoveNext);
    SR_METHOD(get_Current);
    SR_METHOD(Reset);
    SR_METHOD(Dispose);

    bool IsFinished() const { return !m_Handle || m_Handle.done(); }
    void VisitReferences(RefVisitor& visitor) const override;

private:
    Handle m_Handle;
    bool m_Running = false;
};

template<>
struct TypeTraits<Coro> {
    static const Class* GetClass() { return System::Collections::IEnumerator::StaticClass(); }
};

}  // namespace sr
